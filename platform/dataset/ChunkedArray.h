#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace ds {

// A growing array of plain values kept in chunks of fixed size: appending never moves what is
// already stored, so a table loaded row by row is not copied again and again as it grows.
// Only the first chunk grows by doubling; shrink() gives back what the last chunk does not use.
template <typename T> class ChunkedArray final
{
    static_assert(std::is_trivially_copyable_v<T>, "chunks are moved with realloc");

public:
    static constexpr int kShift = 14;
    static constexpr size_t kChunk = size_t{1} << kShift;

    ChunkedArray() = default;
    ChunkedArray(ChunkedArray&& other) noexcept { swap(other); }
    ChunkedArray& operator=(ChunkedArray&& other) noexcept
    {
        ChunkedArray(std::move(other)).swap(*this);
        return *this;
    }
    ChunkedArray(const ChunkedArray&) = delete;
    ChunkedArray& operator=(const ChunkedArray&) = delete;
    ~ChunkedArray()
    {
        for (T* chunk : m_chunks)
            std::free(chunk);
    }

    size_t size() const { return m_size; }
    const T& operator[](size_t i) const { return m_chunks[i >> kShift][i & (kChunk - 1)]; }
    T& operator[](size_t i) { return m_chunks[i >> kShift][i & (kChunk - 1)]; }

    void push_back(T value)
    {
        const size_t within = m_size & (kChunk - 1);
        if (m_size == m_capacity)
            grow();
        m_chunks.back()[within] = value;
        ++m_size;
    }

    // Keeps the last chunk's room to a whole number of groups of elements (a power of two), for
    // a reader that loads a group at a time.
    void shrink(size_t group = 1)
    {
        if (m_chunks.empty())
            return;
        const size_t lastStart = (m_chunks.size() - 1) << kShift;
        const size_t used = (m_size - lastStart + group - 1) & ~(group - 1);
        if (used == 0) {
            std::free(m_chunks.back());
            m_chunks.pop_back();
        } else {
            m_chunks.back() = resized(m_chunks.back(), used);
        }
        m_capacity = lastStart + used;
        m_chunks.shrink_to_fit();
    }

    void swap(ChunkedArray& other) noexcept
    {
        std::swap(m_chunks, other.m_chunks);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static T* resized(T* chunk, size_t count)
    {
        T* moved = static_cast<T*>(std::realloc(chunk, count * sizeof(T)));
        if (!moved)
            throw std::bad_alloc();
        return moved;
    }

    void grow()
    {
        const size_t lastStart = m_chunks.empty() ? 0 : (m_chunks.size() - 1) << kShift;
        const size_t lastCapacity = m_capacity - lastStart;
        if (!m_chunks.empty() && lastCapacity < kChunk) {
            // the last chunk is not full size yet (the first one, or one shrunk after loading)
            const size_t capacity = std::min(kChunk, std::max<size_t>(lastCapacity * 2, 16));
            m_chunks.back() = resized(m_chunks.back(), capacity);
            m_capacity = lastStart + capacity;
            return;
        }
        const size_t capacity = m_chunks.empty() ? 16 : kChunk;
        m_chunks.push_back(resized(nullptr, capacity));
        m_capacity = (m_chunks.size() - 1) * kChunk + capacity;
    }

    std::vector<T*> m_chunks;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace ds

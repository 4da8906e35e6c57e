#pragma once

#include <QByteArrayView>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace requests {

// What is known of a school, grade and shift spelt exactly as stored (UTF-8), looked up without
// a copy: most requests repeat a spelling met before, and one lookup costs less than the three
// names' ids.
template <typename Value> class StoredNames final
{
public:
    // The value kept for the three names, or else the one work gives, kept for the next time.
    template <typename Work>
    const Value& valueOf(QByteArrayView school, QByteArrayView grade, QByteArrayView shift, Work&& work)
    {
        m_probe.assign(school.data(), static_cast<size_t>(school.size()));
        m_probe.push_back('\0');
        m_probe.append(grade.data(), static_cast<size_t>(grade.size()));
        m_probe.push_back('\0');
        m_probe.append(shift.data(), static_cast<size_t>(shift.size()));
        auto known = m_values.find(std::string_view(m_probe));
        if (known == m_values.end())
            known = m_values.emplace(m_probe, work()).first;
        return known->second;
    }

private:
    struct BytesHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    std::unordered_map<std::string, Value, BytesHash, std::equal_to<>> m_values;
    std::string m_probe; // the three names being looked up, reused
};

} // namespace requests

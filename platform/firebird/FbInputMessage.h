#pragma once

#include <QByteArray>
#include <QVariant>

#include <functional>
#include <vector>

namespace Firebird {
class IMessageMetadata;
} // namespace Firebird

namespace fb {

// The most bytes a text parameter carries: the server's limit for a VARCHAR, whose length
// travels as a 16-bit count.
constexpr qsizetype kMaxTextParameterBytes = 32765;

// The input message of a statement: its layout, made from the parameters as the statement
// declares them and the values bound, and the buffer that holds the values. A text travels as
// a VARCHAR of its own length (UTF-8), so the server compares or stores it whole; one longer
// than kMaxTextParameterBytes is refused here, never cut. A parameter declared as a blob takes
// its value as a blob.
class InputMessage final
{
public:
    // Stores bytes in a new blob and writes its 8-byte id to id.
    using BlobWriter = std::function<void(const QByteArray& bytes, unsigned char* id)>;

    InputMessage() = default;
    ~InputMessage();
    InputMessage(const InputMessage&) = delete;
    InputMessage& operator=(const InputMessage&) = delete;

    // declared: the statement's input metadata, left to the caller. Throws fb::Error.
    void build(Firebird::IMessageMetadata* declared, const std::vector<QVariant>& values,
               const BlobWriter& writeBlob);

    Firebird::IMessageMetadata* metadata() const { return m_metadata; }
    unsigned char* data() { return m_buffer.data(); }
    const std::vector<unsigned char>& buffer() const { return m_buffer; }

private:
    void release();

    Firebird::IMessageMetadata* m_metadata = nullptr;
    std::vector<unsigned char> m_buffer;
};

} // namespace fb

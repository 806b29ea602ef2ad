#include "core/Utf8TextStreams.h"

#include <cstdint>
#include <iterator>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

Utf8AppendBuf::Utf8AppendBuf(std::string& bytes) : bytes_(bytes) { setp(buffer_, buffer_ + std::size(buffer_)); }

void Utf8AppendBuf::Convert() {
    char converted[std::size(buffer_) * maxUtf8Bytes];
    size_t length = 0;
    for (const wchar_t* c = pbase(); c != pptr(); ++c) length += EncodeUtf8(*c, converted + length);
    bytes_.append(converted, length);
    setp(buffer_, buffer_ + std::size(buffer_));
}

Utf8AppendBuf::int_type Utf8AppendBuf::overflow(int_type c) {
    Convert();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int Utf8AppendBuf::sync() {
    Convert();
    return 0;
}

Utf8ReadBuf::Utf8ReadBuf(std::string_view bytes) : bytes_(bytes) { setg(buffer_, buffer_, buffer_); }

Utf8ReadBuf::int_type Utf8ReadBuf::underflow() {
    bufferStart_ = next_;
    size_t count = 0;
    for (uint32_t code = 0; count < std::size(buffer_) && next_ < bytes_.size(); ++count) {
        const size_t length = DecodeUtf8Char(bytes_, next_, code);
        // The bytes were checked before: a byte that is no character would be
        // damage after the check, and ends the text.
        if (length == 0) {
            next_ = bytes_.size();
            break;
        }
        buffer_[count] = static_cast<wchar_t>(code);
        next_ += length;
    }
    setg(buffer_, buffer_, buffer_ + count);
    return count ? traits_type::to_int_type(buffer_[0]) : traits_type::eof();
}

Utf8ReadBuf::pos_type Utf8ReadBuf::seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) {
    // Only telling where the reading stands is asked of a text read forwards.
    if (offset != 0 || way != std::ios_base::cur || !(which & std::ios_base::in)) return pos_type(off_type(-1));
    size_t read = 0;
    char ignored[maxUtf8Bytes];
    for (const wchar_t* c = eback(); c != gptr(); ++c) read += EncodeUtf8(*c, ignored);
    return pos_type(off_type(bufferStart_ + read));
}

Utf8ReadBuf::pos_type Utf8ReadBuf::seekpos(pos_type position, std::ios_base::openmode which) {
    const auto offset = off_type(position);
    if (!(which & std::ios_base::in) || offset < 0 || size_t(offset) > bytes_.size()) return pos_type(off_type(-1));
    next_ = bufferStart_ = size_t(offset);
    setg(buffer_, buffer_, buffer_);
    return position;
}

}  // namespace Dravenco

/*
 * Converts between wide characters and UTF-8 bytes one buffer at a time. Writing collects
 * characters until overflow or sync makes Convert append their bytes. Reading decodes a bufferful
 * in underflow and records the byte offset of each character, from which telling, skipping and
 * Unread work out their byte position. RestartAt is the one place where the reading buffer is
 * emptied and where stored memory is given back.
 */
#include "core/Utf8TextStreams.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/StoredBytes.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

// How far the reading runs ahead of the memory it has given back.
constexpr size_t kReleaseStep = size_t{1} << 20;

}  // namespace

Utf8AppendBuf::Utf8AppendBuf(std::string& bytes, std::uintmax_t limit) : bytes_(bytes), limit_(limit) {
    setp(buffer_, buffer_ + std::size(buffer_));
}

bool Utf8AppendBuf::Convert() {
    // Room for the worst case, in which every character takes maxUtf8Bytes.
    char converted[std::size(buffer_) * maxUtf8Bytes];
    size_t length = 0;
    for (const wchar_t* c = pbase(); c != pptr(); ++c) length += EncodeUtf8(*c, converted + length);
    setp(buffer_, buffer_ + std::size(buffer_));
    // All or nothing: with a limit of 10 and 8 bytes held, 3 more are all refused. The flag stays
    // set, so a later, shorter piece cannot slip in after a gap.
    tooLarge_ = tooLarge_ || bytes_.size() + length > limit_;
    if (!tooLarge_) bytes_.append(converted, length);
    return !tooLarge_;
}

Utf8AppendBuf::int_type Utf8AppendBuf::overflow(int_type c) {
    if (!Convert()) return traits_type::eof();
    // Convert has just emptied the buffer, so there is room for c; eof means there is no character
    // to store.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int Utf8AppendBuf::sync() { return Convert() ? 0 : -1; }

// An empty get area makes the first read call underflow.
Utf8ReadBuf::Utf8ReadBuf(std::string_view bytes) : bytes_(bytes) { setg(buffer_, buffer_, buffer_); }

Utf8ReadBuf::Utf8ReadBuf(StoredBytes& bytes) : Utf8ReadBuf(bytes.View()) { stored_ = &bytes; }

void Utf8ReadBuf::RestartAt(size_t at) {
    next_ = bufferStart_ = at;
    offsets_[0] = 0;
    setg(buffer_, buffer_, buffer_);
    // Gives memory back in steps of at least 1 MiB rather than at every refill; seekpos then
    // refuses positions before the released point.
    if (stored_ && at >= stored_->Released() + kReleaseStep) stored_->ReleaseBefore(at);
}

Utf8ReadBuf::int_type Utf8ReadBuf::underflow() {
    RestartAt(next_);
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
        // For characters of 1, 2 and 3 bytes the offsets are 0, 1 and 3, and the closing entry
        // after the loop is 6.
        offsets_[count] = static_cast<uint32_t>(next_ - bufferStart_);
        next_ += length;
    }
    offsets_[count] = static_cast<uint32_t>(next_ - bufferStart_);
    setg(buffer_, buffer_, buffer_ + count);
    return count ? traits_type::to_int_type(buffer_[0]) : traits_type::eof();
}

// With the buffer read to its end this picks the closing entry, and with an empty buffer
// offsets_[0], which is 0.
size_t Utf8ReadBuf::NextByte() const { return bufferStart_ + offsets_[gptr() - eback()]; }

std::string_view Utf8ReadBuf::Unread() const { return bytes_.substr(NextByte()); }

void Utf8ReadBuf::Skip(size_t bytes) {
    const size_t target = std::min(NextByte() + bytes, bytes_.size());
    // Within the characters at hand, the reading moves on among them.
    const uint32_t* begin = offsets_;
    // The extra entry is the end of the last character, so a skip to exactly there keeps the
    // buffer too.
    const uint32_t* end = begin + (egptr() - eback()) + 1;
    const uint32_t* found = std::lower_bound(begin, end, target - bufferStart_);
    if (found != end && bufferStart_ + *found == target) return setg(eback(), eback() + (found - begin), egptr());
    RestartAt(target);
}

Utf8ReadBuf::pos_type Utf8ReadBuf::seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) {
    // Only telling where the reading stands is asked of a text read forwards.
    if (offset != 0 || way != std::ios_base::cur || !(which & std::ios_base::in)) return pos_type(off_type(-1));
    return pos_type(off_type(NextByte()));
}

Utf8ReadBuf::pos_type Utf8ReadBuf::seekpos(pos_type position, std::ios_base::openmode which) {
    const auto offset = off_type(position);
    const size_t given = stored_ ? stored_->Released() : 0;
    // The end of the bytes is a valid position; the next read there gives eof.
    if (!(which & std::ios_base::in) || offset < off_type(given) || size_t(offset) > bytes_.size())
        return pos_type(off_type(-1));
    RestartAt(size_t(offset));
    return position;
}

}  // namespace Dravenco

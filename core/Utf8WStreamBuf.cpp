#include "core/Utf8WStreamBuf.h"

#include <algorithm>

namespace Dravenco {

size_t EncodeUtf8(wchar_t c, char* out) {
    auto code = static_cast<uint32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

void AppendUtf8(std::string& out, wchar_t c) {
    char bytes[maxUtf8Bytes];
    out.append(bytes, EncodeUtf8(c, bytes));
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) AppendUtf8(out, c);
    return out;
}

size_t DecodeUtf8Char(std::string_view text, size_t at, uint32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    size_t follow = 0;
    if ((lead & 0xE0) == 0xC0) {
        follow = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3;
        code = lead & 0x07;
    } else {
        return 0;  // a stray continuation byte or an invalid lead byte
    }
    if (at + follow >= text.size()) return 0;
    for (size_t k = 1; k <= follow; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Only the shortest form of a character is one: "\xC0\xAF" is no "/",
    // and a name checked for ".." must not turn into one once decoded.
    // Halves of surrogate pairs and numbers beyond U+10FFFF are no characters.
    constexpr uint32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (code < shortest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return follow + 1;
}

namespace {

// Decodes into `out`; each byte that starts no character becomes what
// `stray` makes of it.
template <typename Stray>
std::wstring DecodeUtf8(std::string_view text, Stray stray) {
    std::wstring out(text.size(), L'\0');
    size_t written = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        const size_t length = DecodeUtf8Char(text, i, code);
        out[written++] = length ? static_cast<wchar_t>(code) : stray(static_cast<unsigned char>(text[i]));
        i += length ? length : 1;
    }
    out.resize(written);
    return out;
}

// The low surrogates U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF that
// start no character: no UTF-8 text decodes to them, so the way back is sure.
constexpr wchar_t escapedByteBase = 0xDC00;

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
    return DecodeUtf8(text, [](unsigned char) { return L'\xFFFD'; });
}

size_t FirstNonUtf8Byte(std::string_view text) {
    uint32_t code = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeUtf8Char(text, i, code);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::wstring FileNameToWide(std::string_view bytes) {
    return DecodeUtf8(bytes, [](unsigned char byte) { return static_cast<wchar_t>(escapedByteBase + byte); });
}

std::string WideToFileName(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        if (code >= escapedByteBase + 0x80 && code <= escapedByteBase + 0xFF)
            out += static_cast<char>(code - escapedByteBase);
        else
            AppendUtf8(out, c);
    }
    return out;
}

void Utf8WStreamBuf::ReplaceSink(std::unique_ptr<std::streambuf> sink) {
    if (sink_) sink_->pubsync();
    sink_ = sink.get();
    ownedSink_ = std::move(sink);
}

void Utf8WStreamBuf::RestoreFirstSink() {
    if (sink_) sink_->pubsync();
    sink_ = firstSink_;
    ownedSink_.reset();
}

Utf8WStreamBuf::int_type Utf8WStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    wchar_t ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize Utf8WStreamBuf::xsputn(const wchar_t* s, std::streamsize n) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(n));
    for (std::streamsize i = 0; i < n; ++i) AppendUtf8(bytes, s[i]);
    auto size = static_cast<std::streamsize>(bytes.size());
    if (sink_->sputn(bytes.data(), size) != size) return 0;
    // A log line must reach the disk even if the program dies right after it.
    if (std::find(s, s + n, L'\n') != s + n) sink_->pubsync();
    return n;
}

int Utf8WStreamBuf::sync() { return sink_->pubsync(); }

}  // namespace Dravenco

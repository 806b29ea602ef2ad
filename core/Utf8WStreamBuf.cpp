#include "core/Utf8WStreamBuf.h"

#include <algorithm>

namespace Dravenco {

void AppendUtf8(std::string& out, wchar_t c) {
    auto code = static_cast<uint32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) AppendUtf8(out, c);
    return out;
}

namespace {

// Decodes into `out`; a byte that starts no character becomes U+FFFD, or,
// when `stopAtBad`, ends the decoding. The offset of the first such byte, or npos.
size_t DecodeUtf8(const std::string& text, std::wstring& out, bool stopAtBad) {
    out.reserve(out.size() + text.size());
    const size_t n = text.size();
    size_t firstBad = std::string::npos;
    size_t i = 0;
    while (i < n) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t follow = 0;
        uint32_t code = lead;
        if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            code = lead & 0x07;
        } else if (lead >= 0x80) {
            follow = n;  // a stray continuation byte or an invalid lead byte
        }
        bool whole = i + follow < n;
        for (size_t k = 1; whole && k <= follow; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the shortest form of a character is one: "\xC0\xAF" is no "/",
        // and a name checked for ".." must not turn into one once decoded.
        // Halves of surrogate pairs and numbers beyond U+10FFFF are no characters.
        constexpr uint32_t shortest[] = {0, 0x80, 0x800, 0x10000};
        if (whole && follow > 0 && follow < 4 &&
            (code < shortest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            whole = false;
        if (!whole) {
            if (firstBad == std::string::npos) firstBad = i;
            if (stopAtBad) return firstBad;
            out += L'\xFFFD';
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(code);
        i += follow + 1;
    }
    return firstBad;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    DecodeUtf8(text, out, false);
    return out;
}

size_t Utf8ToWideStrict(const std::string& text, std::wstring& out) {
    out.clear();
    return DecodeUtf8(text, out, true);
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

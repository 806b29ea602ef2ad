#include "network/DocIArchive.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/StorableText.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

using boost::archive::archive_exception;

// A tag, with the white space before it, is never longer in any file a
// writer put down; the library reads the head's three tags a character at a
// time into texts of its own, so the head is bounded the same way.
constexpr size_t kLongestTag = 4096;
// The stretch of a text decoded before the bytes behind it give their memory back.
constexpr size_t kTextPiece = size_t{1} << 20;
// "&#x0010FFFF;" and the like: a reference no writer makes longer.
constexpr size_t kLongestReference = 16;

[[noreturn]] void RefuseText(const std::string& what) { throw std::runtime_error("The archive holds a text with " + what); }

// The character a reference at the start of `raw` stands for, and its length.
std::pair<wchar_t, size_t> Reference(std::string_view raw) {
    const size_t end = raw.substr(0, kLongestReference).find(';');
    if (end == std::string_view::npos) RefuseText("an '&' that starts no reference");
    const std::string_view name = raw.substr(1, end - 1);
    static constexpr std::pair<std::string_view, wchar_t> named[] = {
        {"lt", L'<'}, {"gt", L'>'}, {"amp", L'&'}, {"quot", L'"'}, {"apos", L'\''}};
    for (const auto& [entity, character] : named)
        if (name == entity) return {character, end + 1};
    const bool hex = name.size() > 2 && name[0] == '#' && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.size() > 1 && name[0] == '#' ? name.substr(hex ? 2 : 1) : std::string_view();
    uint32_t code = 0;
    bool valid = !digits.empty();
    for (char digit : digits) {
        const int value = digit >= '0' && digit <= '9' ? digit - '0'
                          : hex && digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                          : hex && digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                               : -1;
        valid = valid && value >= 0 && code <= 0x10FFFF;
        code = valid ? code * (hex ? 16 : 10) + uint32_t(value) : 0;
    }
    // What no stored text holds would not be saved back as read.
    if (!valid || !StorableCharacter(code))
        RefuseText("the reference \"&" + std::string(name) + ";\" to no character");
    return {static_cast<wchar_t>(code), end + 1};
}

// The bytes of the character at `at`. Files are checked as UTF-8 before they
// are read; bytes that are not are refused here all the same.
size_t CharacterLength(std::string_view raw, size_t at) {
    uint32_t ignored = 0;
    const size_t length = DecodeUtf8Char(raw, at, ignored);
    if (length == 0) RefuseText("bytes that are not UTF-8");
    return length;
}

// The number of characters the text's bytes stand for.
size_t DecodedLength(std::string_view raw) {
    size_t length = 0;
    for (size_t at = 0; at < raw.size();) {
        const auto byte = static_cast<unsigned char>(raw[at]);
        at += byte == '&' ? Reference(raw.substr(at)).second : byte < 0x80 ? 1 : CharacterLength(raw, at);
        ++length;
    }
    return length;
}

void AppendDecoded(std::string_view raw, std::wstring& text) {
    wchar_t piece[4096];
    size_t count = 0;
    for (size_t at = 0; at < raw.size();) {
        const auto byte = static_cast<unsigned char>(raw[at]);
        if (byte == '&') {
            const auto [character, length] = Reference(raw.substr(at));
            piece[count++] = character;
            at += length;
        } else if (byte < 0x80) {
            piece[count++] = static_cast<wchar_t>(byte);
            ++at;
        } else {
            uint32_t code = 0;
            at += DecodeUtf8Char(raw, at, code);
            piece[count++] = static_cast<wchar_t>(code);
        }
        if (count == std::size(piece)) {
            text.append(piece, count);
            count = 0;
        }
    }
    text.append(piece, count);
}

// The end of a piece of the text from `start`, near `start` + kTextPiece,
// cutting no character and no reference in two.
size_t PieceEnd(std::string_view raw, size_t start) {
    size_t end = std::min(raw.size(), start + kTextPiece);
    if (end == raw.size()) return end;
    while (end > start && (static_cast<unsigned char>(raw[end]) & 0xC0) == 0x80) --end;
    // Only a reference begun in the last few bytes can reach past the end.
    const size_t tail = end - std::min(end - start, kLongestReference);
    const size_t amp = raw.substr(tail, end - tail).rfind('&');
    if (amp != std::string_view::npos && raw.substr(tail + amp, end - tail - amp).find(';') == std::string_view::npos)
        end = tail + amp;
    return end;
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
bool IsNameStart(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L':'; }
bool IsNameChar(wchar_t c) { return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'.' || c == L'-'; }

// A cursor over a tag as the writer puts it down; every step fails on
// anything else.
struct TagCursor {
    std::wstring_view text;
    size_t at = 0;

    void SkipSpaces() {
        while (at < text.size() && IsSpace(text[at])) ++at;
    }
    bool Take(wchar_t c) {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    bool Take(std::wstring_view word) {
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
    std::optional<std::wstring_view> Name() {
        const size_t start = at;
        if (at >= text.size() || !IsNameStart(text[at])) return std::nullopt;
        while (at < text.size() && IsNameChar(text[at])) ++at;
        return text.substr(start, at - start);
    }
    // Digits only and few enough that no field can overflow.
    std::optional<unsigned> Number(size_t maxDigits) {
        const size_t start = at;
        unsigned value = 0;
        while (at < text.size() && text[at] >= L'0' && text[at] <= L'9' && at - start < maxDigits)
            value = value * 10 + unsigned(text[at++] - L'0');
        if (at == start || (at < text.size() && text[at] >= L'0' && text[at] <= L'9')) return std::nullopt;
        return value;
    }
};

}  // namespace

DocIArchive::DocIArchive(Utf8WideIStream& in, unsigned flags)
    : xml_wiarchive_impl<DocIArchive>(in, flags), bytes_(in.Buffer()) {
    if ((flags & boost::archive::no_header) != 0) return;
    size_t headEnd = 0;
    const std::string_view head = bytes_.Unread();
    for (int tag = 0; tag < 3 && headEnd != std::string_view::npos; ++tag) {
        headEnd = head.find('>', headEnd);
        if (headEnd != std::string_view::npos) ++headEnd;
    }
    if (headEnd == std::string_view::npos || headEnd > kLongestTag)
        throw std::runtime_error("The archive does not begin with the declaration, document type and root tag of an archive");
    init();
}

DocIArchive::~DocIArchive() = default;

void DocIArchive::ReadTag() {
    text_.clear();
    std::wstreambuf& buffer = *is.rdbuf();
    using Traits = std::wistream::traits_type;
    while (true) {
        const Traits::int_type c = buffer.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            is.setstate(std::ios_base::eofbit | std::ios_base::failbit);
            boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
        }
        const wchar_t ch = Traits::to_char_type(c);
        text_ += ch;
        if (ch == L'>') return;
        if (text_.size() == kLongestTag)
            throw std::runtime_error("The archive holds a tag longer than " + std::to_string(kLongestTag) + " characters");
    }
}

template <typename Parse>
bool DocIArchive::ParseAsTheLibrary(Parse parse) {
    std::wistringstream text(text_);
    return parse(text);
}

bool DocIArchive::ReadStartTag() {
    ReadTag();
    TagCursor tag{text_};
    tag.SkipSpaces();
    const auto name = tag.Take(L'<') ? tag.Name() : std::nullopt;
    std::optional<int> classId;
    std::optional<unsigned> objectId, version, tracking;
    bool ours = name.has_value();
    while (ours && tag.Take(L' ')) {
        if (tag.Take(L"class_id")) {
            tag.Take(L"_reference");
            const auto value = tag.Take(L"=\"") ? tag.Number(4) : std::nullopt;
            classId = value;
            ours = value.has_value();
        } else if (tag.Take(L"object_id")) {
            tag.Take(L"_reference");
            objectId = tag.Take(L"=\"_") ? tag.Number(9) : std::nullopt;
            ours = objectId.has_value();
        } else if (tag.Take(L"tracking_level=\"")) {
            tracking = tag.Number(1);
            ours = tracking.has_value() && *tracking <= 1;
        } else if (tag.Take(L"version=\"")) {
            version = tag.Number(9);
            ours = version.has_value();
        } else {
            ours = false;
        }
        ours = ours && tag.Take(L'"');
    }
    ours = ours && tag.Take(L'>') && tag.at == text_.size();
    if (!ours) return ParseAsTheLibrary([&](std::wistream& text) { return gimpl->parse_start_tag(text); });
    auto& found = gimpl->rv;
    found.object_name.assign(name->begin(), name->end());
    found.class_name.clear();
    if (classId) found.class_id = static_cast<int_least16_t>(*classId);
    if (objectId) found.object_id = *objectId;
    if (version) found.version = *version;
    if (tracking) found.tracking_level = *tracking != 0;
    return true;
}

bool DocIArchive::ReadEndTag() {
    ReadTag();
    TagCursor tag{text_};
    tag.SkipSpaces();
    const auto name = tag.Take(L"</") ? tag.Name() : std::nullopt;
    if (!name || !tag.Take(L'>') || tag.at != text_.size())
        return ParseAsTheLibrary([&](std::wistream& text) { return gimpl->parse_end_tag(text); });
    gimpl->rv.object_name.assign(name->begin(), name->end());
    return true;
}

void DocIArchive::load_start(const char* name) {
    if (name == nullptr) return;
    if (is.fail() || !ReadStartTag())
        boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
    ++depth_;
}

void DocIArchive::load_end(const char* name) {
    if (name == nullptr) return;
    if (is.fail() || !ReadEndTag())
        boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
    // The outermost element's name is not checked.
    if (--depth_ == 0 || (get_flags() & boost::archive::no_xml_tag_checking) != 0) return;
    const std::wstring& found = gimpl->rv.object_name;
    const std::string_view expected(name);
    if (found.size() != expected.size() || !std::equal(found.begin(), found.end(), expected.begin()))
        boost::serialization::throw_exception(boost::archive::xml_archive_exception(
            boost::archive::xml_archive_exception::xml_archive_tag_mismatch, name));
}

void DocIArchive::load(std::wstring& text) {
    if (is.fail())
        boost::serialization::throw_exception(
            boost::archive::xml_archive_exception(boost::archive::xml_archive_exception::xml_archive_parsing_error));
    const std::string_view unread = bytes_.Unread();
    const std::string_view raw = unread.substr(0, unread.find('<'));
    if (raw.size() == unread.size()) {
        is.setstate(std::ios_base::eofbit | std::ios_base::failbit);
        boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
    }
    std::wstring decoded;
    decoded.reserve(DecodedLength(raw));
    for (size_t start = 0; start < raw.size();) {
        const size_t end = PieceEnd(raw, start);
        AppendDecoded(raw.substr(start, end - start), decoded);
        bytes_.Skip(end - start);
        start = end;
    }
    text.swap(decoded);
}

}  // namespace Dravenco

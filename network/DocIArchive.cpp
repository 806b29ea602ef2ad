#include "network/DocIArchive.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace Dravenco {
namespace {

using boost::archive::archive_exception;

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

DocIArchive::DocIArchive(std::wistream& in, unsigned flags) : xml_wiarchive_impl<DocIArchive>(in, flags) {
    if ((flags & boost::archive::no_header) == 0) init();
}

DocIArchive::~DocIArchive() = default;

void DocIArchive::ReadUpTo(wchar_t delimiter, bool takeDelimiter) {
    text_.clear();
    std::wstreambuf& buffer = *is.rdbuf();
    using Traits = std::wistream::traits_type;
    while (true) {
        const Traits::int_type c = takeDelimiter ? buffer.sbumpc() : buffer.sgetc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            is.setstate(std::ios_base::eofbit | std::ios_base::failbit);
            boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
        }
        const wchar_t ch = Traits::to_char_type(c);
        if (!takeDelimiter) {
            if (ch == delimiter) return;
            buffer.sbumpc();
        }
        text_ += ch;
        if (takeDelimiter && ch == delimiter) return;
    }
}

template <typename Parse>
bool DocIArchive::ParseAsTheLibrary(Parse parse) {
    std::wistringstream text(text_);
    return parse(text);
}

bool DocIArchive::ReadStartTag() {
    ReadUpTo(L'>', true);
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
    ReadUpTo(L'>', true);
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
    ReadUpTo(L'<', false);
    if (text_.find(L'&') == std::wstring::npos) {
        text = text_;
        return;
    }
    // Character references are the library's to read.
    text_ += L'<';
    if (!ParseAsTheLibrary([&](std::wistream& in) { return gimpl->parse_string(in, text); }))
        boost::serialization::throw_exception(
            boost::archive::xml_archive_exception(boost::archive::xml_archive_exception::xml_archive_parsing_error));
}

}  // namespace Dravenco

#include "network/DocOArchive.h"

#include <cstdint>
#include <string_view>

#include "core/StorableText.h"

namespace Dravenco {
namespace {

// What the archive's XML escaping makes of a character, or null for the
// character itself.
const wchar_t* Escaped(wchar_t c) {
    switch (c) {
        case L'<': return L"&lt;";
        case L'>': return L"&gt;";
        case L'&': return L"&amp;";
        case L'"': return L"&quot;";
        case L'\'': return L"&apos;";
        default: return nullptr;
    }
}

}  // namespace

DocOArchive::DocOArchive(std::wostream& out, unsigned flags) : xml_woarchive_impl<DocOArchive>(out, flags) {
    if ((flags & boost::archive::no_header) == 0) init();
}

DocOArchive::~DocOArchive() = default;

void DocOArchive::put(wchar_t c) {
    if (os.fail()) boost::serialization::throw_exception(boost::archive::archive_exception(
        boost::archive::archive_exception::output_stream_error));
    if (std::wostream::traits_type::eq_int_type(os.rdbuf()->sputc(c), std::wostream::traits_type::eof()))
        os.setstate(std::ios_base::badbit);
}

void DocOArchive::put(const char* text) {
    while (*text != '\0') put(static_cast<wchar_t>(static_cast<unsigned char>(*text++)));
}

void DocOArchive::save(const char* text) {
    // Element names and the archive's own texts are ASCII; a text with any
    // other byte is decoded the library's way.
    const std::string_view bytes(text);
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return xml_woarchive_impl::save(text);
    for (const char c : bytes) PutEscaped(static_cast<wchar_t>(c));
}

void DocOArchive::save(const std::wstring& text) {
    // Every way in keeps such characters out of stored texts; one that got
    // past anyway is not written, so that the file opens again.
    for (const wchar_t c : text)
        if (StorableCharacter(static_cast<uint32_t>(c))) PutEscaped(c);
}

void DocOArchive::PutEscaped(wchar_t c) {
    const wchar_t* escaped = Escaped(c);
    if (escaped == nullptr) return put(c);
    while (*escaped != L'\0') put(*escaped++);
}

}  // namespace Dravenco

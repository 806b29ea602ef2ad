/*
 * Formats a double through a stored format only after a scan has shown that it consumes exactly
 * that one argument; otherwise a built-in format is used.
 */
#include "core/NumberFormat.h"

#include <cwchar>

namespace Dravenco {
namespace {

// Widths and precisions above two digits only make texts that no axis shows.
bool SkipNumber(const std::wstring& text, size_t& i) {
    // No digits at all also pass, so width and precision stay optional.
    size_t digits = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i, ++digits;
    return digits <= 2;
}

}  // namespace

bool IsSingleNumberFormat(const std::wstring& format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') continue;
        ++i;
        if (i < format.size() && format[i] == L'%') continue;
        while (i < format.size() && std::wstring_view(L"-+ #0").find(format[i]) != std::wstring_view::npos) ++i;
        if (!SkipNumber(format, i)) return false;
        if (i < format.size() && format[i] == L'.') {
            ++i;
            if (!SkipNumber(format, i)) return false;
        }
        // A "*" or a length modifier such as "l" is refused here too, so no conversion asks for a
        // second or differently sized argument.
        if (i >= format.size() || std::wstring_view(L"fFeEgG").find(format[i]) == std::wstring_view::npos)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

std::wstring FormatNumber(const std::wstring& format, double value) {
    wchar_t buffer[256];
    const std::wstring& used = IsSingleNumberFormat(format) ? format : std::wstring(L"%5.1f");
    const int length = std::swprintf(buffer, std::size(buffer), used.c_str(), value);
    // swprintf returns a negative number when the text does not fit: "%.99f" of 1e300 needs 401
    // characters, so the result is empty.
    return length < 0 ? std::wstring() : std::wstring(buffer, static_cast<size_t>(length));
}

}  // namespace Dravenco

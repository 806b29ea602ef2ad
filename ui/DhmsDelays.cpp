#include "ui/DhmsDelays.h"

#include <climits>
#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "core/TextConvert.h"

namespace Dravenco {

std::wstring DelayToDhmsText(int seconds) {
    const int v = seconds % 16777216;
    return IntToWStr(v / 86400) + L" " + IntToWStr(v % 86400 / 3600) + L":" + IntToWStr(v % 3600 / 60) + L":" +
           IntToWStr(v % 60);
}

namespace {

int64_t LeadingNumber(const std::wstring& text) {
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value;
}

std::wstring TrimWhiteSpace(const std::wstring& text) {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && std::iswspace(text[first])) ++first;
    while (end > first && std::iswspace(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// The number before the first separator, the rest left in `text`; the whole
// text when there is no separator.
int64_t TakeField(std::wstring& text, wchar_t separator) {
    const size_t at = text.find(separator);
    if (at == std::wstring::npos) {
        const int64_t value = LeadingNumber(text);
        text.clear();
        return value;
    }
    const int64_t value = LeadingNumber(text.substr(0, at));
    text.erase(0, at + 1);
    return value;
}

}  // namespace

int DhmsTextToDelay(std::wstring text) {
    text = TrimWhiteSpace(text);
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    if (text.find(L' ') != std::wstring::npos || text.find(L':') == std::wstring::npos) days = TakeField(text, L' ');
    if (!text.empty()) hours = TakeField(text, L':');
    if (!text.empty()) minutes = TakeField(text, L':');
    if (!text.empty()) seconds = LeadingNumber(text);
    const int64_t total = days * 86400 + hours * 3600 + minutes * 60 + seconds;
    return total < INT_MIN ? INT_MIN : total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

}  // namespace Dravenco

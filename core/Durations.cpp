/*
 * Turns durations in seconds into time text and reads such text back. Writing splits units off the
 * low end of the value, and the helpers pass on the remainder and the last unit written by
 * reference. Reading cuts fields off one string that TakeTimeField shortens at every call, so the
 * order of those calls decides which number becomes which unit. The parsers read a malformed
 * number as 0, while ReadDelayEntry and IsDurationEntry check the form of the text and can refuse
 * it.
 */
#include "core/Durations.h"

#include <algorithm>
#include <climits>

namespace Dravenco {
namespace {

// Prepends "<unit>:" to the text, with a 0 when the lower unit is one digit.
std::wstring Prepend(unsigned long unit, unsigned long lower, const std::wstring& text) {
    // `text` must already begin with the digits of `lower`: 1 put before "5" gives "1:05".
    return std::to_wstring(unit) + (lower < 10 ? L":0" : L":") + text;
}

// The seconds and, when there are any, the minutes: the steps both texts
// share. `value` keeps what is above the minutes, `lowest` the last unit written.
std::wstring SecondsAndMinutes(unsigned long& value, unsigned long& lowest) {
    lowest = value % 60;
    value /= 60;
    std::wstring text = std::to_wstring(lowest);
    // Below one minute the text stays a bare number: 59 gives "59", but 60 gives "1:00".
    if (value != 0) {
        unsigned long minutes = value % 60;
        value /= 60;
        text = Prepend(minutes, lowest, text);
        // The caller needs the minutes to pad them behind hours: 3600 leaves 0 here and becomes
        // "1:00:00".
        lowest = minutes;
    }
    return text;
}

bool AllDigits(const std::wstring& text) {
    if (text.empty()) return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9') return false;
    return true;
}

// At most hours, minutes and seconds between colons, each a number.
bool IsTimeOfDayText(const std::wstring& text) {
    size_t fields = 0;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(L':', start);
        // Without a further colon the count is huge and substr stops at the end of the text. An
        // empty field fails, so "1:" and "1::2" are refused.
        if (!AllDigits(text.substr(start, colon - start))) return false;
        ++fields;
        if (colon == std::wstring::npos) break;
        start = colon + 1;
    }
    // The size of a field is not limited: "90:90" passes and means 5490 seconds.
    return fields <= 3;
}

}  // namespace

std::wstring DelayToText(int seconds) {
    constexpr int64_t wrap = kLargestDelay + 1;
    // A C++ remainder keeps the sign of the dividend, so `wrap` is added and the remainder taken
    // again. This brings negative values into 0 to kLargestDelay: -1 becomes 16777215, written
    // "194 4:20:15".
    auto value = static_cast<unsigned long>((static_cast<int64_t>(seconds) % wrap + wrap) % wrap);
    unsigned long lowest = 0;
    std::wstring text = SecondsAndMinutes(value, lowest);
    if (value == 0) return text;
    unsigned long hours = value % 24;
    value /= 24;
    text = Prepend(hours, lowest, text);
    // Hours behind a day count are not padded: 86400 gives "1 0:00:00".
    return value == 0 ? text : std::to_wstring(value) + L" " + text;
}

std::wstring HourCounterToText(uint32_t seconds) {
    unsigned long value = seconds;
    unsigned long lowest = 0;
    std::wstring text = SecondsAndMinutes(value, lowest);
    // What remains above the minutes is all hours, with no days split off: 360000 gives
    // "100:00:00".
    return value == 0 ? text : Prepend(value, lowest, text);
}

bool IsBlankChar(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

std::wstring TrimLeftBlanks(std::wstring text) {
    auto first = std::find_if_not(text.begin(), text.end(), IsBlankChar);
    text.erase(text.begin(), first);
    return text;
}

std::wstring TrimRightBlanks(std::wstring text) {
    auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlankChar);
    // base() points just behind the last character that is not blank. For a text of blanks alone
    // that is the beginning, so the whole text goes.
    text.erase(last.base(), text.end());
    return text;
}

std::wstring TrimBlanks(std::wstring text) { return TrimRightBlanks(TrimLeftBlanks(std::move(text))); }

// Accepts surrounding blanks and one leading sign. Empty text, a lone sign, any other character or
// a number outside int gives 0, which a caller cannot tell from a written "0".
int TextToIntOr0(std::wstring text) {
    text = TrimBlanks(std::move(text));
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    if (i == text.size()) return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return 0;
        value = value * 10 + (text[i] - L'0');
        // One more than INT_MAX may pass, because negated it is INT_MIN; without a minus the last
        // line turns it into 0. Testing at each digit also keeps a long text from overflowing the
        // 64 bits.
        if (value > static_cast<int64_t>(INT_MAX) + 1) return 0;
    }
    if (negative) value = -value;
    return value > INT_MAX ? 0 : static_cast<int>(value);
}

int TakeTimeField(std::wstring& text, wchar_t separator, bool fromFront) {
    // Trimmed first, so that a leading blank is not taken for the separator behind the days.
    text = TrimBlanks(std::move(text));
    if (text.empty()) return 0;
    size_t at = fromFront ? text.find(separator) : text.rfind(separator);
    if (at == std::wstring::npos) {
        // From the front a missing separator means that the field is absent, and the text stays
        // for the next call. From the back the whole rest is the field, and later calls find an
        // empty text and return 0.
        if (fromFront) return 0;
        int value = TextToIntOr0(text);
        text.clear();
        return value;
    }
    // An empty last field counts as 0 and loses its separator: "5:" taken from the back leaves
    // "5", which the next call reads.
    if (at + 1 == text.size()) {
        text.erase(at);
        return 0;
    }
    std::wstring field;
    if (fromFront) {
        field = text.substr(0, at);
        text.erase(0, at + 1);
    } else {
        field = text.substr(at + 1);
        text.erase(at);
    }
    return TextToIntOr0(field);
}

// Computed in 64 bits so that large day counts reach the cap instead of wrapping.
int DhmsToSeconds(int days, int hours, int minutes, int seconds) {
    int64_t total = ((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
    // The cap applies above: 195 days are 16848000 seconds and give 16777215. Below, the limit is
    // that of int, so a negative sum stays negative.
    return static_cast<int>(std::clamp<int64_t>(total, INT_MIN, kLargestDelay));
}

uint32_t HmsToSeconds(int hours, int minutes, int seconds) {
    // Unsigned arithmetic throughout, so a sum too large wraps modulo 2^32 instead of overflowing
    // a signed int.
    return (static_cast<uint32_t>(hours) * 60u + static_cast<uint32_t>(minutes)) * 60u + static_cast<uint32_t>(seconds);
}

int TextToDelay(std::wstring text) {
    // Days must go first, or "2 3" would be left for the hours and read as 0. "2 3:04:05" gives 2,
    // then 5, 4 and 3 from the back: 183845 seconds. "1:30" has no blank, so its days are 0.
    int days = TakeTimeField(text, L' ', true);
    int seconds = TakeTimeField(text, L':', false);
    int minutes = TakeTimeField(text, L':', false);
    int hours = TextToIntOr0(text);
    return DhmsToSeconds(days, hours, minutes, seconds);
}

std::wstring RewriteDuration(DurationKind kind, const std::wstring& text) {
    // Reading and writing again brings the text into its normal form: "90" becomes "1:30".
    return kind == DurationKind::delay ? DelayToText(TextToDelay(text)) : HourCounterToText(TextToHourCounter(text));
}

uint32_t TextToHourCounter(std::wstring text) {
    int seconds = TakeTimeField(text, L':', false);
    int minutes = TakeTimeField(text, L':', false);
    int hours = TextToIntOr0(text);
    return HmsToSeconds(hours, minutes, seconds);
}

std::optional<int> ReadDelayEntry(const std::wstring& text) {
    const std::wstring trimmed = TrimBlanks(text);
    const size_t blank = trimmed.find_first_of(L" \t");
    // Without a blank the whole text must be the time. With one, the part before it must be digits
    // alone, so a sign is refused here although TextToIntOr0 accepts it.
    if (blank == std::wstring::npos) {
        if (!IsTimeOfDayText(trimmed)) return std::nullopt;
    } else if (!AllDigits(trimmed.substr(0, blank)) || !IsTimeOfDayText(TrimBlanks(trimmed.substr(blank)))) {
        return std::nullopt;
    }
    return TextToDelay(trimmed);
}

bool IsDurationEntry(DurationKind kind, const std::wstring& text) {
    // A counter has no day part: "1 2:00" is a delay but no hour counter.
    return kind == DurationKind::delay ? ReadDelayEntry(text).has_value() : IsTimeOfDayText(TrimBlanks(text));
}

}  // namespace Dravenco

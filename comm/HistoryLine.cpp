#include "comm/HistoryLine.h"

#include <charconv>

#include "core/HexBytes.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

// The text after the time: " HH:MM:SS MM/DD/YY " before the kind.
constexpr size_t clockAndDateWidth = 19;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

size_t SkipBlanks(std::string_view line, size_t pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos;
}

// One hexadecimal digit of the block, blanks before it passed over; -1 when
// the line ends or holds something else there.
int NextDigit(std::string_view line, size_t& pos) {
    pos = SkipBlanks(line, pos);
    if (pos == line.size()) return -1;
    return HexDigitValue(line[pos++]);
}

}  // namespace

std::string HistoryLineText(time_t instant, HistoryKind kind, const VUC& bytes) {
    std::string line = LogTimeStampA(instant);
    line += kind == HistoryKind::readings ? " : " : " ; ";
    line += BytesToHex(bytes);
    line += '\n';
    return line;
}

std::optional<HistoryLineTime> ReadHistoryLineTime(std::string_view line) {
    if (line.find("*** no link ***") != std::string_view::npos) return std::nullopt;
    size_t pos = SkipBlanks(line, 0);
    const char* sign = line.data() + pos;
    const char* end = line.data() + line.size();
    const char* digits = sign < end && (*sign == '+' || *sign == '-') ? sign + 1 : sign;
    const char* after = digits;
    while (after < end && *after >= '0' && *after <= '9') ++after;
    if (after == digits) return std::nullopt;
    long long time = 0;
    if (after - digits <= 18) {  // cannot overflow: the plain sum
        for (const char* d = digits; d < after; ++d) time = time * 10 + (*d - '0');
        if (*sign == '-') time = -time;
    } else if (std::from_chars(*sign == '-' ? sign : digits, after, time).ec != std::errc()) {
        return std::nullopt;
    }
    return HistoryLineTime{static_cast<time_t>(time), static_cast<size_t>(after - line.data())};
}

bool ReadHistoryLineReadings(std::string_view line, const HistoryLineTime& head, std::span<unsigned char> block) {
    size_t pos = head.rest + clockAndDateWidth;
    if (pos > line.size()) return false;
    pos = SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] != ':') return false;
    pos = std::min(pos + 2, line.size());  // the kind and the blank after it
    // Written lines hold their digits without blanks: read the pairs straight,
    // and only when one of them is no digit go the slow way with blanks.
    if (line.size() - pos >= 2 * block.size()) {
        const char* digits = line.data() + pos;
        int bad = 0;
        for (size_t i = 0; i < block.size(); ++i) {
            const int high = HexDigitValue(digits[2 * i]);
            const int low = HexDigitValue(digits[2 * i + 1]);
            bad |= high | low;
            block[i] = static_cast<unsigned char>(high * 16 + low);
        }
        if (bad >= 0) return true;
    }
    for (unsigned char& byte : block) {
        int high = NextDigit(line, pos);
        if (high < 0) return false;
        int low = NextDigit(line, pos);
        if (low < 0) return false;
        byte = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

}  // namespace Dravenco

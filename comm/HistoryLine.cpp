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
    if (pos < line.size() && line[pos] == '+') {
        ++pos;
        if (pos == line.size() || line[pos] == '-') return std::nullopt;
    }
    long long time = 0;
    auto [end, error] = std::from_chars(line.data() + pos, line.data() + line.size(), time);
    if (error != std::errc()) return std::nullopt;
    return HistoryLineTime{static_cast<time_t>(time), static_cast<size_t>(end - line.data())};
}

bool ReadHistoryLineReadings(std::string_view line, const HistoryLineTime& head, std::span<unsigned char> block) {
    size_t pos = head.rest + clockAndDateWidth;
    if (pos > line.size()) return false;
    pos = SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] != ':') return false;
    pos = std::min(pos + 2, line.size());  // the kind and the blank after it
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

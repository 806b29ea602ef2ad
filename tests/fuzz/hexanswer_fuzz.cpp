// Answers of the repeater from arbitrary line bytes, read as the exchange reads them: ':' and the
// characters after it, parity bits checked and stripped, cut at the first refused character,
// then parsed. Nothing may crash, and what parses is a whole, correct record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "comm/HexDigits.h"
#include "comm/HexRec.h"
#include "comm/Parity.h"

using namespace IntelHex;
using namespace SerComm;

namespace {

// The longest answer after its ':'.
constexpr std::size_t maxAnswerCharacters = 42;

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckStripParity(const std::string& line) {
    const std::string stripped = StripParity(line);
    Require(stripped.size() == line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(stripped[i]);
        Require(c < 0x80);
        if (c != 0) Require(static_cast<char>(ParityBit(c)) == line[i]);
    }
}

void CheckRecord(const HexRec& record) {
    if (!record.IsValid()) return;
    const std::string& text = record.Text();
    Require(record.Length() >= 0 && record.Length() <= 16);
    Require(static_cast<int>(record.Data().size()) == record.Length());
    Require(text.size() == 11 + 2 * static_cast<std::size_t>(record.Length()));
    Require(HexChecksum(text, 1) == 0);
    Require(StripParity(AddParity(text)) == text);
    const HexRec again = ParseHexRecText(text);
    Require(again.IsValid() && again.Text() == text && again.Data() == record.Data());
    if (record.Address() + record.Length() - 1 <= 0xFFFF)
        Require(HexRec(record.Length(), record.Address(), record.Type(), record.Data()).Text() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    CheckStripParity(line);

    std::string answer = StripParity(":" + line.substr(0, maxAnswerCharacters));
    answer = answer.substr(0, answer.find('\0'));
    CheckRecord(ParseHexRecText(answer));
    // Also the whole line as text, as a caller that does not cut it would hand it over.
    CheckRecord(ParseHexRecText(StripParity(line)));
    return 0;
}

// Hexadecimal records and images from arbitrary text: parsing never crashes,
// the throwing and the quiet parse agree, and what parses is rebuilt exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "comm/HexImage.h"
#include "comm/HexRec.h"

using namespace IntelHex;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckRecord(const std::string& text) {
    // Each reader gets a stream of its own, as reading uses up the characters.
    std::istringstream quiet(text), throwing(text);
    const HexRec tried = TryReadHexRec(quiet);
    bool thrown = false, valid = false;
    try {
        valid = ReadHexRec(throwing).IsValid();
    } catch (const BadHexRec& bad) {
        Require(bad.code >= 1 && bad.code <= 5);
        thrown = true;
    }
    // The throwing reader may refuse by an exception or by handing back an invalid record; valid
    // stays false either way, and the quiet reader must then refuse too.
    Require(tried.IsValid() == valid && !(valid && thrown));
    if (!tried.IsValid()) return;
    Require(tried.Length() >= 0 && tried.Length() <= 16);
    Require(static_cast<int>(tried.Data().size()) == tried.Length());
    // Rebuilt unless the data run past 16-bit addresses: 8 bytes at 0xFFF8 end at 0xFFFF and are,
    // 9 end at 0x10000 and are not.
    if (tried.Address() + tried.Length() - 1 <= 0xFFFF)
        Require(HexRec(tried.Length(), tried.Address(), tried.Type(), tried.Data()).Text() == tried.Text());
}

void CheckImage(const std::string& text) {
    std::istringstream stream(text);
    HexImage image;
    try {
        image = ReadHexImage(stream);
    } catch (const BadHexRec& bad) {
        Require(bad.code >= 1 && bad.code <= 6);
        return;
    }
    if (!image.valid) return;
    // This second read is outside the try: an exception on text the writer itself made must end
    // the run as a failure.
    std::istringstream again(HexImageText(image));
    const HexImage copy = ReadHexImage(again);
    Require(copy.valid && copy.bytes == image.bytes && copy.usedBlocks == image.usedBlocks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckRecord(text);
    CheckImage(text);
    return 0;
}

#pragma once
// A 64 KiB memory image read from and written as Intel HEX text, in blocks of 16 bytes.
#include <istream>
#include <string>
#include <vector>

#include "comm/HexRec.h"

namespace IntelHex {

struct HexImage {
    bool valid = true;
    int blockSize = 16;
    int imageSize = 0x10000;
    VUC bytes = VUC(0x10000, 0xFF);
    std::vector<bool> usedBlocks = std::vector<bool>(0x10000 / 16, false);
};

// Data records (type 0) up to the end record (type 1); other types are
// skipped. Invalid when the records stop before the end record; a record
// outside the image throws BadHexRec 6, a bad record its own code.
HexImage ReadHexImage(std::istream& stream);
// Sets the stream's fail state when the image read is not valid.
std::istream& operator>>(std::istream& stream, HexImage& image);
// One full data record per used block, ascending, then the end record when valid.
std::string HexImageText(const HexImage& image);

}  // namespace IntelHex

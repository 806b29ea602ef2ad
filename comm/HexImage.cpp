/*
 * Converts between a stream of HEX records and a flat byte image. Reading stores data bytes at
 * their addresses and marks the touched blocks. Writing walks those marks, so the record
 * boundaries of the source are lost.
 */
#include "comm/HexImage.h"

namespace IntelHex {

HexImage ReadHexImage(std::istream& stream) {
    HexImage image;
    while (true) {
        HexRec record = EmptyHexRec();
        stream >> record;
        // Input that ends without an end record lands here; the bytes stored so far stay in the
        // image.
        if (stream.fail()) {
            image.valid = false;
            break;
        }
        if (record.Type() == 1) break;
        if (record.Type() != 0) continue;
        const int address = record.Address(), length = record.Length();
        if (image.imageSize < address + length) throw BadHexRec{6};
        image.usedBlocks[address / image.blockSize] = true;
        // Unaligned data can straddle two blocks: 16 bytes at 10 end at 25, marking blocks 0 and
        // 1.
        if (length > 0) image.usedBlocks[(address + length - 1) / image.blockSize] = true;
        for (int i = 0; i < length; ++i) image.bytes[address + i] = record.Byte(i);
    }
    return image;
}

std::istream& operator>>(std::istream& stream, HexImage& image) {
    image = ReadHexImage(stream);
    if (!image.valid) stream.setstate(std::ios::failbit);
    return stream;
}

std::string HexImageText(const HexImage& image) {
    std::string text;
    for (std::size_t block = 0; block < image.usedBlocks.size(); ++block) {
        if (!image.usedBlocks[block]) continue;
        const auto start = image.bytes.begin() + static_cast<long>(block) * image.blockSize;
        const int address = static_cast<int>(block) * image.blockSize;
        text += HexRec(image.blockSize, address, 0, VUC(start, start + image.blockSize)).Text() + "\n";
    }
    if (image.valid) text += EndHexRec.Text() + "\n";
    return text;
}

}  // namespace IntelHex

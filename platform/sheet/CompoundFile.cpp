/*
 * Builds a compound file in memory around one stream. The sector counts are settled first, because
 * the header and the allocation table (FAT) both depend on where each part starts. The parts are
 * then appended in exactly the order of their sector numbers: header, stream, directory, FAT,
 * DIFAT. Sector 0 is the one after the header, so sector n begins at byte (n + 1) * 512, and a
 * part of the wrong length would shift all that follow.
 */
#include "platform/sheet/CompoundFile.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/sheet/LittleEndianOut.h"

namespace Dravenco {
namespace {

constexpr uint32_t sectorSize = 512;
constexpr uint32_t idsPerSector = sectorSize / 4;
constexpr uint32_t headerFatIds = 109;
constexpr uint32_t freeSect = 0xFFFFFFFF, endOfChain = 0xFFFFFFFE, fatSect = 0xFFFFFFFD, difSect = 0xFFFFFFFC;
constexpr uint32_t noStream = 0xFFFFFFFF;
constexpr uint32_t miniStreamCutoff = 4096;

// Rounds up: 512 bytes take one sector and 513 take two. The 64-bit sum cannot wrap for sizes near
// 4 GB.
uint32_t SectorsFor(uint64_t bytes) { return uint32_t((bytes + sectorSize - 1) / sectorSize); }

// One entry is exactly 128 bytes, so four of them fill the directory sector. The fields must stay
// in this order and width.
std::string DirectoryEntry(const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
    std::string entry;
    for (char16_t c : name) Put16(entry, c);
    entry.resize(64, '\0');
    // The length is in bytes and includes the closing zero: "Root Entry" has 10 characters and
    // gives 22. Hence the limit of 31 characters, which with the zero fill the 64 bytes.
    Put16(entry, name.empty() ? 0 : uint16_t((name.size() + 1) * 2));
    entry += char(type);
    entry += char(1);  // black: a tree of one node per level is trivially balanced
    Put32(entry, noStream);
    Put32(entry, noStream);
    Put32(entry, child);
    entry.resize(entry.size() + 16 + 4 + 8 + 8, '\0');  // class id, state bits, two times
    Put32(entry, start);
    Put32(entry, size);
    Put32(entry, 0);
    return entry;
}

}  // namespace

std::string CompoundFileBytes(const std::u16string& streamName, std::string stream) {
    if (streamName.size() > 31) throw std::invalid_argument("stream name longer than 31 characters");
    // The directory entry records the size in 32 bits; the margin of one sector leaves room for
    // rounding up.
    if (stream.size() > 0xFFFFFFFFull - sectorSize) throw std::length_error("workbook stream too large");
    if (stream.size() < miniStreamCutoff) stream.resize(miniStreamCutoff, '\0');

    // Sector order: the stream, the directory, the FAT, the extra DIFAT sectors.
    const uint32_t streamSectors = SectorsFor(stream.size());
    const uint32_t dirSectors = 1;
    uint32_t fatSectors = 0, difatSectors = 0;
    // FAT and DIFAT sectors need FAT entries themselves, so the counts are recomputed until they
    // stop changing. With 127 stream sectors and the directory, 128 entries fit one FAT sector,
    // but that sector makes it 129, so two are needed; 130 still fits two and the loop ends.
    for (;;) {
        const uint32_t total = streamSectors + dirSectors + fatSectors + difatSectors;
        const uint32_t needFat = (total + idsPerSector - 1) / idsPerSector;
        // The header lists the first 109 FAT sectors. Each DIFAT sector lists 127 more, its last
        // slot being the link to the next, so the 110th FAT sector brings the first DIFAT sector.
        const uint32_t needDifat =
            needFat > headerFatIds ? (needFat - headerFatIds + idsPerSector - 2) / (idsPerSector - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const uint32_t dirStart = streamSectors;
    const uint32_t fatStart = dirStart + dirSectors;
    const uint32_t difatStart = fatStart + fatSectors;

    std::vector<uint32_t> fat(size_t(fatSectors) * idsPerSector, freeSect);
    // Each stream sector points to the next one and the last ends the chain: the stream lies in
    // one unbroken run from sector 0.
    for (uint32_t s = 0; s < streamSectors; ++s) fat[s] = s + 1 == streamSectors ? endOfChain : s + 1;
    fat[dirStart] = endOfChain;
    for (uint32_t s = 0; s < fatSectors; ++s) fat[fatStart + s] = fatSect;
    for (uint32_t s = 0; s < difatSectors; ++s) fat[difatStart + s] = difSect;

    std::string file;
    file.reserve(size_t(difatStart + difatSectors + 1) * sectorSize);
    file += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    file.resize(24, '\0');  // class id
    Put16(file, 0x003E);    // minor version
    Put16(file, 0x0003);    // major version: 512-byte sectors
    Put16(file, 0xFFFE);    // little-endian
    Put16(file, 9);         // sector shift
    Put16(file, 6);         // mini sector shift
    file.resize(file.size() + 6, '\0');
    Put32(file, 0);  // directory sectors (version 3: always 0)
    Put32(file, fatSectors);
    Put32(file, dirStart);
    Put32(file, 0);  // transaction signature
    Put32(file, miniStreamCutoff);
    Put32(file, endOfChain);  // no mini FAT
    Put32(file, 0);
    Put32(file, difatSectors ? difatStart : endOfChain);
    Put32(file, difatSectors);
    // These 109 ids take the header from byte 76 to byte 512, where sector 0 begins.
    for (uint32_t i = 0; i < headerFatIds; ++i) Put32(file, i < fatSectors ? fatStart + i : freeSect);

    file += stream;
    // Fills the stream's last sector with zeros, so that the directory begins at sector dirStart.
    // The extra sectorSize is the header.
    file.resize(size_t(dirStart) * sectorSize + sectorSize, '\0');

    // Child 1 is the index of the stream's entry, the next one written. The root has no mini
    // stream, hence size 0 and no start sector.
    file += DirectoryEntry(u"Root Entry", 5, 1, endOfChain, 0);
    file += DirectoryEntry(streamName, 2, noStream, 0, uint32_t(stream.size()));
    for (int empty = 0; empty < 2; ++empty) file += DirectoryEntry(u"", 0, noStream, 0, 0);

    for (uint32_t id : fat) Put32(file, id);

    for (uint32_t d = 0; d < difatSectors; ++d) {
        for (uint32_t i = 0; i < idsPerSector - 1; ++i) {
            // Continues where the header's list stopped: the first slot of the first DIFAT sector
            // holds FAT sector 109, counted from 0.
            const uint32_t index = headerFatIds + d * (idsPerSector - 1) + i;
            Put32(file, index < fatSectors ? fatStart + index : freeSect);
        }
        Put32(file, d + 1 < difatSectors ? difatStart + d + 1 : endOfChain);
    }
    return file;
}

}  // namespace Dravenco

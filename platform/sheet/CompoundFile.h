#pragma once
// The container of a workbook of the Excel 97-2003 format: a compound file
// (512-byte sectors, version 3) holding one stream.
#include <string>

namespace Dravenco {

// The whole file holding `stream` under `streamName` (at most 31 characters).
// Streams shorter than 4096 bytes are padded to that size, so that they live in
// ordinary sectors and no mini stream is needed.
std::string CompoundFileBytes(const std::u16string& streamName, std::string stream);

}  // namespace Dravenco

#pragma once
// Reading a workbook of the Excel 97-2003 format (through libfreexl): sheet
// names and cell values. Fonts, formats, names and charts are not read.
#include <filesystem>
#include <vector>

#include "platform/sheet/XlsSheet.h"

namespace Dravenco {

// Numbers come back as doubles (whole ones as int32_t), texts as texts, and
// cells shown as dates or times as the text the reader gives them. Throws
// XlsError naming the file and the reason when it cannot be read.
std::vector<XlsSheet> ReadXlsWorkbook(const std::filesystem::path& file);

}  // namespace Dravenco

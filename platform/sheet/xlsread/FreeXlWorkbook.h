#pragma once
// The reading proper, through libfreexl, done only inside the reader process:
// the library is not safe on damaged workbooks.
#include <filesystem>
#include <vector>

#include "platform/sheet/XlsSheet.h"

namespace Dravenco {

// Numbers come back as doubles (whole ones as int32_t), texts as texts, and
// cells shown as dates or times as the text libfreexl gives them. Throws
// XlsError with the bare reason when the workbook cannot be read.
std::vector<XlsSheet> ReadWithFreeXl(const std::filesystem::path& file);

}  // namespace Dravenco

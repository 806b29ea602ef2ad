#pragma once
// The rows every exported sheet starts with, however it is written: its title,
// its description and the column headings, then the data from row 4.
#include "platform/sheet/SheetRefs.h"
#include "platform/sheet/XlsSheet.h"

namespace Dravenco {

inline constexpr int titleRow = 1, descriptionRow = 2, headerRow = 3, firstDataRow = 4;
inline const CellFormat headerFormat{true, L""};
// Where the data go in a workbook that names no range for them.
inline const NamedRangeRef defaultDataRange{false, L"", firstDataRow, 1, firstDataRow, 1};

}  // namespace Dravenco

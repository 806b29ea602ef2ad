#pragma once
// Our writer of the Excel 97-2003 workbook format (BIFF8 in a compound file):
// sheets, number, text and boolean cells, a bold font and number formats.
#include <string>
#include <vector>

#include "platform/sheet/XlsSheet.h"

namespace Dravenco {

// The bytes of the workbook stream ("Workbook") alone.
std::string BiffWorkbookStream(const std::vector<XlsSheet>& sheets);
// The whole file. Throws XlsError, before anything is written, when the
// contents do not fit the format or a workbook that our reader (x571m-xlsread)
// reads back: a text longer than a cell holds, or a code that is no Unicode
// character (a lone surrogate), names its cell. An empty text is written as an
// empty cell.
std::string XlsFileBytes(const std::vector<XlsSheet>& sheets);

}  // namespace Dravenco

#pragma once
// The form in which the reader process (x571m-xlsread) hands a workbook back:
// a first line "xlsread 1", then either the sheets and their cells or the
// reason the workbook could not be read, every text preceded by its length:
//
//   sheet <bytes>\n<name>\n
//   int <row> <column> <value>\n
//   double <row> <column> <16 hex digits of the IEEE 754 bits>\n
//   text <row> <column> <bytes>\n<text>\n
//   end\n
// or
//   refused <bytes>\n<reason>\n
//
// Texts are UTF-8; rows and columns count from 1 within the format's limits,
// and the cells of a sheet come row by row, column by column.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sheet/XlsSheet.h"

namespace Dravenco {

// The reader's exit status with a refusal; 0 goes with the sheets, any other is a fault.
constexpr int XlsRefusedStatus = 3;

// Cells hold int32_t, double or text values; any other kind throws std::invalid_argument.
std::string XlsAnswerText(const std::vector<XlsSheet>& sheets);
std::string XlsRefusalText(const std::string& reason);

struct XlsAnswer {
    std::vector<XlsSheet> sheets;
    std::optional<std::string> refusal;
};

// An answer that breaks the form in any way (a missing or extra byte, a
// number out of range, a cell twice, out of order or before any sheet, a text
// that is not UTF-8) throws std::runtime_error saying what is wrong.
XlsAnswer ParseXlsAnswer(std::string_view answer);

}  // namespace Dravenco

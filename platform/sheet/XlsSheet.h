#pragma once
// The contents of a workbook of the Excel 97-2003 format as the direct kit
// holds them: sheets of cells, each with its value and its look.
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/sheet/SheetVariant.h"

namespace Dravenco {

// A workbook file that cannot be read or written; the text says which and why.
struct XlsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The format's own limits.
constexpr int XlsMaxRows = 65536;
constexpr int XlsMaxColumns = 256;

struct CellFormat {
    bool bold = false;
    std::wstring numberFormat;  // empty: the general format
    bool operator==(const CellFormat&) const = default;
    auto operator<=>(const CellFormat&) const = default;
};

struct XlsCell {
    SheetVariant value;
    CellFormat format;
};

struct XlsSheet {
    std::wstring name;
    std::map<std::pair<int, int>, XlsCell> cells;  // by (row, column), both from 1
};

}  // namespace Dravenco

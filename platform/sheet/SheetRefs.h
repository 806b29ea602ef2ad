#pragma once
// Cell and range references as the exports write them: named ranges in R1C1
// form ("=ExportRaw!R4C1:R10C7"), single cells in A1 form ("B4").
#include <cstdint>
#include <string>

namespace Dravenco {

// A rectangle of cells, rows and columns from 1. The sheet text is kept as it
// came from a reference, a leading "=" included.
struct NamedRangeRef {
    bool valid = false;
    std::wstring sheet;
    int32_t firstRow = 0;
    int32_t firstCol = 0;
    int32_t lastRow = 0;
    int32_t lastCol = 0;

    int32_t Rows() const { return lastRow - firstRow + 1; }
    int32_t Columns() const { return lastCol - firstCol + 1; }
    bool operator==(const NamedRangeRef&) const = default;
};

// "R<row>C<column>" with both numbers at least 1; anything else (a relative
// part such as "R[1]C", a missing number) throws boost::bad_lexical_cast.
void ParseR1C1Cell(const std::wstring& text, int& row, int& column);
// "sheet!R1C1:R2C2" or "sheet!R1C1"; the sheet text is everything before the
// last "!" (a sheet's name may hold one; the cells never do), none when there
// is no "!". Throws as ParseR1C1Cell.
NamedRangeRef ParseRefersToR1C1(const std::wstring& text);
// sheet + "!R" first row + "C" first column + ":R" last row + "C" last column.
std::wstring RangeRefText(const NamedRangeRef& range);
// Column letters and row number: (5, 1) is "A5", (3, 27) is "AA3".
std::wstring A1CellText(int row, int column);

}  // namespace Dravenco

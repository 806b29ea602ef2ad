#pragma once
// The values that travel between the exports and a workbook: one cell's value
// of any kind a spreadsheet hands back, and rectangular blocks of them, so
// that a whole range is read or written in one call.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Dravenco {

struct SheetNull {};        // a cell that holds "no value" on purpose
struct SheetDate {          // a date kept as a date, not as its serial number
    double serial;
};

// Alternatives follow the widths a spreadsheet may report; monostate is the empty cell.
using SheetVariant = std::variant<std::monostate, SheetNull, int16_t, int32_t, int64_t, uint16_t, uint32_t, uint64_t,
                                  signed char, unsigned char, float, double, std::wstring, bool, SheetDate>;

SheetVariant VariantFromText(const std::wstring& text);
SheetVariant VariantFromInt(int32_t value);
SheetVariant VariantFromDouble(double value);

// Empty and null give "", integers their decimal text, single bytes one
// character, floats 7 and doubles 16 significant digits, texts themselves,
// booleans "1" or "0". Any other kind throws std::range_error.
std::wstring VariantToText(const SheetVariant& value);

// A rows x columns block, element (i, j) at row i and column j, both from 0.
struct VariantMatrix {
    int rows = 0;
    int columns = 0;
    std::vector<SheetVariant> cells;  // row after row
};

// A block of empty values; a negative size counts as none.
VariantMatrix MakeVariantMatrix(int rows, int columns);
// Indices outside the block are ignored on put and read as empty.
void MatrixPut(VariantMatrix& matrix, int i, int j, SheetVariant value);
SheetVariant MatrixGet(const VariantMatrix& matrix, int i, int j);

}  // namespace Dravenco

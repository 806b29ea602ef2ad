/*
 * Helpers built on the SheetBook interface alone, so they work for every kind of workbook. Lookups
 * go through the sheet's plain name, and writes go through PutValues as whole blocks.
 */
#include "platform/sheet/SheetBook.h"

#include <stdexcept>

#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/CalcRefs.h"

namespace Dravenco {

int FindSheetByName(const SheetBook& book, const std::wstring& name) {
    for (int sheet = 0; sheet < book.SheetCount(); ++sheet)
        if (book.SheetName(sheet) == name) return sheet;
    return -1;
}

int SheetOfRange(const SheetBook& book, const NamedRangeRef& range) {
    const int sheet = FindSheetByName(book, SheetNameOf(range));
    // The error is raised here so that callers get a usable index and need not test for -1.
    if (sheet < 0) throw std::invalid_argument("No sheet for the reference " + WideToUtf8(RangeRefText(range)));
    return sheet;
}

void SetCellValue(SheetBook& book, int sheet, int row, int column, SheetVariant value) {
    VariantMatrix cell = MakeVariantMatrix(1, 1);
    MatrixPut(cell, 0, 0, std::move(value));
    book.PutValues(sheet, row, column, cell);
}

void ClearRange(SheetBook& book, int sheet, const NamedRangeRef& range) {
    // A new matrix holds empty values in all its cells, so writing one of the range's size clears
    // it.
    book.PutValues(sheet, range.firstRow, range.firstCol, MakeVariantMatrix(range.Rows(), range.Columns()));
}

}  // namespace Dravenco

#pragma once
// One open workbook, whichever way it is reached: through the spreadsheet
// application or written as a file by our own kit. Rows and columns count
// from 1, as in references.
#include <string>

#include "platform/sheet/SheetRefs.h"
#include "platform/sheet/SheetVariant.h"

namespace Dravenco {

class SheetBook {
public:
    virtual ~SheetBook() = default;

    virtual int SheetCount() const = 0;
    virtual std::wstring SheetName(int sheet) const = 0;  // sheets from 0
    // Appends a sheet and answers its index.
    virtual int AddSheet(const std::wstring& name) = 0;
    virtual void RenameSheet(int sheet, const std::wstring& name) = 0;

    // The block goes to the rectangle whose top-left cell is (row, column).
    virtual void PutValues(int sheet, int row, int column, const VariantMatrix& values) = 0;
    // The values of the rectangle of `range` (its sheet text is not used).
    virtual VariantMatrix Values(int sheet, const NamedRangeRef& range) const = 0;

    virtual void Save() = 0;
    virtual void SaveAs(const std::wstring& path) = 0;
};

// The sheet whose name equals the text exactly (letter case too); -1 when none.
int FindSheetByName(const SheetBook& book, const std::wstring& name);
// The sheet a reference names (its "=" and quotes aside); throws
// std::invalid_argument when the workbook has no such sheet.
int SheetOfRange(const SheetBook& book, const NamedRangeRef& range);
// One cell's value, as a block of one.
void SetCellValue(SheetBook& book, int sheet, int row, int column, SheetVariant value);
// Empties every cell of the range's rectangle.
void ClearRange(SheetBook& book, int sheet, const NamedRangeRef& range);

}  // namespace Dravenco

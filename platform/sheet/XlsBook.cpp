/*
 * Keeps a workbook as a vector of sheets, each a sparse map of cells, and moves it between memory
 * and file. Loading fills the vector through ReadXlsWorkbook, edits change it in place, and saving
 * turns all of it into bytes with XlsFileBytes. Sheets are indexed from 0, cells from 1. Save
 * needs a path, which comes from Load or an earlier successful SaveAs.
 */
#include "platform/sheet/XlsBook.h"

#include "core/FileHelpers.h"
#include "core/QuotedExcerpt.h"
#include "core/SafeFileWrite.h"
#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/XlsRead.h"
#include "platform/sheet/XlsWrite.h"

namespace Dravenco {
namespace {

// The format allows 31 characters and none of : \ / ? * [ ].
void CheckSheetName(const std::wstring& name) {
    if (name.empty() || name.size() > 31 || name.find_first_of(L":\\/?*[]") != std::wstring::npos)
        throw std::invalid_argument("Not a sheet name of the Excel 97-2003 format: " + QuotedExcerpt(name));
}

}  // namespace

XlsBook::XlsBook(const std::wstring& firstSheet) { AddSheet(firstSheet); }

XlsBook XlsBook::Load(const std::wstring& path) {
    XlsBook book;
    book.sheets_ = ReadXlsWorkbook(WidePath(path));
    for (const auto& sheet : book.sheets_) {
        try {
            CheckSheetName(sheet.name);
        } catch (const std::invalid_argument& e) {
            // Rethrown as XlsError so that a bad name in the file reaches the caller like other
            // read failures.
            throw XlsError("The workbook \"" + WideToUtf8(path) + "\" cannot be read: " + e.what());
        }
    }
    if (book.sheets_.empty())
        throw XlsError("The workbook \"" + WideToUtf8(path) + "\" cannot be read: it holds no sheet");
    book.path_ = path;
    return book;
}

int XlsBook::SheetCount() const { return static_cast<int>(sheets_.size()); }

std::wstring XlsBook::SheetName(int sheet) const { return Sheet(sheet).name; }

int XlsBook::AddSheet(const std::wstring& name) {
    CheckSheetName(name);
    sheets_.push_back({name, {}});
    return SheetCount() - 1;
}

void XlsBook::RenameSheet(int sheet, const std::wstring& name) {
    CheckSheetName(name);
    Sheet(sheet).name = name;
}

// Matrix indices start at 0, so with row 3 the entry at i = 2 lands in row 5. PutCell gets no
// format, so a cell's former look is replaced too, and cells stored before a throw stay.
void XlsBook::PutValues(int sheet, int row, int column, const VariantMatrix& values) {
    for (int i = 0; i < values.rows; ++i)
        for (int j = 0; j < values.columns; ++j) PutCell(sheet, row + i, column + j, MatrixGet(values, i, j));
}

VariantMatrix XlsBook::Values(int sheet, const NamedRangeRef& range) const {
    const XlsSheet& cells = Sheet(sheet);
    VariantMatrix values = MakeVariantMatrix(range.Rows(), range.Columns());
    // A lookup with find adds no cells; a position without one keeps what MakeVariantMatrix put
    // there.
    for (int i = 0; i < values.rows; ++i)
        for (int j = 0; j < values.columns; ++j)
            if (auto cell = cells.cells.find({range.firstRow + i, range.firstCol + j}); cell != cells.cells.end())
                MatrixPut(values, i, j, cell->second.value);
    return values;
}

void XlsBook::Save() {
    if (path_.empty()) throw XlsError("The workbook has no file yet");
    SaveAs(path_);
}

void XlsBook::SaveAs(const std::wstring& path) {
    std::string error;
    // The bytes are built before WriteFileSafely starts, so contents that do not fit the format
    // throw with the target untouched. The path changes only after success.
    if (!WriteFileSafely(WidePath(path), XlsFileBytes(sheets_), error))
        throw XlsError("The workbook \"" + WideToUtf8(path) + "\" cannot be written: " + error);
    path_ = path;
}

void XlsBook::PutCell(int sheet, int row, int column, SheetVariant value, CellFormat format) {
    // Row 65536 is the last whose zero-based number, 65535, fits the writer's 16-bit field.
    if (row < 1 || row > XlsMaxRows || column < 1 || column > XlsMaxColumns)
        throw std::out_of_range("Cell " + WideToUtf8(A1CellText(row, column)) +
                                " lies outside a sheet of the Excel 97-2003 format");
    auto& cells = Sheet(sheet).cells;
    // An empty value with a look stays, to be written as a blank record.
    if (std::holds_alternative<std::monostate>(value) && format == CellFormat{}) cells.erase({row, column});
    else cells[{row, column}] = {std::move(value), std::move(format)};
}

// A negative index becomes a huge size_t, so at() throws std::out_of_range for it too.
XlsSheet& XlsBook::Sheet(int sheet) { return sheets_.at(static_cast<size_t>(sheet)); }
const XlsSheet& XlsBook::Sheet(int sheet) const { return sheets_.at(static_cast<size_t>(sheet)); }

}  // namespace Dravenco

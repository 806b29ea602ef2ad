/*
 * Writes the settings table into the "set" sheet of a workbook and reads it back, working on the
 * file through XlsBook. An export starts from an empty target or from a copy of the template
 * placed at the target path, fills the sheet and saves it there. An import takes the cells from
 * the same fixed place under the same row limit, so the two agree by position and the header texts
 * are not consulted.
 */
#include <algorithm>
#include <optional>
#include <utility>

#include "views/ExportTarget.h"
#include "views/ExportSheetLayout.h"
#include "views/SeriesSheet.h"
#include "views/SettingsSheet.h"

namespace Dravenco {
namespace {

void PutText(XlsBook& book, int sheet, int row, int column, const std::wstring& text, CellFormat format = {}) {
    book.PutCell(sheet, row, column, VariantFromText(text), std::move(format));
}

// The rows above the table are taken off the sheet's last row number: with data from row 4, three
// fewer rows fit. Export and import share this limit.
int TableRows(const UserManual& table) { return std::min<int>(table.size(), lastSheetRow - (firstDataRow - 1)); }

}  // namespace

void WriteSettingsKit(const UserManual& table, const UserManualRow& header, const ExcelExportSettingsArgs& args,
                      XlsBook& book) {
    int sheet = FindSheetByName(book, settingsSheet);
    // A template may lack the sheet, so it is added on demand. In an existing sheet only the cells
    // put below are replaced.
    if (sheet < 0) sheet = book.AddSheet(settingsSheet);
    PutText(book, sheet, titleRow, 1, ExportTitleText());
    PutText(book, sheet, descriptionRow, 1, SettingsDescription(args));
    const int rows = TableRows(table);
    const int columns = std::min<int>(header.size(), lastSheetColumn);
    for (int j = 0; j < columns; ++j) PutText(book, sheet, headerRow, j + 1, header[j], headerFormat);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns && j < int(table[i].size()); ++j)
            PutText(book, sheet, firstDataRow + i, j + 1, table[i][j]);
}

bool ExcelExportSettingsKit(const UserManual& table, const UserManualRow& header,
                            const ExcelExportSettingsArgs& args, const ExportDocument& document,
                            const ExportReport& report) {
    // Empty until one of the branches has prepared the target; both fill it or return, so the
    // dereferences below hold.
    std::optional<XlsBook> book;
    if (args.template_.empty()) {
        if (!ClearTarget(args.saveAs_)) return report.Fail(L"Impossible to access the destination");
        book.emplace(settingsSheet);
    } else {
        if (!CopyTemplate(args.template_, args.saveAs_)) return report.Fail(L"Impossible to copy the template");
        // The copy is loaded, and later saved under the same path, so the changes go to the target
        // rather than to the template.
        book.emplace(XlsBook::Load(args.saveAs_));
    }
    WriteSettingsKit(table, header, args, *book);
    book->SaveAs(args.saveAs_);
    // Comes after SaveAs, so that the shell finds the finished file; an exception from the saving
    // skips it.
    if (args.openTarget_.value) document.OpenWithShell(args.saveAs_);
    return true;
}

bool ExcelImportSettingsKit(UserManual& table, const ExcelImportSettingsArgs& args, const ExportDocument& document,
                            const ExportReport& report, TableOrigin& origin) {
    const XlsBook book = XlsBook::Load(args.origin_);
    const int sheet = FindSheetByName(book, settingsSheet);
    if (sheet < 0) return report.Fail(L"The workbook has no sheet \"" + std::wstring(settingsSheet) + L"\"");
    // Set before any cell is read: the caller turns table indexes into cell names with it.
    origin = {settingsSheet, firstDataRow, 1};
    const int rows = TableRows(table);
    // The first row stands for the width of all rows, which relies on the caller having sized them
    // alike.
    const int columns = table.empty() ? 0 : std::min<int>(table[0].size(), lastSheetColumn);
    if (rows > 0 && columns > 0) {
        const VariantMatrix cells =
            book.Values(sheet, {true, L"", firstDataRow, 1, firstDataRow + rows - 1, columns});
        // A value retyped in a spreadsheet program is a number cell: it is read
        // as the text of its number, as the spreadsheet application hands it over.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) table[i][j] = VariantToText(MatrixGet(cells, i, j));
    }
    if (args.openTarget_.value) document.OpenWithShell(args.origin_);
    return true;
}

}  // namespace Dravenco

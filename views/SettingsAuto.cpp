#include <algorithm>
#include <memory>

#include "platform/sheet/CalcRefs.h"
#include "views/ExportOffice.h"
#include "views/ExportSheetLayout.h"
#include "views/SeriesSheet.h"
#include "views/SettingsSheet.h"

namespace Dravenco {
namespace {

VariantMatrix TextMatrix(const UserManual& table, int rows, int columns) {
    VariantMatrix matrix = MakeVariantMatrix(rows, columns);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns && j < int(table[i].size()); ++j)
            MatrixPut(matrix, i, j, VariantFromText(table[i][j]));
    return matrix;
}

}  // namespace

bool WriteSettingsAuto(const UserManual& table, const UserManualRow& header, const ExcelExportSettingsArgs& args,
                       CalcBook& book, const ExportReport& report) {
    int sheet = FindSheetByName(book, settingsSheet);
    if (sheet < 0) sheet = book.AddSheet(settingsSheet);

    NamedRangeRef data = GetNamedRange(book, settingsDataName, false);
    const bool dataDefined = data.valid;
    if (!dataDefined) {
        data = defaultDataRange;
        data.sheet = settingsSheet;
    }
    // Checked before anything is emptied, so that a misplaced name costs the template nothing.
    if (data.firstRow <= descriptionRow || data.firstRow > lastSheetRow || data.firstCol > lastSheetColumn)
        return report.Fail(L"The name \"" + std::wstring(settingsDataName) + L"\" (" + RangeRefText(data) +
                           L") leaves no room for the title, the description and the header above it");
    if (dataDefined) GetNamedRange(book, settingsDataName, true);

    const int rows = std::min<int>(table.size(), lastSheetRow - (data.firstRow - 1));
    const int columns = std::min<int>(header.size(), lastSheetColumn - (data.firstCol - 1));
    data.lastRow = data.firstRow + std::max(rows, 1) - 1;
    data.lastCol = data.firstCol + columns - 1;
    NamedRangeRef headerRange = data;
    headerRange.firstRow = headerRange.lastRow = data.firstRow - 1;

    const int target = SheetOfRange(book, data);
    // Texts go in as text cells, so that "12:30" stays the text it was and is not taken for a time.
    SetCellValue(book, target, titleRow, data.firstCol, VariantFromText(ExportTitleText()));
    SetCellValue(book, target, descriptionRow, data.firstCol, VariantFromText(SettingsDescription(args)));
    RedirectName(book, settingsDataName, data, dataDefined);
    const bool headerDefined = GetNamedRange(book, settingsHeaderName, true).valid;
    RedirectName(book, settingsHeaderName, headerRange, headerDefined);

    VariantMatrix headerTexts = MakeVariantMatrix(1, columns);
    for (int j = 0; j < columns; ++j) MatrixPut(headerTexts, 0, j, VariantFromText(header[j]));
    book.PutValues(target, headerRange.firstRow, headerRange.firstCol, headerTexts);
    book.PutValues(target, data.firstRow, data.firstCol, TextMatrix(table, rows, columns));
    return true;
}

bool ExcelExportSettingsAuto(const UserManual& table, const UserManualRow& header,
                             const ExcelExportSettingsArgs& args, const ExportDocument& document,
                             const ExportReport& report) {
    const std::unique_ptr<CalcOffice> office = StartExportOffice(report);
    if (!office) return false;
    // Declared after the instance, so that it is closed (unsaved) before the instance ends, whatever happens.
    std::unique_ptr<CalcBook> book = OpenExportTarget(*office, args.template_, args.saveAs_, report);
    if (!book) return false;
    const bool ok = WriteSettingsAuto(table, header, args, *book, report);
    if (ok) book->Save();
    book->MarkSaved();
    book.reset();
    office->Quit();
    // Our instance has no window: the operator sees the result in the program the desktop opens it with.
    if (ok && args.openTarget_.value) document.OpenWithShell(args.saveAs_);
    return ok;
}

bool ExcelImportSettingsAuto(UserManual& table, const ExcelImportSettingsArgs& args, const ExportDocument& document,
                             const ExportReport& report, TableOrigin& origin) {
    // Refused before an instance starts: a FIFO is never handed to one, and no one waits for its start.
    CheckWorkbookFile(args.origin_);
    const std::unique_ptr<CalcOffice> office = StartExportOffice(report);
    if (!office) return false;
    const std::unique_ptr<CalcBook> book = office->OpenWorkbook(args.origin_);
    if (FindSheetByName(*book, settingsSheet) < 0)
        return report.Fail(L"The workbook has no sheet \"" + std::wstring(settingsSheet) + L"\"");
    NamedRangeRef range = GetNamedRange(*book, settingsImportName, false);
    if (!range.valid) return report.Fail(L"The workbook has no name \"" + std::wstring(settingsImportName) + L"\"");

    // The name is taken as the top-left corner of a table of the expected size.
    origin = {SheetNameOf(range), range.firstRow, range.firstCol};
    const int rows = std::min<int>(table.size(), lastSheetRow - (range.firstRow - 1));
    const int columns =
        table.empty() ? 0 : std::min<int>(table[0].size(), lastSheetColumn - (range.firstCol - 1));
    if (rows > 0 && columns > 0) {
        range.lastRow = range.firstRow + rows - 1;
        range.lastCol = range.firstCol + columns - 1;
        const VariantMatrix cells = book->Values(SheetOfRange(*book, range), range);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) table[i][j] = VariantToText(MatrixGet(cells, i, j));
    }
    book->MarkSaved();
    if (args.openTarget_.value) document.OpenWithShell(args.origin_);
    return true;
}

}  // namespace Dravenco

/*
 * Fills a workbook through the spreadsheet application. ExcelExportAuto starts an instance, opens
 * the target in it, reads the history once and hands it to the raw and quality writers, which
 * differ in their set of names and both end in WriteSeriesAuto. That function settles where the
 * block lies, empties and redirects the two names, and writes the series values last. The file is
 * saved after each sheet, and the book is closed before the instance quits.
 */
#include <algorithm>
#include <memory>

#include "views/ExcelExport.h"
#include "views/ExportHistory.h"
#include "views/ExportOffice.h"
#include "views/ExportSheetLayout.h"

namespace Dravenco {
namespace {

constexpr int firstPartColumn = 6;

}  // namespace

bool WriteSeriesAuto(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                     CalcBook& book, const SeriesSheetNames& names, const ExportReport& report) {
    int sheet = FindSheetByName(book, names.sheet);
    if (sheet < 0) sheet = book.AddSheet(names.sheet);
    SetCellValue(book, sheet, 1, 1, VariantFromText(ExportTitleText()));
    SetCellValue(book, sheet, descriptionRow, 1, VariantFromText(SeriesDescription(document, args)));
    const auto parts = SeriesDescriptionParts(document, args);
    for (size_t i = 0; i < parts.size(); ++i)
        SetCellValue(book, sheet, descriptionRow, firstPartColumn + int(i), VariantFromText(parts[i]));

    NamedRangeRef data = GetNamedRange(book, names.dataName, false);
    const bool dataDefined = data.valid;
    // The default range serves the raw and the quality sheet alike, so its sheet is filled in
    // here.
    if (!dataDefined) {
        data = defaultDataRange;
        data.sheet = names.sheet;
    }
    // Checked before anything is emptied, so that a misplaced name costs the template nothing.
    if (!DataBlockFits(data))
        return report.Fail(L"The name \"" + std::wstring(names.dataName) + L"\" (" + RangeRefText(data) +
                           L") leaves no room for the header row and the " + std::to_wstring(fixedSeriesColumns) +
                           L" fixed columns");
    // This second lookup is made for its last argument: it empties the old contents, which may
    // reach beyond the new extent.
    if (dataDefined) GetNamedRange(book, names.dataName, true);

    // Samples and columns beyond the sheet's edge are dropped. With data from row 4, three rows
    // lie above it, so lastSheetRow - 3 samples fit.
    const int rows = std::min<int>(series.times.size(), lastSheetRow - (data.firstRow - 1));
    const int columns =
        std::min<int>(series.values.size() + fixedSeriesColumns, lastSheetColumn - (data.firstCol - 1));
    // The range keeps at least one row: from row 4, 100 samples give last row 103, and no sample
    // gives 4 rather than 3, which would lie above the first row.
    data.lastRow = data.firstRow + std::max(rows, 1) - 1;
    data.lastCol = data.firstCol + columns - 1;
    NamedRangeRef header = data;
    header.firstRow = header.lastRow = data.firstRow - 1;

    RedirectName(book, names.dataName, data, dataDefined);
    // The old header range is emptied before any series value is written, since it may overlap the
    // new block.
    const bool headerDefined = GetNamedRange(book, names.headerName, true).valid;
    RedirectName(book, names.headerName, header, headerDefined);

    // A template's name may point to another sheet than the one that got the title, so the block
    // follows the range.
    const int target = SheetOfRange(book, data);
    book.PutValues(target, header.firstRow, header.firstCol, SeriesHeaderMatrix(series, columns));
    book.PutValues(target, data.firstRow, data.firstCol, SeriesDataMatrix(document, args, series, rows, columns));
    return true;
}

bool WriteRawAuto(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                  CalcBook& book, const ExportReport& report) {
    return WriteSeriesAuto(document, series, args, book, rawSheetNames, report);
}

bool WriteQualityAuto(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                      CalcBook& book, const ExportReport& report) {
    return WriteSeriesAuto(document, series, args, book, qualitySheetNames, report);
}

bool ExcelExportAuto(const ExportDocument& document, ExcelExportArgs args, bool showMessages) {
    // With neither sheet asked for, the answer is false before an office starts or the target is
    // touched, and nothing is reported.
    if (!args.raw_.value && !args.quality_.value) return false;
    const ExportReport report(document, showMessages, L"Error in ExcelExport()");
    const std::unique_ptr<CalcOffice> office = StartExportOffice(report);
    if (!office) return false;
    // Declared after the instance, so that it is closed (unsaved) before the instance ends, whatever happens.
    std::unique_ptr<CalcBook> book = OpenExportTarget(*office, args.template_, args.saveAs_, report);
    if (!book) return false;

    // Read once for both sheets; the quality data is derived from this series.
    const LogSeries series = LoadExportSeries(document, args);
    bool ok = true;
    if (args.raw_.value) {
        ok = WriteRawAuto(document, series, args, *book, report) && ok;
        book->Save();
    }
    if (args.quality_.value) {
        // The call stands left of && so that it runs even when the raw sheet failed, while that
        // failure still decides the result.
        ok = WriteQualityAuto(document, QualitySeries(document, args, series), args, *book, report) && ok;
        book->Save();
    }
    book->MarkSaved();
    book.reset();
    office->Quit();
    // Our instance has no window: the operator sees the result in the program the desktop opens it with.
    if (args.openTarget_.value) document.OpenWithShell(args.saveAs_);
    return ok;
}

}  // namespace Dravenco

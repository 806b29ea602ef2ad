/*
 * Writes the workbook with our own file kit, cell by cell and without an office. ExcelExportKit
 * prepares the target, new or copied from the template, loads the history once and passes it to
 * WriteSeriesKit for each sheet asked for, saving after each. Positions come from the layout
 * constants and not from names in the template. A failure of the kit arrives as XlsError and ends
 * the export with a report; other exceptions pass to the caller.
 */
#include <algorithm>
#include <optional>

#include "core/Utf8WStreamBuf.h"
#include "views/ExcelExport.h"
#include "views/ExportHistory.h"
#include "views/ExportSheetLayout.h"
#include "views/ExportTarget.h"

namespace Dravenco {
namespace {

const CellFormat serialDateFormat{false, L"YYYY-MM-DD hh:mm:ss"};
constexpr int serialDateColumn = 2;  // from 0 in the data matrix
// The rows above the first sample are taken off: with samples from row 4, lastSheetRow - 3 remain.
constexpr int sampleRowsKit = lastSheetRow - (firstDataRow - 1);

}  // namespace

bool WriteSeriesKit(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                    XlsBook& book, const std::wstring& sheetName) {
    int sheet = FindSheetByName(book, sheetName);
    if (sheet < 0) sheet = book.AddSheet(sheetName);
    book.PutCell(sheet, titleRow, 1, VariantFromText(ExportTitleText()));
    book.PutCell(sheet, descriptionRow, 1, VariantFromText(SeriesDescription(document, args)));

    // The cut is silent here; ExcelExportKit has already warned by the size of the full series.
    const int rows = std::min<int>(series.times.size(), sampleRowsKit);
    const int columns = std::min<int>(series.values.size() + fixedSeriesColumns, lastSheetColumn);
    const VariantMatrix header = SeriesHeaderMatrix(series, columns);
    for (int j = 0; j < columns; ++j) book.PutCell(sheet, headerRow, j + 1, MatrixGet(header, 0, j), headerFormat);
    const VariantMatrix data = SeriesDataMatrix(document, args, series, rows, columns);
    // The matrix counts from 0 and the sheet from 1: matrix column 2, the serial date, lands in
    // sheet column 3 and is the one given a date format.
    for (int k = 0; k < rows; ++k)
        for (int j = 0; j < columns; ++j)
            book.PutCell(sheet, firstDataRow + k, j + 1, MatrixGet(data, k, j),
                         j == serialDateColumn ? serialDateFormat : CellFormat{});
    return true;
}

bool WriteRawKit(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                 XlsBook& book) {
    return WriteSeriesKit(document, series, args, book, rawSheetNames.sheet);
}

bool WriteQualityKit(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                     XlsBook& book) {
    return WriteSeriesKit(document, series, args, book, qualitySheetNames.sheet);
}

bool ExcelExportKit(const ExportDocument& document, ExcelExportArgs args, bool showMessages) {
    // Answered before the target is cleared or copied over, so a request for no sheet leaves an
    // existing file alone.
    if (!args.raw_.value && !args.quality_.value) return false;
    const ExportReport report(document, showMessages, L"Error in ExcelExport()");
    try {
        std::optional<XlsBook> book;
        if (args.template_.empty()) {
            if (!ClearTarget(args.saveAs_)) return report.Fail(L"Impossible to access the destination");
            // The new book's sheet takes the name of the first series written; with both chosen it
            // is the raw one, and WriteSeriesKit adds the quality sheet later.
            book.emplace(args.raw_.value ? rawSheetNames.sheet : qualitySheetNames.sheet);
        } else {
            if (!CopyTemplate(args.template_, args.saveAs_)) return report.Fail(L"Impossible to copy the template");
            book.emplace(XlsBook::Load(args.saveAs_));
        }
        // Done before the history is read, so that a target that cannot be written ends the export
        // early. The later Save calls give no path.
        book->SaveAs(args.saveAs_);

        // The own writer reads a template's values only.
        if (!args.template_.empty())
            report.Warn(L"The template's formulas, dates, formats and names are not kept in " + args.saveAs_ +
                        L": only its values are (the export through the office keeps them)");
        const LogSeries series = LoadExportSeries(document, args);
        if (series.times.size() > size_t(sampleRowsKit))
            report.Warn(L"Only the first " + std::to_wstring(sampleRowsKit) + L" of " +
                        std::to_wstring(series.times.size()) + L" readings fit in a sheet of " + args.saveAs_);
        bool ok = true;
        if (args.raw_.value) {
            ok = WriteRawKit(document, series, args, *book) && ok;
            book->Save();
        }
        if (args.quality_.value) {
            // The extract is made from the full series, not from the rows that fitted in the raw
            // sheet.
            ok = WriteQualityKit(document, QualitySeries(document, args, series), args, *book) && ok;
            book->Save();
        }
        if (args.openTarget_.value) document.OpenWithShell(args.saveAs_);
        return ok;
    } catch (const XlsError& e) {
        // A template that is no workbook, or a target that cannot be written: the operator is told which.
        return report.Fail(Utf8ToWide(e.what()));
    }
}

}  // namespace Dravenco

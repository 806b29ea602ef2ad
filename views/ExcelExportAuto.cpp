#include <algorithm>
#include <memory>

#include "core/LogStreams.h"
#include "core/TimeStamps.h"
#include "platform/sheet/BadAutoWrap.h"
#include "platform/sheet/uno/CalcOffice.h"
#include "views/ExcelExport.h"
#include "views/ExportHistory.h"
#include "views/ExportTarget.h"

namespace Dravenco {
namespace {

constexpr int descriptionRow = 2, firstPartColumn = 6;
const NamedRangeRef defaultData{false, L"", 4, 1, 4, 1};

// Points the name at the range, defining it when it is new.
void Redirect(CalcBook& book, const std::wstring& name, const NamedRangeRef& range, bool defined) {
    if (defined) book.SetNameR1C1(name, RangeRefText(range));
    else book.AddNameR1C1(name, RangeRefText(range));
}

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
    if (!dataDefined) {
        data = defaultData;
        data.sheet = names.sheet;
    }
    // Checked before anything is emptied, so that a misplaced name costs the template nothing.
    if (!DataBlockFits(data))
        return report.Fail(L"The name \"" + std::wstring(names.dataName) + L"\" (" + RangeRefText(data) +
                           L") leaves no room for the header row and the " + std::to_wstring(fixedSeriesColumns) +
                           L" fixed columns");
    if (dataDefined) GetNamedRange(book, names.dataName, true);

    const int rows = std::min<int>(series.times.size(), lastSheetRow - (data.firstRow - 1));
    const int columns =
        std::min<int>(series.values.size() + fixedSeriesColumns, lastSheetColumn - (data.firstCol - 1));
    data.lastRow = data.firstRow + std::max(rows, 1) - 1;
    data.lastCol = data.firstCol + columns - 1;
    NamedRangeRef header = data;
    header.firstRow = header.lastRow = data.firstRow - 1;

    Redirect(book, names.dataName, data, dataDefined);
    const bool headerDefined = GetNamedRange(book, names.headerName, true).valid;
    Redirect(book, names.headerName, header, headerDefined);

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
    if (!args.raw_.value && !args.quality_.value) return false;
    const ExportReport report(document, showMessages, L"Error in ExcelExport()");
    if (!CalcOfficeInstalled()) return report.Fail(L"Impossible to get the CLSID from the automation server");
    std::unique_ptr<CalcOffice> office;
    try {
        office = std::make_unique<CalcOffice>();
    } catch (const BadAutoWrap& e) {
        LogError(LogTimeStamp() + L" - " + e.message_ + L"\n");
        return report.Fail(L"Excel is not registered properly");
    }
    // Declared after the instance, so that it is closed (unsaved) before the instance ends, whatever happens.
    std::unique_ptr<CalcBook> book;
    if (!args.template_.empty()) {
        if (!CopyTemplate(args.template_, args.saveAs_)) return report.Fail(L"Impossible to copy the template");
        book = office->OpenWorkbook(args.saveAs_);
    } else {
        if (!ClearTarget(args.saveAs_)) return report.Fail(L"Impossible to access the destination");
        book = office->AddWorkbook();
        book->SaveAs(args.saveAs_);
    }

    const LogSeries series = LoadExportSeries(document, args);
    bool ok = true;
    if (args.raw_.value) {
        ok = WriteRawAuto(document, series, args, *book, report) && ok;
        book->Save();
    }
    if (args.quality_.value) {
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

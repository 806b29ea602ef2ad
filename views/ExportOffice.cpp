/*
 * Starts the office instance and opens the target workbook in it, each step reporting why it gives
 * null so that the caller can simply stop.
 */
#include "views/ExportOffice.h"

#include "core/LogStreams.h"
#include "core/TimeStamps.h"
#include "platform/sheet/BadAutoWrap.h"
#include "views/ExportTarget.h"

namespace Dravenco {

std::unique_ptr<CalcOffice> StartExportOffice(const ExportReport& report) {
    if (!CalcOfficeInstalled()) {
        report.Fail(L"Impossible to get the CLSID from the automation server");
        return nullptr;
    }
    try {
        return std::make_unique<CalcOffice>();
    } catch (const BadAutoWrap& e) {
        // The exception's own text goes to the log, since the report carries a general message.
        LogError(LogTimeStamp() + L" - " + e.message_ + L"\n");
        report.Fail(L"Excel is not registered properly");
        return nullptr;
    }
}

std::unique_ptr<CalcBook> OpenExportTarget(CalcOffice& office, const std::wstring& templatePath,
                                           const std::wstring& target, const ExportReport& report) {
    if (!templatePath.empty()) {
        if (!CopyTemplate(templatePath, target)) {
            report.Fail(L"Impossible to copy the template");
            return nullptr;
        }
        return office.OpenWorkbook(target);
    }
    if (!ClearTarget(target)) {
        report.Fail(L"Impossible to access the destination");
        return nullptr;
    }
    auto book = office.AddWorkbook();
    // Saved at once, so that the new book has its file before the callers' later Save, which takes
    // no path.
    book->SaveAs(target);
    return book;
}

void RedirectName(CalcBook& book, const std::wstring& name, const NamedRangeRef& range, bool defined) {
    // The caller has already looked the name up; its answer decides between changing the name and
    // adding it.
    if (defined) book.SetNameR1C1(name, RangeRefText(range));
    else book.AddNameR1C1(name, RangeRefText(range));
}

}  // namespace Dravenco

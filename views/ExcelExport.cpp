/*
 * Guards the readings export: an unusable target is reported first, then useExcel_ picks the
 * office or the file kit, and an exception from either becomes a reported false instead of
 * reaching the caller.
 */
#include "views/ExcelExport.h"

#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/BadAutoWrap.h"
#include "views/ExportTarget.h"

namespace Dravenco {

bool ExcelExport(const ExportDocument& document, ExcelExportArgs args, bool showMessages) {
    const ExportReport report(document, showMessages, L"Error in ExcelExport()");
    // Refused before either way starts: neither removes a FIFO or copies a template over it.
    if (const std::wstring refusal = ExportTargetRefusal(args.saveAs_); !refusal.empty()) return report.Fail(refusal);
    try {
        return args.useExcel_.value ? ExcelExportAuto(document, std::move(args), showMessages)
                                    : ExcelExportKit(document, std::move(args), showMessages);
    } catch (const BadAutoWrap& e) {
        // message_ is passed on as it stands, whereas what() below is converted from UTF-8.
        return report.Fail(e.message_);
    } catch (const std::exception& e) {
        return report.FailUnforeseen(Utf8ToWide(e.what()));
    } catch (...) {
        return report.FailUnforeseen(L"unknown exception");
    }
}

}  // namespace Dravenco

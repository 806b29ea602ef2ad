#include "views/ExcelExport.h"

#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/BadAutoWrap.h"

namespace Dravenco {

bool ExcelExport(const ExportDocument& document, ExcelExportArgs args, bool showMessages) {
    const ExportReport report(document, showMessages, L"Error in ExcelExport()");
    try {
        return args.useExcel_.value ? ExcelExportAuto(document, std::move(args), showMessages)
                                    : ExcelExportKit(document, std::move(args), showMessages);
    } catch (const BadAutoWrap& e) {
        return report.Fail(e.message_);
    } catch (const std::exception& e) {
        return report.FailUnforeseen(Utf8ToWide(e.what()));
    } catch (...) {
        return report.FailUnforeseen(L"unknown exception");
    }
}

}  // namespace Dravenco

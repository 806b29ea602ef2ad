/*
 * Runs the readings export on the document through a wrapper that tells afterwards whether
 * something was shown, and turns the outcome into no value, an empty reason or a text.
 */
#include "app/DocDataExport.h"

#include "views/DocumentForExport.h"
#include "views/ExcelExport.h"
#include "views/NotingExportDocument.h"

namespace Dravenco {

std::optional<std::wstring> RunDataExport(DviDocIStd& document, const ExcelExportArgs& args) {
    const DocumentForExport open(document);
    const NotingExportDocument exportDocument(open);
    if (ExcelExport(exportDocument, args, true)) return std::nullopt;
    if (exportDocument.Shown()) return std::wstring();
    return L"The export failed; the error log holds the reason.";
}

}  // namespace Dravenco

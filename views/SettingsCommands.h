#pragma once
// The settings export and import of one instrument as its window's buttons
// and scripts run them: the dialog, then, once it is accepted, the
// spreadsheet work under the wait cursor, the information sound on success
// and a message box on failure. Nothing is thrown of their own.
#include <functional>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "views/ExportDocument.h"
#include "views/SettingsArgs.h"

namespace Dravenco {

class Node;
class MBNd;

void ExportSettings(const ExportDocument& doc, Node& n, int add, const InstrPars& pars, const InstrParValues& vals);
void ExportSettings(const ExportDocument& doc, MBNd& n, int add, int sad, const InsMBPars& pars,
                    const InsMBParValues& vals);
// True when `vals` was filled from a workbook; unchanged otherwise.
bool ImportSettings(const ExportDocument& doc, Node& n, int add, const InstrPars& pars, InstrParValues& vals);
bool ImportSettings(const ExportDocument& doc, MBNd& n, int add, int sad, const InsMBPars& pars,
                    InsMBParValues& vals);

// The feedback around any dialog and worker; the entry points above pass the real ones.
bool RunSettingsExport(const std::function<ExcelExportSettingsArgs()>& dialog,
                       const std::function<bool(const ExcelExportSettingsArgs&)>& worker);
bool RunSettingsImport(const std::function<ExcelImportSettingsArgs()>& dialog,
                       const std::function<bool(const ExcelImportSettingsArgs&)>& worker);

}  // namespace Dravenco

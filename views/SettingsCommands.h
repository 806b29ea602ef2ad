#pragma once
// The settings export and import of one instrument as its window's buttons
// and scripts run them: the dialog, then, once it is accepted, the
// spreadsheet work under the wait cursor, the information sound on success
// and, on a failure the work did not tell the operator of itself, a message
// box saying so. Nothing is thrown of their own.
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

// The feedback around any dialog and worker; the entry points above pass the
// real ones. The worker shows its messages through the document it is given.
using SettingsExportWorker = std::function<bool(const ExportDocument&, const ExcelExportSettingsArgs&)>;
using SettingsImportWorker = std::function<bool(const ExportDocument&, const ExcelImportSettingsArgs&)>;
bool RunSettingsExport(const ExportDocument& document, const std::function<ExcelExportSettingsArgs()>& dialog,
                       const SettingsExportWorker& worker);
bool RunSettingsImport(const ExportDocument& document, const std::function<ExcelImportSettingsArgs()>& dialog,
                       const SettingsImportWorker& worker);

}  // namespace Dravenco

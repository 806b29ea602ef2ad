/*
 * Fills a table of callbacks with the program's dialogs and hands it to the scripting layer, so
 * that scripts reach the windows through the table alone. The settings callbacks wrap the script's
 * document with DocumentForExport before passing it on; the file pickers need no document.
 */
#include "app/ScriptDialogs.h"

#include <utility>

#include "document/DviDocIStd.h"
#include "editors/GlobalOptions.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "scripting/ScriptWindows.h"
#include "views/DocumentForExport.h"
#include "views/SettingsCommands.h"
#include "views/SettingsPickers.h"

namespace Dravenco {

void InstallScriptDialogs() {
    Python::ScriptWindows windows;
    windows.editGlobal_ = RunInstrEditGlobal;
    windows.exportSettings_ = [](DviDocIStd& document, Node& node, int add, const InstrPars& pars,
                                 const InstrParValues& values) {
        ExportSettings(DocumentForExport(document), node, add, pars, values);
    };
    windows.exportSetModbus_ = [](DviDocIStd& document, MBNd& node, int add, int sad, const InsMBPars& pars,
                                  const InsMBParValues& values) {
        ExportSettings(DocumentForExport(document), node, add, sad, pars, values);
    };
    // Unlike the exports, the imports take values by non-const reference, so they can change the
    // caller's values, and they return the dialog's result.
    windows.importSettings_ = [](DviDocIStd& document, Node& node, int add, const InstrPars& pars,
                                 InstrParValues& values) {
        return ImportSettings(DocumentForExport(document), node, add, pars, values);
    };
    windows.importSetModbus_ = [](DviDocIStd& document, MBNd& node, int add, int sad, const InsMBPars& pars,
                                  InsMBParValues& values) {
        return ImportSettings(DocumentForExport(document), node, add, sad, pars, values);
    };
    // The picker is called with two arguments here and with three for Modbus, so each field gets a
    // lambda that fixes its call.
    windows.pickExport_ = [](const Node& node, int add) { return PickFileNameForExcelExport(node, add); };
    windows.pickExportModbus_ = [](const MBNd& node, int add, int sad) { return PickFileNameForExcelExport(node, add, sad); };
    windows.pickImport_ = PickFileNameForExcelImport;
    windows.pickTemplate_ = PickFileNameForExcelTemplate;
    Python::SetScriptWindows(std::move(windows));
}

}  // namespace Dravenco

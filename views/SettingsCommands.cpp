/*
 * Runs a settings export or import from the dialog to the final message. The ExportSettings and
 * ImportSettings overloads hand a dialog and a worker to RunSettingsExport or RunSettingsImport,
 * which ask for the request and pass it to RunAccepted. That function holds the steps both
 * directions share; the tokens and the file name are what tells them apart. The worker gets a
 * wrapped document, through which RunAccepted learns whether a failure was already shown.
 */
#include "views/SettingsCommands.h"

#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/UserPrompts.h"
#include "views/NotingExportDocument.h"
#include "views/SettingsDialogs.h"
#include "views/SettingsSheet.h"

namespace Dravenco {
namespace {

// A failure the worker told the operator of is not told again; one it only
// logged is said to have happened, with where its reason is.
template <class Args, class Worker>
bool RunAccepted(const ExportDocument& document, const Args& args, const Worker& worker, const wchar_t* failedToken,
                 const std::wstring& doneToken, const std::wstring& file) {
    // A request that was not accepted ends here without a message; the caller gets the same false
    // as for a failed run.
    if (!args.accepted_.value) return false;
    // The worker must show its messages through this wrapper and not through document itself, or a
    // failure would be told twice.
    const NotingExportDocument noting(document);
    bool ok = false;
    {
        // The inner block ends the wait cursor before a message box opens.
        const WaitCursor wait;
        ok = worker(noting, args);
    }
    if (ok) {
        Prompts().Beep(BeepKind::asterisk);
        Prompts().MessageBox(Translate(doneToken, {file}));
    } else if (!noting.Shown()) Prompts().MessageBox(Translate(failedToken), L"", BoxIcon::stop);
    return ok;
}

}  // namespace

bool RunSettingsExport(const ExportDocument& document, const std::function<ExcelExportSettingsArgs()>& dialog,
                       const SettingsExportWorker& worker) {
    const ExcelExportSettingsArgs args = dialog();
    return RunAccepted(document, args, worker, L"CTW_Settings_export_failed", CTW_Settings_exported, args.saveAs_);
}

bool RunSettingsImport(const ExportDocument& document, const std::function<ExcelImportSettingsArgs()>& dialog,
                       const SettingsImportWorker& worker) {
    const ExcelImportSettingsArgs args = dialog();
    return RunAccepted(document, args, worker, L"CTW_Settings_import_failed", CTW_Settings_imported, args.origin_);
}

void ExportSettings(const ExportDocument& doc, Node& n, int add, const InstrPars& pars, const InstrParValues& vals) {
    // Both lambdas capture by reference, which holds because the dialog and the worker have run by
    // the time this call returns.
    RunSettingsExport(doc, [&] { return PickExportSettings(doc, add); },
                      [&](const ExportDocument& shown, const ExcelExportSettingsArgs& args) {
                          return ExcelExportSettings(shown, n, pars, vals, args, true);
                      });
}

void ExportSettings(const ExportDocument& doc, MBNd& n, int add, int sad, const InsMBPars& pars,
                    const InsMBParValues& vals) {
    RunSettingsExport(doc, [&] { return PickExportSetModbus(doc, add, sad); },
                      [&](const ExportDocument& shown, const ExcelExportSettingsArgs& args) {
                          return ExcelExportSetModbus(shown, n, pars, vals, args, true);
                      });
}

bool ImportSettings(const ExportDocument& doc, Node& n, int, const InstrPars& pars, InstrParValues& vals) {
    // The address stays unnamed because the import dialog asks for no instrument. vals is captured
    // by reference, so the worker writes to the caller's values.
    return RunSettingsImport(doc, AskSettingImport,
                             [&](const ExportDocument& shown, const ExcelImportSettingsArgs& args) {
                                 return ExcelImportSettings(shown, n, pars, vals, args, true);
                             });
}

bool ImportSettings(const ExportDocument& doc, MBNd& n, int, int, const InsMBPars& pars, InsMBParValues& vals) {
    return RunSettingsImport(doc, AskSettingImport,
                             [&](const ExportDocument& shown, const ExcelImportSettingsArgs& args) {
                                 return ExcelImportSetModbus(shown, n, pars, vals, args, true);
                             });
}

}  // namespace Dravenco

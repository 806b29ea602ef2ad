#include "views/SettingsCommands.h"

#include "core/UserPrompts.h"
#include "views/SettingsDialogs.h"
#include "views/SettingsSheet.h"

namespace Dravenco {
namespace {

template <class Args, class Worker>
bool RunAccepted(const Args& args, const Worker& worker) {
    if (!args.accepted_.value) return false;
    bool ok = false;
    {
        const WaitCursor wait;
        ok = worker(args);
    }
    // The worker has shown its reason already; the box only closes the operation.
    if (ok) Prompts().Beep(BeepKind::asterisk);
    else Prompts().MessageBox(L"");
    return ok;
}

}  // namespace

bool RunSettingsExport(const std::function<ExcelExportSettingsArgs()>& dialog,
                       const std::function<bool(const ExcelExportSettingsArgs&)>& worker) {
    return RunAccepted(dialog(), worker);
}

bool RunSettingsImport(const std::function<ExcelImportSettingsArgs()>& dialog,
                       const std::function<bool(const ExcelImportSettingsArgs&)>& worker) {
    return RunAccepted(dialog(), worker);
}

void ExportSettings(const ExportDocument& doc, Node& n, int add, const InstrPars& pars, const InstrParValues& vals) {
    RunSettingsExport([&] { return PickExportSettings(doc, add); },
                      [&](const ExcelExportSettingsArgs& args) {
                          return ExcelExportSettings(doc, n, pars, vals, args, true);
                      });
}

void ExportSettings(const ExportDocument& doc, MBNd& n, int add, int sad, const InsMBPars& pars,
                    const InsMBParValues& vals) {
    RunSettingsExport([&] { return PickExportSetModbus(doc, add, sad); },
                      [&](const ExcelExportSettingsArgs& args) {
                          return ExcelExportSetModbus(doc, n, pars, vals, args, true);
                      });
}

bool ImportSettings(const ExportDocument& doc, Node& n, int, const InstrPars& pars, InstrParValues& vals) {
    return RunSettingsImport(AskSettingImport, [&](const ExcelImportSettingsArgs& args) {
        return ExcelImportSettings(doc, n, pars, vals, args, true);
    });
}

bool ImportSettings(const ExportDocument& doc, MBNd& n, int, int, const InsMBPars& pars, InsMBParValues& vals) {
    return RunSettingsImport(AskSettingImport, [&](const ExcelImportSettingsArgs& args) {
        return ExcelImportSetModbus(doc, n, pars, vals, args, true);
    });
}

}  // namespace Dravenco

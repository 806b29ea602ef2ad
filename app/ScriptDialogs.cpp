#include "app/ScriptDialogs.h"

#include <utility>

#include "app/ShellFiles.h"
#include "core/UserPrompts.h"
#include "document/DocDisplayOptions.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "editors/GlobalOptions.h"
#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "scripting/ScriptWindows.h"
#include "views/ExportDocument.h"
#include "views/OptionRows.h"
#include "views/SettingsCommands.h"
#include "views/SettingsPickers.h"

namespace Dravenco {
namespace {

// The open document as the spreadsheet exports see it.
class OpenExportDocument final : public ExportDocument {
public:
    explicit OpenExportDocument(DviDocIStd& document) : document_(document) {}

    std::wstring DocFolder() const override { return Dravenco::DocFolder(document_); }
    std::wstring DocDateText(time_t time) const override {
        return DateText(time, document_.RDviDocF().GetPIGph().gO.dteFmt_.Ref().text);
    }
    const InstrNet& Network() const override { return document_.PINOC()->PIN(); }
    void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const override {
        Prompts().MessageBox(text, caption, flags == errorBoxFlags ? BoxIcon::stop : BoxIcon::none);
    }
    bool OpenWithShell(const std::wstring& path) const override { return Dravenco::OpenWithShell(path); }

private:
    DviDocIStd& document_;
};

}  // namespace

void InstallScriptDialogs() {
    Python::ScriptWindows windows;
    windows.editGlobal_ = RunInstrEditGlobal;
    windows.exportSettings_ = [](DviDocIStd& document, Node& node, int add, const InstrPars& pars,
                                 const InstrParValues& values) {
        ExportSettings(OpenExportDocument(document), node, add, pars, values);
    };
    windows.exportSetModbus_ = [](DviDocIStd& document, MBNd& node, int add, int sad, const InsMBPars& pars,
                                  const InsMBParValues& values) {
        ExportSettings(OpenExportDocument(document), node, add, sad, pars, values);
    };
    windows.importSettings_ = [](DviDocIStd& document, Node& node, int add, const InstrPars& pars,
                                 InstrParValues& values) {
        return ImportSettings(OpenExportDocument(document), node, add, pars, values);
    };
    windows.importSetModbus_ = [](DviDocIStd& document, MBNd& node, int add, int sad, const InsMBPars& pars,
                                  InsMBParValues& values) {
        return ImportSettings(OpenExportDocument(document), node, add, sad, pars, values);
    };
    windows.pickExport_ = [](const Node& node, int add) { return PickFileNameForExcelExport(node, add); };
    windows.pickExportModbus_ = [](const MBNd& node, int add, int sad) { return PickFileNameForExcelExport(node, add, sad); };
    windows.pickImport_ = PickFileNameForExcelImport;
    windows.pickTemplate_ = PickFileNameForExcelTemplate;
    Python::SetScriptWindows(std::move(windows));
}

}  // namespace Dravenco

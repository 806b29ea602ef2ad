/*
 * Builds the table of window functions that the document's commands call, and hands out one shared
 * instance that can be changed. Functions whose signature already fits are assigned as they are.
 * The others are wrapped in lambdas that adapt the arguments: a network becomes the plain network
 * plus its lock, a document becomes its shell, and a wide string becomes the window library's
 * string. Because callers get a reference, an entry replaced in the table stays replaced for later
 * commands until it is put back.
 */
#include "app/DocCommandUi.h"

#include <wx/app.h>

#include "app/DlgLanguage.h"
#include "app/DocDataExport.h"
#include "app/DocTemplates.h"
#include "app/DviDoc.h"
#include "app/GraphViews.h"
#include "app/MainFrame.h"
#include "core/Dictionary.h"
#include "core/UserPrompts.h"
#include "document/AppHelp.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "editors/FromToPick.h"
#include "editors/GlobalOptions.h"
#include "editors/InputDlg.h"
#include "editors/InstrEdit.h"
#include "editors/Pickers.h"
#include "network/AlarmScript.h"
#include "network/InstrNetOpt.h"
#include "scripting/EventHooks.h"
#include "ui/StringClass.h"
#include "views/DataExportDialog.h"

namespace Dravenco {
namespace {

// The cast is to a reference, so a document whose shell is not a DviDoc ends in std::bad_cast and
// not in a null pointer.
DviDoc& ShellOf(DviDocIStd& document) { return dynamic_cast<DviDoc&>(document.RDviDocF().RDviDoc()); }

wxDocTemplate* TemplateOf(DocViewKind kind) {
    switch (kind) {
        case DocViewKind::options: return TheTemplates().pTplOpt_;
        case DocViewKind::status: return TheTemplates().pTplSts_;
        // serialLog has no case of its own and is served here, as would be a kind added to the
        // enum later.
        default: return TheTemplates().pTplSer_;
    }
}

const std::wstring& T(const wchar_t* token) { return Translate(token); }

DocCommandUi ProgramUi() {
    DocCommandUi ui;
    ui.redrawMenu = RedrawMenu;
    ui.showStatus = [](const std::wstring& text) {
        MainFrame* frame = TheMainFrame();
        if (!frame || !frame->GetStatusBar()) return;
        // Empty text stands for the idle message, so a caller ends its own message by passing L""
        // and need not know the usual text.
        frame->SetStatusText(WStrToCString(text.empty() ? T(L"CTW_STB_READY") : text), 0);
        // Painted before the window thread waits: only drawing, no input.
        wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI);
    };
    ui.pickInstrument = PickInstrument;
    ui.pickInstrType = PickInstrType;
    ui.editInstrAt = [](InstrNetOpt& net, int add, bool supervisor, bool timeAsDHMS, bool useGrid) {
        return EditInstrAt(net.NCPIN(), net.NetLock(), add, supervisor, timeAsDHMS, useGrid);
    };
    ui.editInsMBAt = [](InstrNetOpt& net, int add, int sad, bool supervisor, bool timeAsDHMS, bool useGrid) {
        return EditInsMBAt(net.NCPIN(), net.NetLock(), add, sad, supervisor, timeAsDHMS, useGrid);
    };
    ui.editGlobalOptions = EditGlobalOptions;
    ui.openView = [](DviDocIStd& document, DocViewKind kind) { OpenView(TemplateOf(kind), ShellOf(document)); };
    ui.pickFromTo = PickFromTo;
    ui.newGraphic = [](const InstrPickResult& pick, DviDocIStd& document, time_t from, time_t to, bool periodic) {
        // pick.sad is passed on only for a sub-instrument; for a node the address alone names the
        // graph's source.
        if (pick.sub)
            NewGraphicMB(pick.add, pick.sad, document, from, to, periodic, false);
        else
            NewGraphicNd(pick.add, document, from, to, periodic, false);
    };
    ui.pickDataExport = PickDataExport;
    ui.runDataExport = RunDataExport;
    ui.showPyGUI = [](DviDocIStd& document) { Python::OnShowPyGUI({&document, DocFolder(document)}); };
    ui.askFloat = [](float value, float byDefault, float* out, const std::wstring& label) {
        return AskFloat(value, byDefault, out, label, label, T(L"CTW_OK"), T(L"CTW_Cancel"), T(L"CTW_Default"));
    };
    ui.askInt = [](int value, int byDefault, int* out, const std::wstring& label) {
        return AskInt(value, byDefault, out, label, label, T(L"CTW_OK"), T(L"CTW_Cancel"), T(L"CTW_Default"));
    };
    ui.askCString = [](const std::wstring& value, const std::wstring& byDefault, std::wstring* out,
                       const std::wstring& label) {
        // The box writes to a wxString, so its result is converted first. value may be the same
        // string as *out, as in the date format command: *out is assigned only after value was
        // last read.
        wxString typed;
        if (!AskCString(WStrToCString(value), WStrToCString(byDefault), &typed, label, label, T(L"CTW_OK"),
                        T(L"CTW_Cancel"), T(L"CTW_Default")))
            return false;
        *out = CStringToWStr(typed);
        return true;
    };
    ui.askWString = [](const std::wstring& value, const std::wstring& byDefault, std::wstring* out,
                       const std::wstring& label) {
        return AskWString(value, byDefault, out, label, label, T(L"CTW_OK"), T(L"CTW_Cancel"), T(L"CTW_Default"));
    };
    ui.askLanguage = AskLanguage;
    ui.instrumentUserManual = InstrumentUserManual;
    ui.kaltanoMonitorHelp = KaltanoMonitorHelp;
    ui.pythonAPIHelp = PythonAPIHelp;
    ui.editTheAlarm = [](DviDocIStd& document) { EditTheAlarm(&document); };
    ui.testTheAlarm = [](DviDocIStd& document) {
        // Without an alarm script the test is not started; the message has the translated name of
        // the editing command inserted into it.
        if (!HasAlarmScript(&document)) {
            Prompts().MessageBox(Translate(L"CTW_No_alarm_program", {Translate(L"CTW_ID_EDIT_MODIFY_THE_ALARM_PROGR")}));
            return;
        }
        TestTheAlarm(&document);
    };
    return ui;
}

}  // namespace

DocCommandUi& InstalledDocCommandUi() {
    // ProgramUi runs once, at the first call, and creates only function objects; no window is
    // opened by it.
    static DocCommandUi ui = ProgramUi();
    return ui;
}

}  // namespace Dravenco

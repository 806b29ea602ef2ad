/*
 * Asks in a modal dialog which instrument's data to export, for which time span and into which
 * file. PickDataExport runs the dialog, copies its args out and judges them with
 * DataExportRefusal, which needs no window. Inside, OnCmdMsg carries each choice from the combo
 * boxes into args, and the chosen instrument decides the list of sub instruments. The combo texts
 * are kept beside the addresses because DoDataExchange works with the texts, so both have to
 * change together. Address 0 means that nothing is chosen.
 */
#include "views/DataExportDialog.h"

#include <map>
#include <stdexcept>

#include <wx/combobox.h>

#include "core/Clock.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/UserPrompts.h"
#include "editors/templates/InterfWin.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "ui/DlgControls.h"
#include "views/ExportDialogItems.h"
#include "views/TransferDialogSteps.h"
#include "views/SettingsPickers.h"

namespace Dravenco {
namespace {

using namespace ExportDialogItems;

constexpr time_t week = 604800;
// Lacks WS_VISIBLE, like the style of the sub instrument's combo box: both start hidden until
// RefillSubInstruments shows them.
constexpr uint32_t hiddenLabel = WS_CHILD;

VUC DataExportTemplate() {
    return InterfWin(
               {Container(L"Export Data", 400, 250),
                Item(idPickAlsoSub, CLS_BUTTON, checkBox, L"Pick also a sub instrument", 9, 13, 129, 10),
                Item(idInstrLabel, CLS_STATIC, label, L"Pick an instrument", 9, 29, 129, 10),
                Item(idInstrCombo, CLS_COMBOBOX, dropDownList, L"", 9, 39, 129, 61),
                Item(idSubLabel, CLS_STATIC, hiddenLabel, L"Pick a sub instrument", 9, 55, 129, 10),
                Item(idSubCombo, CLS_COMBOBOX, dropDownList & ~WS_VISIBLE, L"", 9, 65, 129, 61),
                Item(idFromTo, CLS_STATIC, label, L"From ... to ...", 9, 87, 191, 10),
                Item(idFromLabel, CLS_STATIC, label, L"From", 9, 100, 47, 10),
                Item(idToLabel, CLS_STATIC, label, L"To", 9, 113, 47, 10),
                Item(idFrom, CLS_EDIT, edit, L"", 56, 99, 82, 12),
                Item(idTo, CLS_EDIT, edit, L"", 56, 112, 82, 12),
                Item(idDataTemplateLabel, CLS_STATIC, label, L"Template", 9, 126, 129, 10),
                Item(idDataTemplate, CLS_EDIT, multiLineEdit, L"", 9, 139, 340, 24),
                Item(idDataTemplateBrowse, CLS_BUTTON, button, L"Browse", 350, 139, 37, 14),
                Item(idDataSaveAsLabel, CLS_STATIC, label, L"Save as", 9, 166, 129, 10),
                Item(idDataSaveAs, CLS_EDIT, multiLineEdit, L"", 9, 179, 340, 24),
                Item(idDataSaveAsBrowse, CLS_BUTTON, button, L"Browse", 350, 179, 37, 14),
                Item(idExportRaw, CLS_BUTTON, checkBox, L"Export raw data", 200, 74, 150, 10),
                Item(idExportQuality, CLS_BUTTON, checkBox, L"Export quality", 200, 87, 150, 10),
                Item(idDataUseExcel, CLS_BUTTON, checkBox, L"Use Excel to export", 200, 100, 150, 10),
                Item(idDataOpenTarget, CLS_BUTTON, checkBox, L"Open target after export", 200, 113, 150, 10),
                Item(IDOK, CLS_BUTTON, defaultButton, L"OK", 9, 226, 37, 14),
                Item(IDCANCEL, CLS_BUTTON, button, L"Cancel", 56, 226, 37, 14)})
        .WinTemplate();
}

// The entry chosen in the combo box: its text and the list's address for it (0 when none).
void TakeChoice(const wxItemContainer& combo, const NetMapType& list, std::wstring& text, int& address) {
    const int selection = combo.GetSelection();
    if (selection == wxNOT_FOUND) {
        text.clear();
        address = 0;
        return;
    }
    text = combo.GetString(selection).ToStdWstring();
    // The combo box holds texts only, so the address comes from the list it was filled from; the
    // caller must pass that same list.
    const auto entry = list.find(text);
    address = entry == list.end() ? 0 : entry->second;
}

}  // namespace

ExcelExportArgs DataExportDefaults(time_t now) {
    ExcelExportArgs args;
    args.to_ = int32_t(now);
    // Starts a week back but never before 0: a `now` of 700000 gives 95200, one of 600000 gives 0.
    args.from_ = now > week ? int32_t(now - week) : 0;
    return args;
}

// The first rule that fails supplies the message, and an empty text means the choice is complete.
// The order matters to the user: a missing instrument is reported before a missing target file.
std::wstring DataExportRefusal(const ExcelExportArgs& args) {
    if (args.add_.value == 0) return OwnText(CTW_Export_no_instrument);
    if (args.withSub_.value && args.sad_.value == 0) return OwnText(CTW_Export_no_sub_instrument);
    if (!args.raw_.value && !args.quality_.value) return OwnText(CTW_Export_nothing_chosen);
    // Refused even when raw data is ticked as well, so a sub instrument goes with raw data alone.
    if (args.quality_.value && args.withSub_.value) return OwnText(CTW_Export_no_quality_of_sub);
    if (args.saveAs_.empty()) return OwnText(CTW_Export_no_target);
    if (SameFile(args.saveAs_, args.template_)) return OwnText(CTW_Export_target_is_template);
    return L"";
}

bool DataExportAccepted(bool endedWithOk, const ExcelExportArgs& args) {
    // Cancel is never accepted, however complete the args are.
    return endedWithOk && DataExportRefusal(args).empty();
}

void FillInstrCombo(wxItemContainer& combo, const NetMapType& list) {
    // Turns the list round so that the combo box is sorted by address, not by text: "B" at 3 comes
    // before "A" at 7. Where two texts share an address, the one met last stays.
    std::map<int, std::wstring> byAddress;
    for (const auto& [text, address] : list) byAddress[address] = text;
    for (const auto& [address, text] : byAddress) combo.Append(text);
}

// The instrument list is read once, here; the sub-instrument list is read afresh at each refill.
DataExport::DataExport(const InstrNet& network)
    : TemplateDialog(DataExportTemplate()),
      args(DataExportDefaults(Now())),
      network_(network),
      instruments_(NetMapList(network, nmlExisting, false)) {}

wxItemContainer& DataExport::Combo(int id) const {
    // The cast gives null both for a missing control and for one that is not a list; either way
    // the exception names the id.
    auto* combo = dynamic_cast<wxItemContainer*>(DlgItem(GetWindow(), id));
    if (!combo) throw std::logic_error("Export Data: control " + std::to_string(id) + " is no list");
    return *combo;
}

void DataExport::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    ShowDictionaryTexts(*this, L"CTW_ID_EXP_DATA_CAPTION",
                        {{idPickAlsoSub, L"CTW_ID_PICK_ALSO_SUB_INSTRUMENT"},
                         {idInstrLabel, L"CTW_ID_PLEASE_SEL_AN_INSTR"},
                         {idSubLabel, L"CTW_ID_PLEASE_SEL_A_SUB_INSTR"},
                         {idFromTo, L"CTW_ID_FROM_TO"},
                         {idFromLabel, L"CTW_ID_FROM"},
                         {idToLabel, L"CTW_ID_TO"},
                         {idDataTemplateLabel, L"CTW_ID_TEMPLATE"},
                         {idDataTemplateBrowse, L"CTW_Browse"},
                         {idDataSaveAsLabel, L"CTW_ID_SAVE_AS"},
                         {idDataSaveAsBrowse, L"CTW_Browse"},
                         {idExportRaw, L"CTW_IDC_EXP_RAW"},
                         {idExportQuality, L"CTW_IDC_EXP_QUALITY"},
                         {idDataUseExcel, L"CTW_IDC_USE_EXCEL"},
                         {idDataOpenTarget, L"CTW_IDC_OPEN_TARGET"},
                         {IDOK, L"CTW_OK"},
                         {IDCANCEL, L"CTW_Cancel"}});
    FillInstrCombo(Combo(idInstrCombo), instruments_);
    // Opens with no instrument chosen, which also empties and hides the sub-instrument box.
    ResetInstrument();
}

void DataExport::DoDataExchange(DataExchange& dx) {
    DDX_CBStringW(dx, idInstrCombo, instrText_);
    DDX_CBStringW(dx, idSubCombo, subText_);
    // The args hold 32-bit times while the exchange works on time_t, so copies go through it and
    // back, whichever way the data flows.
    time_t from = args.from_, to = args.to_;
    DDX_TimeT(dx, idFrom, from);
    DDX_TimeT(dx, idTo, to);
    args.from_ = int32_t(from);
    args.to_ = int32_t(to);
    DDX_CheckBool(dx, idExportRaw, args.raw_.value);
    DDX_CheckBool(dx, idExportQuality, args.quality_.value);
    ExchangeExportTarget(dx, {idDataUseExcel, idDataOpenTarget, idDataTemplate, idDataSaveAs}, args);
}

bool DataExport::OnCmdMsg(unsigned id, int code, void* extra) {
    if (id == idPickAlsoSub && code == BN_CLICKED) {
        // Read straight from the control, because DoDataExchange does not carry this check box.
        args.withSub_ = ButtonGetCheck(GetWindow(), idPickAlsoSub);
        // Ticking or unticking drops the instrument already chosen, so the user picks it again.
        ResetInstrument();
        UpdateData(false);
        return true;
    }
    if (id == idInstrCombo && (code == CBN_SELENDOK || code == CBN_KILLFOCUS)) {
        // Has to come before the refill, which reads the new address from args.
        TakeInstrument();
        RefillSubInstruments();
        // The controls are rewritten from the members only when the box loses the focus, not at
        // the selection itself.
        if (code == CBN_KILLFOCUS) UpdateData(false);
        return true;
    }
    if (id == idSubCombo && (code == CBN_SELENDOK || code == CBN_KILLFOCUS)) {
        TakeSubInstrument();
        if (code == CBN_KILLFOCUS) UpdateData(false);
        return true;
    }
    if (id == idDataTemplateBrowse && code == BN_CLICKED) {
        Browse(*this, [this] { args.template_ = PickFileNameForExcelTemplate(); });
        return true;
    }
    if (id == idDataSaveAsBrowse && code == BN_CLICKED) {
        Browse(*this, [this] { BrowseTarget(); });
        return true;
    }
    return TemplateDialog::OnCmdMsg(id, code, extra);
}

void DataExport::TakeInstrument() { TakeChoice(Combo(idInstrCombo), instruments_, instrText_, args.add_.value); }

void DataExport::TakeSubInstrument() { TakeChoice(Combo(idSubCombo), subInstruments_, subText_, args.sad_.value); }

void DataExport::ResetInstrument() {
    args.add_ = 0;
    instrText_.clear();
    Combo(idInstrCombo).SetSelection(wxNOT_FOUND);
    RefillSubInstruments();
}

void DataExport::RefillSubInstruments() {
    wxItemContainer& combo = Combo(idSubCombo);
    combo.Clear();
    // Needs both the tick and an instrument; otherwise the list is empty and the box and its label
    // are hidden.
    const bool shown = args.withSub_.value && args.add_.value != 0;
    subInstruments_ = shown ? NetMapListSub(network_, nmlExisting, args.add_.value, false) : NetMapType{};
    FillInstrCombo(combo, subInstruments_);
    EditSetVisible(GetWindow(), idSubCombo, shown);
    EditSetVisible(GetWindow(), idSubLabel, shown);
    // The old address belonged to the list just replaced, so the sub instrument has to be chosen
    // anew.
    args.sad_ = 0;
    subText_.clear();
}

void DataExport::BrowseTarget() {
    const int add = args.add_.value, sad = args.sad_.value;
    try {
        // A file name is asked for only once the choice is complete. With the box ticked but no
        // sub instrument chosen, neither branch runs and the path stays as it was.
        if (args.withSub_.value && add != 0 && sad != 0)
            args.saveAs_ = PickFileNameForExcelExport(GetPresent(network_, add, sad), add, sad);
        else if (!args.withSub_.value && add != 0)
            args.saveAs_ = PickFileNameForExcelExport(network_.GetPresent(add), add);
    } catch (const std::runtime_error&) {
        // Cancelled: the box keeps its path.
    }
}

ExcelExportArgs PickDataExport(const InstrNet& network) {
    DataExport dialog(network);
    const bool ok = dialog.DoModal() == IDOK;
    // Taken by copy, since the dialog goes away on return. The args come back even when refused or
    // cancelled, so the caller has to look at accepted_.
    ExcelExportArgs result = dialog.args;
    result.accepted_ = DataExportAccepted(ok, result);
    // Only an OK with an incomplete choice gets a message; Cancel ends silently.
    if (ok && !result.accepted_.value) Prompts().MessageBox(DataExportRefusal(result));
    return result;
}

}  // namespace Dravenco

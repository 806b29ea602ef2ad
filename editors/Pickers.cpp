/*
 * Runs small modal dialogs and turns what was picked into a value the caller can use. The lists
 * hold texts, so a choice is read back as text and looked up again: in the address maps for
 * instruments, among the given names for types, in a map of labels for commands. A text that names
 * no entry ends as address 0, an empty string or null. Commands and PDUs also need a question
 * answered with Yes before they count as chosen.
 */
#include "editors/Pickers.h"

#include <map>

#include <wx/combobox.h>

#include "core/Dictionary.h"
#include "core/HexBytes.h"
#include "core/UserPrompts.h"
#include "ui/DlgControls.h"
#include "editors/InputBox.h"
#include "editors/SmallTemplates.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;
using namespace SmallTemplates;

namespace {

enum : int {
    kSubBox = 1137, kInstrCombo = 1000, kSubCombo = 1136, kInstrAddress = 1138, kSubAddress = 1139,
    kSubLabel = 32868, kCommandCombo = 1134, kTypeCombo = 1010,
};
constexpr uint32_t kSimpleCombo = 1;  // list always open, typed text allowed


wxComboBox& Combo(wxWindow* dialog, int id) {
    // A missing control and one of another class both give a null cast, so either one throws
    // instead of returning a bad reference.
    auto* combo = dynamic_cast<wxComboBox*>(DlgItem(dialog, id));
    if (!combo) throw BadDlgItem("no combo box");
    return *combo;
}

void SetButtonTexts(wxWindow* dialog) {
    EditSetText(dialog, IDOK, Translate(L"CTW_OK"));
    EditSetText(dialog, IDCANCEL, Translate(L"CTW_Cancel"));
}

VUC InstrPickTemplate() {
    // The container has to be the first item, since the dialog takes its title, style and place
    // from the front of the list. The English title, tick box text and button texts are replaced
    // in OnInitDialog, while the two labels are translated here already.
    std::vector<InterfItem> items{Container(L"Please select an instrument", 183, 177)};
    items.push_back(Control(kSubBox, CLS_BUTTON, WS_TABSTOP | BS_AUTOCHECKBOX, L"Pick also a sub instrument", 7, 7, 110, 10));
    items.push_back(Control(32867, CLS_STATIC, 0, Translate(L"CTW_ID_THE_INSTRUMENT"), 7, 22, 110, 8));
    items.push_back(Control(kInstrCombo, CLS_COMBOBOX, WS_TABSTOP | kSimpleCombo, L"", 7, 32, 110, 60));
    items.push_back(Control(kInstrAddress, CLS_EDIT, WS_BORDER | ES_READONLY, L"", 122, 32, 25, 12));
    items.push_back(Control(kSubLabel, CLS_STATIC, 0, Translate(L"CTW_ID_THE_SUB_INSTRUMENT"), 7, 96, 110, 8));
    items.push_back(Control(kSubCombo, CLS_COMBOBOX, WS_TABSTOP | kSimpleCombo, L"", 7, 106, 110, 60));
    items.push_back(Control(kSubAddress, CLS_EDIT, WS_BORDER | ES_READONLY, L"", 122, 106, 25, 12));
    OkCancel(items, 126, 140);
    return InterfWin(std::move(items)).WinTemplate();
}

// Two linked lists: the tick box decides which instruments are listed, and the chosen instrument
// decides which sub-instruments are. A change higher up refills what lies below it and sets the
// addresses there back to 0, so add_ and sad_ do not outlive the lists they were picked from.
class InstrPick : public TemplateDialog {
public:
    InstrPick(const InstrNet& net, NMLOpt type, int mode)
        : TemplateDialog(InstrPickTemplate()), net_(net), type_(type), mode_(mode), sub_(mode == 1) {}

    int add_ = 0;
    int sad_ = 0;
    // Starts ticked in mode 1 alone; in mode 2 it then follows the tick box.
    bool sub_;

protected:
    void OnInitDialog() override {
        TemplateDialog::OnInitDialog();
        wxDialog* window = GetWindow();
        window->SetTitle(Translate(L"CTW_ID_PLEASE_SEL_AN_INSTR"));
        SetButtonTexts(window);
        EditSetText(window, kSubBox, Translate(L"CTW_ID_PICK_ALSO_SUB_INSTRUMENT"));
        ButtonSetCheck(window, kSubBox, sub_);
        // Comes after the tick is set and fills both lists, as it ends by refilling the
        // sub-instruments.
        FillInstruments();
    }

    bool OnCmdMsg(unsigned id, int code, void* extra) override {
        if (id == kSubBox && code == BN_CLICKED) {
            sub_ = ButtonGetCheck(GetWindow(), kSubBox);
            FillInstruments();
            return true;
        }
        // Leaving a box counts as well as picking from its list, so that a typed text is taken
        // over without a list choice.
        if ((id == kInstrCombo || id == kSubCombo) && (code == CBN_SELENDOK || code == CBN_KILLFOCUS)) {
            // Outside the modal loop, for instance while the lists are filled before the dialog is
            // shown, the notification is swallowed and the addresses stay as they are.
            if (!GetWindow()->IsModal()) return true;
            wxComboBox& combo = Combo(GetWindow(), id);
            // A typed text counts as the entry it names, if any.
            const std::wstring text = code == CBN_SELENDOK && combo.GetSelection() != wxNOT_FOUND
                                          ? combo.GetString(combo.GetSelection()).ToStdWstring()
                                          : combo.GetValue().ToStdWstring();
            const NetMapType& map = id == kInstrCombo ? instruments_ : subInstruments_;
            const auto found = map.find(text);
            // Address 0 stands for no choice: a text that is not in the map clears the address
            // picked before.
            const int address = found == map.end() ? 0 : found->second;
            if (id == kInstrCombo) {
                // Refilling clears the sub-instrument, so it is done only for a changed address.
                // Otherwise merely leaving the instrument box would lose a sub-instrument already
                // picked.
                if (address != add_) {
                    add_ = address;
                    FillSubInstruments();
                }
            } else {
                sad_ = address;
                EditSetText(GetWindow(), kSubAddress, sad_ ? std::to_wstring(sad_) : L"");
            }
            return true;
        }
        return TemplateDialog::OnCmdMsg(id, code, extra);
    }

private:
    void FillInstruments() {
        wxDialog* window = GetWindow();
        ButtonSetVisible(window, kSubBox, mode_ == 2);
        // Modes 0 and 1 force the hidden tick to off and on; mode 2 keeps what the operator set.
        if (mode_ != 2) sub_ = mode_ == 1;
        // Cleared before the sub-instruments are filled, so their box starts hidden until an
        // instrument of the new list is picked.
        add_ = 0;
        instruments_ = NetMapList(net_, InstrListKind(type_, sub_), false);
        FillInstrCombo(Combo(window, kInstrCombo), instruments_);
        FillSubInstruments();
    }

    void FillSubInstruments() {
        wxDialog* window = GetWindow();
        EditSetText(window, kInstrAddress, add_ ? std::to_wstring(add_) : L"");
        wxComboBox& combo = Combo(window, kSubCombo);
        // Sub-instruments are listed under one instrument, so both the tick and a chosen address
        // are needed.
        const bool shown = sub_ && add_ != 0;
        // While hidden the map is emptied too, so a text left in the box finds no address.
        subInstruments_ = shown ? NetMapListSub(net_, type_, add_, false) : NetMapType();
        FillInstrCombo(combo, subInstruments_);
        for (int id : {kSubCombo, kSubAddress}) EditSetVisible(window, id, shown);
        if (wxWindow* label = DlgItem(window, kSubLabel)) label->Show(shown);
        sad_ = 0;
        EditSetText(window, kSubAddress, L"");
    }

    const InstrNet& net_;
    NMLOpt type_;
    int mode_;
    NetMapType instruments_;
    NetMapType subInstruments_;
};

// One combo box under a caption, with OK and Cancel.
VUC ComboTemplate(const wchar_t* caption, int cx, int comboId) {
    std::vector<InterfItem> items{Container(caption, cx, 75)};
    // The widths follow from cx: with cx 183 the combo box runs from 7 to 120 and the buttons from
    // 126 to 176, which leaves 7 units at the right edge.
    items.push_back(Control(comboId, CLS_COMBOBOX, WS_TABSTOP | kSimpleCombo, L"", 7, 7, cx - 70, 60));
    OkCancel(items, cx - 57, 7);
    return InterfWin(std::move(items)).WinTemplate();
}

// text_ is filled only by the saving exchange that OK triggers. It holds whatever stands in the
// box, typed or picked, so the callers compare it with their own entries.
class ComboPick : public TemplateDialog {
public:
    ComboPick(const wchar_t* caption, const wchar_t* captionToken, int cx, int comboId,
              std::vector<std::wstring> entries)
        : TemplateDialog(ComboTemplate(caption, cx, comboId)), captionToken_(captionToken), comboId_(comboId),
          entries_(std::move(entries)) {}

    std::wstring text_;

protected:
    void OnInitDialog() override {
        TemplateDialog::OnInitDialog();
        GetWindow()->SetTitle(Translate(captionToken_));
        SetButtonTexts(GetWindow());
        wxComboBox& combo = Combo(GetWindow(), comboId_);
        for (const std::wstring& entry : entries_) combo.Append(entry);
    }
    void DoDataExchange(DataExchange& dx) override {
        if (dx.saveAndValidate) text_ = Combo(dx.dialog, comboId_).GetValue().ToStdWstring();
    }

private:
    const wchar_t* captionToken_;
    int comboId_;
    std::vector<std::wstring> entries_;
};

}  // namespace

void FillInstrCombo(wxComboBox& combo, const NetMapType& entries) {
    combo.Clear();
    for (const std::wstring& text : EntriesByAddress(entries)) combo.Append(text);
}

// The mode asked for is first adjusted to the network's type and its number of sub nodes, so the
// dialog may run in another mode than the caller named. Cancel gives a result with both addresses
// 0 and valid false.
InstrPickResult PickInstrument(const InstrNet& net, NMLOpt type, int mode) {
    InstrPick dialog(net, type, EffectivePickMode(mode, type, SubNodesSize(net)));
    if (dialog.DoModal() != IDOK) return {};
    return PickResult(dialog.add_, dialog.sad_, dialog.sub_);
}

std::wstring PickInstrType(const std::vector<std::wstring>& names) {
    ComboPick dialog(L"Please select instrument type", L"CTW_ID_PLEASE_SEL_AN_INSTR_TYPE", 234, kTypeCombo, names);
    if (dialog.DoModal() != IDOK) return L"";
    // The combo box accepts typed text, so only an exact match with one of the names is returned.
    for (const std::wstring& name : names)
        if (name == dialog.text_) return name;
    return L"";
}

const InstrCommandPure* PickAndConfirmCommand(const Node& node) {
    // Keyed by label, which sorts the list and leads from the picked text back to its command.
    // Code 5 gives 105 and so a label that begins with "C05 - "; the leading zero keeps codes 5
    // and 12 in numeric order. A label met twice keeps the later command.
    std::map<std::wstring, const InstrCommandPure*> commands;
    for (const InstrCommandPure* command : node.NodeInstr().GetIC())
        commands[CommandLabel(command->Command(), command->ShrText())] = command;
    std::vector<std::wstring> labels;
    for (const auto& entry : commands) labels.push_back(entry.first);
    ComboPick dialog(L"Please select a command for the instrument", L"CTW_ID_PLEASE_SEL_AN_INSTR_COMMAND", 183,
                     kCommandCombo, labels);
    if (dialog.DoModal() != IDOK) return nullptr;
    const auto found = commands.find(dialog.text_);
    // Typed text that is not a full label ends here, before any question is asked.
    if (found == commands.end()) return nullptr;
    const std::wstring question = Translate(L"CTW_ID_PLEASE_CONFIRM_FOLLOWING_COMMAND") + L"\n" + found->first +
                                  L"\n" + found->second->LngText();
    // No and Cancel both give null. The pointer returned is the one from the node's own command
    // list, not a copy.
    return Prompts().AskYesNoCancel(question) == Answer::yes ? found->second : nullptr;
}

// The result may carry bytes although ok is false: after a refused size or an answer other than
// Yes, pdu still holds what was typed. Only a cancelled input box leaves it empty whatever was
// entered, so callers have to test ok first.
PDUPick AskPDU() {
    const InpBox::InputBoxResult typed =
        InpBox::InputBox({Translate(L"CTW_ID_PLEASE_INPUT_PDU"), Translate(L"CTW_ID_PLEASE_INPUT_PDU_DETAIL"), L""});
    if (!typed.ok_) return {};
    PDUPick pick{false, HexWToBytes(typed.text_)};
    // With 0 or 15 bytes the question is skipped and ok stays false.
    if (PduSizeAccepted(pick.pdu))
        pick.ok = Prompts().AskYesNoCancel(Translate(L"CTW_ID_PLEASE_CONFIRM_PDU") + L"\n" +
                                           PduSpacedHex(pick.pdu)) == Answer::yes;
    return pick;
}

}  // namespace Dravenco

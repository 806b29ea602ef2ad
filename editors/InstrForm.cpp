/*
 * Holds the form handling that instrument windows share. controls_ maps a parameter position to
 * its control, and programTexts_ remembers what the program last wrote there, so that an
 * operator's change can be told from a shown value. OpenHost must have succeeded before a method
 * touches the controls, since they are reached through ppv_. To rebuild a window, Keep saves the
 * form, OpenKeeping hands it over through one shared slot, and the new window takes it with
 * TakeKept and shows it with ShowKept.
 */
#include "editors/InstrForm.h"

#include <utility>

#include "core/Dictionary.h"
#include "core/UserPrompts.h"
#include "editors/CEditOpt.h"
#include "core/Utf8WStreamBuf.h"
#include "document/DviDocIStd.h"

namespace Dravenco {
namespace {

// One slot for the whole program, created on first use. It is filled only while OpenKeeping runs.
std::optional<KeptForm>& HandedOver() {
    static std::optional<KeptForm> kept;
    return kept;
}

PrgFrameOpener& Opener() {
    static PrgFrameOpener opener;
    return opener;
}

}  // namespace

void SetPrgFrameOpener(PrgFrameOpener opener) { Opener() = std::move(opener); }

// Without an opener the window is destroyed together with the parameter, so a caller must not use
// it after a null result.
PrgHost* OpenPrgFrame(DviDocIStd& document, std::unique_ptr<InstrWBase> window) {
    return Opener() ? Opener()(document, std::move(window)) : nullptr;
}

std::vector<std::wstring> InstrForm::ButtonCaptions(const wchar_t* seventhToken, bool expanded) {
    std::vector<std::wstring> captions;
    for (const wchar_t* token : {L"CTW_Refresh", L"CTW_Receive_Status", L"CTW_Receive_Set", L"CTW_Send_Set",
                                 L"CTW_Save_Set", L"CTW_Load_Set", seventhToken, L"CTW_Export", L"CTW_Import"})
        captions.push_back(Translate(token));
    for (const wchar_t* text : {L"|<", L"<", L">", L">|"}) captions.push_back(text);
    captions.push_back(expanded ? L"-" : L"+");
    return captions;
}

bool InstrForm::HasControl(unsigned position) const { return controls_.at(position).id != 0; }

// The base class is built first, so the message is converted for what() before it is moved into
// the member.
FormEntryRefused::FormEntryRefused(unsigned position, std::wstring message)
    : std::runtime_error(WideToUtf8(message)), position(position), message(std::move(message)) {}

void InstrForm::SetControlText(unsigned position, const std::wstring& text) {
    const ControlSlot& slot = controls_.at(position);
    if (slot.id == 0) return;
    // Only texts are remembered; ReadControl never counts a tick box as changed.
    if (!slot.isCheck) {
        programTexts_[position] = text;
        return ppv_->SetItemText(slot.id, text);
    }
    ppv_->SetItemCheck(slot.id, text == L"***" ? 2 : text == L"1" ? 1 : 0);
}

std::wstring InstrForm::GetControlText(unsigned position) const {
    const ControlSlot& slot = controls_.at(position);
    if (slot.id == 0) return L"";
    if (!slot.isCheck) return ppv_->ItemText(slot.id);
    const int state = ppv_->ItemCheck(slot.id);
    if (state == 2) return unsureBox_ == UnsureBox::set ? L"1" : L"***";
    return state == 1 ? L"1" : L"0";
}

// An edit the program never filled counts as changed. The comparison is by text: after the program
// showed "12.50", typing "12.5" is a change although the number is the same.
void InstrForm::ReadControl(unsigned position, const EntryTarget& target, EntryForm form, boost::any& value) const {
    const std::wstring text = GetControlText(position);
    const auto shown = programTexts_.find(position);
    const bool changed = controls_.at(position).isCheck ? false : shown == programTexts_.end() || shown->second != text;
    if (const std::optional<std::wstring> refusal = ReadEntryOrRefuse(target, text, value, form, changed))
        throw FormEntryRefused(position, *refusal);
}

void InstrForm::Refuse(const FormEntryRefused& refused, const wchar_t* outcomeToken) {
    Prompts().MessageBox(refused.message + L"\n" + Translate(outcomeToken), L"", BoxIcon::stop);
    ppv_->MarkItem(controls_.at(refused.position).id);
}

// Catches a refused entry only; other exceptions pass on to the caller.
std::optional<std::vector<boost::any>> InstrForm::SettingsOrRefuse(const wchar_t* outcomeToken) {
    try {
        return EditGetSettings();
    } catch (const FormEntryRefused& refused) {
        Refuse(refused, outcomeToken);
        return std::nullopt;
    }
}

// Gives away ownership of this object, so it must have been created with new and have no other
// owner.
bool InstrForm::OpenHost() {
    PrgHost* host = OpenPrgFrame(*doc_, std::unique_ptr<InstrWBase>(this));
    if (!host) return false;
    ppv_ = host;
    return true;
}

unsigned InstrForm::PositionOfWindow(const void* window, unsigned none) {
    if (!window) return none;
    // The map is filled at the first lookup and then kept, so the controls must exist by then;
    // later changes to controls_ are not picked up.
    if (editPos_.empty())
        for (unsigned i = 0; i < controls_.size(); ++i)
            if (HasControl(i)) editPos_[ppv_->ItemWindow(controls_[i].id)] = i;
    const auto found = editPos_.find(window);
    return found == editPos_.end() ? none : found->second;
}

void InstrForm::OpenLater(const boost::function<void()>& open) {
    doc_->D2T().fun_(open);
    CloseParentFrame();
}

KeptForm InstrForm::Keep(bool validSettings) const {
    KeptForm kept;
    kept.validSettings = validSettings;
    kept.tab = ppv_->TabPlace();
    for (unsigned position = 0; position < controls_.size(); ++position) {
        const ControlSlot& slot = controls_[position];
        if (slot.id == 0) continue;
        KeptForm::Entry& entry = kept.entries[position];
        if (slot.isCheck) {
            // The raw state is kept, because GetControlText can turn an undetermined box into "1".
            entry.check = ppv_->ItemCheck(slot.id);
            continue;
        }
        entry.text = ppv_->ItemText(slot.id);
        if (const auto shown = programTexts_.find(position); shown != programTexts_.end())
            entry.programText = shown->second;
        if (const CEditOpt* edit = MarkingEdit(position)) entry.changed = edit->Changed();
    }
    return kept;
}

void InstrForm::OpenKeeping(const std::optional<KeptForm>& kept, const boost::function<void()>& open) {
    // The destructor empties the slot even if `open` throws or its window takes nothing, so old
    // entries cannot turn up in a later window.
    struct Handover {
        explicit Handover(const std::optional<KeptForm>& kept) { HandedOver() = kept; }
        ~Handover() { HandedOver().reset(); }
    } handover(kept);
    open();
}

std::optional<KeptForm> InstrForm::TakeKept() { return std::exchange(HandedOver(), std::nullopt); }

void InstrForm::ShowKept(const KeptForm& kept) {
    for (const auto& [position, entry] : kept.entries) {
        if (position >= controls_.size() || !HasControl(position)) continue;
        const ControlSlot& slot = controls_[position];
        if (slot.isCheck) {
            ppv_->SetItemCheck(slot.id, entry.check);
            continue;
        }
        // The program's text goes in first and the operator's over it. With "10" and "12" the edit
        // ends up showing "12" while programTexts_ holds "10", so ReadControl still sees a change.
        if (entry.programText) SetControlText(position, *entry.programText);
        else programTexts_.erase(position);
        if (CEditOpt* edit = MarkingEdit(position)) edit->ShowKept(entry.text, entry.changed);
        else ppv_->SetItemText(slot.id, entry.text);
    }
    if (kept.tab >= 0) ppv_->MoveTabTo(kept.tab);
}

// Signals that arrive before the frame is gone find nobody listening.
void InstrForm::CloseParentFrame() {
    conn_.disconnect();
    ppv_->CloseParentFrame();
}

}  // namespace Dravenco

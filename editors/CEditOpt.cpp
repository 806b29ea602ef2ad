/*
 * Compares the text found when the focus leaves with the last one the program set, and keeps the
 * result in changed_, from which SmartColor picks the colours. DefSetWindowText shows a text
 * without going through OnSetText, so the text compared against stays the program's. For a right
 * click the form's host fills items_ through SetPopupItems, and the entry chosen from the
 * resulting menu goes back to the host through the same AskHost.
 */
#include "editors/CEditOpt.h"

#include "core/Assertion.h"
#include "core/ConstColours.h"
#include "core/ConstNumbers.h"
#include "ui/ColourConvert.h"
#include "editors/DlgForm.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

namespace {

constexpr int kFirstMenuCommand = 4000;
constexpr int kLastPopupId = 1001;

}  // namespace

CEditOpt::CEditOpt(std::optional<DurationKind> duration, bool markChanges)
    : duration_(duration), markChanges_(markChanges) {}

void CEditOpt::SetPopupItems(const PopupItems& items) { items_ = items; }

CEdit* CEditOpt::GetPopupEdit() { return this; }

EditColours CEditOpt::SmartColor(const EditColours& defaults) const {
    if (!(changed_ && markChanges_)) return defaults;
    return {ToWxColour(CC_Blue), ToWxColour(CC_Yellow)};
}

void CEditOpt::OnSetText(const std::wstring& text) {
    setText_ = text;
    changed_ = false;
}

void CEditOpt::ShowKept(const std::wstring& text, bool changed) {
    changed_ = changed;
    DefSetWindowText(text);
}

bool CEditOpt::OnReflect(int notificationCode) {
    if (notificationCode != Win::EN_KILLFOCUS) return false;
    OnKillFocus();
    return true;
}

// Whether or not the user typed: the program's own text stays what it was.
// A text that is no duration stays as typed, so that reading the edit refuses
// it rather than sending a 0.
void CEditOpt::OnKillFocus() {
    std::wstring text = GetWindowText();
    if (duration_ && IsDurationEntry(*duration_, text)) text = RewriteDuration(*duration_, text);
    // Compared after the rewriting, so a duration typed in another spelling counts as unchanged
    // when its rewritten text equals the program's.
    changed_ = text != setText_;
    DefSetWindowText(text);
}

void CEditOpt::AskHost(int code, const wchar_t* badCast, const wchar_t* failure) {
    wxWindow* edit = GetWindow();
    auto* form = edit ? dynamic_cast<DlgForm*>(edit->GetParent()) : nullptr;
    DRAVENCO_ASSERT(form, badCast);
    const bool answered = form->OnCmdMsg(CI_Ctrl_RMouse, code, static_cast<CEditPopup*>(this));
    DRAVENCO_ASSERT(answered, failure);
}

bool CEditOpt::OnContextMenu() {
    menu_.reset();
    // Emptied before asking, so a host that sets no entries gets no menu instead of the previous
    // one.
    items_.clear();
    AskHost(0, L"Bad cast in DV::CEditOpt::OnRMouseDown.", L"OnCmdMsg failure in DV::CEditOpt::OnRMouseDown.");
    if (!items_.empty()) {
        menu_ = std::make_unique<wxMenu>();
        for (const PopupItem& item : items_) menu_->Append(kFirstMenuCommand + item.id, item.text);
        wxWindow* edit = GetWindow();
        edit->PopupMenu(menu_.get(), edit->GetSize().x, 0);
    }
    return true;
}

bool CEditOpt::OnCommand(int id) {
    const int code = id - kFirstMenuCommand;
    // Command 4001 gives code 1 and 5001 gives 1001. Command 4000 would give 0, the code that asks
    // for the entries, so it is refused.
    if (code < 1 || code > kLastPopupId) return false;
    AskHost(code, L"Bad cast in DV::CEditOpt::OnContextMenuCommand.",
            L"OnCmdMsg failure in DV::CEditOpt::OnContextMenuCommand.");
    return true;
}

}  // namespace Dravenco

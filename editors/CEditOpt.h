#pragma once
// The edit of one parameter in an instrument's form. It remembers the text
// the program last put in, is shown in blue on yellow while the text left by
// the user differs from it (when asked to mark changes), can rewrite its text
// as a delay or an hour counter when the focus leaves, and offers a right-click menu
// whose entries the form's host supplies and carries out: the host is asked
// through command CI_Ctrl_RMouse with code 0 to fill the entries, and with
// the entry's id when one is chosen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "core/Durations.h"
#include "editors/CEditSmart.h"

namespace Dravenco {

struct PopupItem {
    int id;  // 1 to 1001; the menu command is 4000 + id
    std::wstring text;
};
using PopupItems = std::vector<PopupItem>;

// What the host of a form sees of an edit that asks for its menu entries.
class CEditPopup {
public:
    virtual ~CEditPopup() = default;
    virtual void SetPopupItems(const PopupItems& items) = 0;
    virtual CEdit* GetPopupEdit() = 0;
};

class CEditOpt : public CEditSmart, public CEditPopup {
public:
    CEditOpt(std::optional<DurationKind> duration, bool markChanges);

    void SetPopupItems(const PopupItems& items) override;
    CEdit* GetPopupEdit() override;
    EditColours SmartColor(const EditColours& defaults) const override;

    // The text the program put in last; whether the user's text differs from
    // it (worked out when the focus leaves).
    const std::wstring& ProgramText() const { return setText_; }
    bool Changed() const { return changed_; }
    // The menu shown last, null when none was.
    const wxMenu* LastMenu() const { return menu_.get(); }

    // Shows a text the operator left in an edit like this one, marked as he left it.
    void ShowKept(const std::wstring& text, bool changed);

    void OnSetText(const std::wstring& text) override;
    bool OnReflect(int notificationCode) override;
    // Asks the host for the entries and shows them at the edit's top-right
    // corner; with no entries nothing is shown, not even the edit's own menu.
    bool OnContextMenu() override;
    bool OnCommand(int id) override;

private:
    void OnKillFocus();
    void AskHost(int code, const wchar_t* badCast, const wchar_t* failure);

    std::optional<DurationKind> duration_;
    bool markChanges_;
    bool changed_ = false;
    std::wstring setText_;
    std::unique_ptr<wxMenu> menu_;
    PopupItems items_;
};

}  // namespace Dravenco

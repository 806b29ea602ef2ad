#pragma once
// The program's object behind one realised edit of a form, as a subclassed
// edit control: attached to the edit by its id, it sees what happens to the
// edit before the form does. The program's own edit kinds derive from it.
#include <string>

#include <wx/textctrl.h>

namespace Dravenco {

class DlgEdit;

class CEdit {
public:
    CEdit() = default;
    // A copy is a new object that is not attached to any edit.
    CEdit(const CEdit&) {}
    CEdit& operator=(const CEdit&) = delete;
    virtual ~CEdit();

    // Attaches to the realised edit with that id among the parent's
    // controls; false when there is none, or it has an object already, or
    // this object is attached elsewhere.
    bool SubclassDlgItem(unsigned id, wxWindow* parent);
    // Null until attached, and again once the edit is gone.
    wxTextCtrl* GetWindow() const;

    std::wstring GetWindowText() const;
    // As the program puts a text in: OnSetText sees it first.
    void SetWindowText(const std::wstring& text);

    // What the edit passes on, in the order it happens. OnSetText comes
    // before the text shows; the others return true when they consumed the
    // event (the form then hears nothing of it, and a context menu of the
    // edit's own is not shown).
    virtual void OnSetText(const std::wstring&) {}
    virtual bool OnReflect(int /*notificationCode*/) { return false; }
    virtual bool OnContextMenu() { return false; }
    virtual bool OnCommand(int /*id*/) { return false; }

protected:
    // Shows the text without passing it to OnSetText.
    void DefSetWindowText(const std::wstring& text);

private:
    friend class DlgEdit;
    DlgEdit* window_ = nullptr;
};

}  // namespace Dravenco

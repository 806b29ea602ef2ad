#pragma once
// Setting and reading a dialog's controls by id. A control that is missing,
// or is not of the kind the function needs, raises BadDlgItem with a text
// naming the function, and nothing is changed.
#include <string>
#include <typeinfo>

#include <wx/window.h>

namespace Dravenco {

class BadDlgItem : public std::bad_cast {
public:
    explicit BadDlgItem(const char* text) : text_(text) {}
    const char* what() const noexcept override { return text_; }

private:
    const char* text_;
};

// The control with that id among the window's descendants, or null.
wxWindow* DlgItem(wxWindow* pWnd, int id);

// Check states: 0 unchecked, 1 checked, 2 indeterminate (three-state boxes).
void ButtonSetCheck(wxWindow* pWnd, int id, int state);
// 0 indeterminate, 1 checked, 2 unchecked, anything else indeterminate: the
// order in which an instrument shows an unknown, a set and a cleared setting.
void ButtonSetCheck3(wxWindow* pWnd, int id, int threeWay);
bool ButtonGetCheck(wxWindow* pWnd, int id);  // indeterminate counts as checked
int ButtonGetCheckState(wxWindow* pWnd, int id);

void EditSetText(wxWindow* pDlg, int id, std::wstring text);
std::wstring EditGetText(wxWindow* pWnd, int id);
void EditSetReadOnly(wxWindow* pWnd, int id, bool readOnly);
void WndSetEnabled(wxWindow* pWnd, int id, bool enabled);
void ButtonSetVisible(wxWindow* pWnd, int id, bool visible);
void EditSetVisible(wxWindow* pWnd, int id, bool visible);

}  // namespace Dravenco

/*
 * Turns a parsed dialog template into a panel of live wx controls and translates their events into
 * (id, code) calls on one route function. The constructor checks the control items before it
 * creates a window, then sets the font, measures the base units, sizes the form and makes the
 * controls. Clicks, edits, selections and keys then all pass through OnCmdMsg, whose result says
 * whether the host handled them. CreateDlgIndirect puts parsing in front, and position and
 * visibility behind.
 */
#include "editors/DlgForm.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/font.h>

#include "editors/DlgEdit.h"
#include "editors/DlgItems.h"
#include "editors/DlgUnits.h"
#include "editors/templates/TemplateParse.h"
#include "editors/templates/WinConstants.h"
#include "ui/WxIds.h"

namespace Dravenco {

using namespace Win;

namespace {

// The border of a pop-up is its dialog's frame; a child form draws its own.
long FormStyle(uint32_t style) {
    const bool border = (style & WS_CHILD) && (style & WS_BORDER);
    long wxStyle = wxTAB_TRAVERSAL | (border ? wxBORDER_SIMPLE : wxBORDER_NONE);
    if (style & WS_HSCROLL) wxStyle |= wxHSCROLL;
    if (style & WS_VSCROLL) wxStyle |= wxVSCROLL;
    return wxStyle;
}

bool IsDefaultButton(const InterfItem& item) {
    // The button kind is a number held in the masked bits, not a flag of its own, so it has to be
    // compared as a whole.
    return item.cls_ == CLS_BUTTON && (item.style_ & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

}  // namespace

DlgForm::DlgForm(wxWindow* parent, const InterfWin& win, CommandRoute route)
    : route_(std::move(route)), defaultId_(IDOK) {
    for (size_t i = 1; i < win.Items().size(); ++i) CheckDlgItem(win.Items()[i]);  // all or nothing
    const InterfItem& container = win.Items().front();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, FormStyle(container.style_));
    // The base units are measured in the form's own font and every pixel rectangle below is
    // computed from them, so the font has to be set first.
    SetFont(wxFont(wxFontInfo(container.fontSize_).FaceName(container.fontName_)));
    baseUnits_ = DialogBaseUnits(*this);
    contentSize_ = ItemPixelRect(container, baseUnits_).GetSize();
    SetClientSize(contentSize_);
    // A step of 0 turns scrolling off in that direction. With base units of 6 by 13 and WS_VSCROLL
    // alone, the steps are 0 and 13.
    const int stepX = container.style_ & WS_HSCROLL ? baseUnits_.x : 0;
    const int stepY = container.style_ & WS_VSCROLL ? baseUnits_.y : 0;
    scrolls_ = stepX || stepY;
    if (scrolls_) {
        SetVirtualSize(contentSize_);
        SetScrollRate(stepX, stepY);
    }

    for (size_t i = 1; i < win.Items().size(); ++i) {
        const InterfItem& item = win.Items()[i];
        wxWindow* control = CreateDlgItem(this, item, ItemPixelRect(item, baseUnits_));
        // The first default button with an id other than IDOK wins, as the test fails for those
        // after it.
        if (IsDefaultButton(item) && defaultId_ == IDOK) defaultId_ = item.id_;
        // Focus events do not travel up to the parent as command events do, so each combo box
        // needs its own binding.
        if (dynamic_cast<wxComboBox*>(control))
            control->Bind(wxEVT_KILL_FOCUS, [this, control](wxFocusEvent& event) {
                event.Skip();
                OnCmdMsg(ProgramId(control->GetId()), CBN_KILLFOCUS);
            });
    }

    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { Notify(event, BN_CLICKED); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { Notify(event, BN_CLICKED); });
    // Combo boxes send wxEVT_TEXT too; the cast lets only edits report EN_CHANGE.
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        if (dynamic_cast<DlgEdit*>(event.GetEventObject())) Notify(event, EN_CHANGE);
    });
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        Notify(event, CBN_SELCHANGE);
        Notify(event, CBN_SELENDOK);
    });
    Bind(wxEVT_CHAR_HOOK, &DlgForm::OnCharHook, this);
}

void DlgForm::GrowContent(wxSize by) {
    contentSize_ += by;
    SetClientSize(contentSize_);
    if (scrolls_) SetVirtualSize(contentSize_);
}

bool DlgForm::OnCmdMsg(unsigned id, int code, void* extra) { return route_ && route_(id, code, extra); }

void DlgForm::Notify(wxCommandEvent& event, int code) { OnCmdMsg(static_cast<unsigned>(ProgramId(event.GetId())), code); }

// A key that is not skipped stops here, so the focused control never sees Escape, nor an Enter
// that stands for the default button.
void DlgForm::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (key == WXK_ESCAPE) {
        OnCmdMsg(IDCANCEL, BN_CLICKED);
        return;
    }
    wxWindow* focus = FindFocus();
    const auto* edit = dynamic_cast<DlgEdit*>(focus);
    // A focused button takes Enter itself, and so does an edit that wants new lines.
    if (!enter || dynamic_cast<wxButton*>(focus) || (edit && edit->WantsReturn())) {
        event.Skip();
        return;
    }
    OnCmdMsg(static_cast<unsigned>(defaultId_), BN_CLICKED);
}

DlgForm* CreateDlgIndirect(std::span<const unsigned char> bytes, wxWindow* parent, CommandRoute route) {
    const InterfWin win = ParseWinTemplate(bytes);
    auto* form = new DlgForm(parent, win, std::move(route));
    const InterfItem& container = win.Items().front();
    // The constructor uses only the container's size. Its position needs the form's own base
    // units, which exist once the form is built.
    form->Move(ItemPixelRect(container, form->BaseUnits()).GetPosition());
    form->Show((container.style_ & WS_VISIBLE) != 0);
    return form;
}

}  // namespace Dravenco

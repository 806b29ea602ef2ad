#include "editors/DlgItems.h"

#include <sstream>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "editors/DlgEdit.h"
#include "editors/DlgForm.h"
#include "editors/templates/TemplateParse.h"
#include "editors/templates/WinConstants.h"
#include "ui/WxIds.h"

namespace Dravenco {

using namespace Win;

namespace {

[[noreturn]] void NotMade(const InterfItem& item, const char* what) {
    std::ostringstream text;
    text << "Dialog template: control " << item.id_ << " is " << what << " (class 0x" << std::hex << item.cls_
         << ", style 0x" << item.style_ << "), which is not made";
    throw TemplateError(text.str());
}

uint32_t ButtonKind(const InterfItem& item) { return item.style_ & BS_TYPEMASK; }

bool IsCheckBox(uint32_t kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

wxWindow* CreateButton(DlgForm* form, const InterfItem& item, const wxRect& pixels) {
    const uint32_t kind = ButtonKind(item);
    if (IsCheckBox(kind)) return new DlgCheckBox(form, item, pixels);
    // The template gives the size: the toolkit's own padding would hide the
    // caption of a narrow button.
    auto* button =
        new wxButton(form, WxId(item.id_), item.title_, pixels.GetPosition(), pixels.GetSize(), wxBU_EXACTFIT);
    if (kind == BS_DEFPUSHBUTTON) button->SetDefault();
    return button;
}

wxWindow* CreateStatic(DlgForm* form, const InterfItem& item, wxRect pixels) {
    const uint32_t align = item.style_ & SS_TYPEMASK;
    long style = wxST_NO_AUTORESIZE | (align == SS_CENTER ? wxALIGN_CENTRE_HORIZONTAL
                                       : align == SS_RIGHT ? wxALIGN_RIGHT
                                                           : wxALIGN_LEFT);
    if (item.style_ & SS_SUNKEN) style |= wxBORDER_SUNKEN;
    auto* text = new wxStaticText(form, WxId(item.id_), item.title_, pixels.GetPosition(), pixels.GetSize(), style);
    if (item.style_ & SS_CENTERIMAGE) {
        // One line of text in the middle of its rectangle. The best size was
        // measured before the label took its parent's font.
        text->InvalidateBestSize();
        const int height = std::min(pixels.height, text->GetBestSize().y);
        text->SetSize(pixels.x, pixels.y + (pixels.height - height) / 2, pixels.width, height);
    }
    return text;
}

// A combo box's template height is its height with the list dropped; the
// box itself takes the height of one line. A list that is always open is not
// a kind GTK has: it drops down as the others do. A list without an edit
// field is a read-only combo box, which (unlike a plain choice) tells when
// it loses the focus.
wxWindow* CreateCombo(DlgForm* form, const InterfItem& item, const wxRect& pixels) {
    long style = item.style_ & CBS_SORT ? wxCB_SORT : 0;
    style |= (item.style_ & CBS_TYPEMASK) == CBS_DROPDOWNLIST ? wxCB_READONLY : wxCB_DROPDOWN;
    return new wxComboBox(form, WxId(item.id_), item.title_, pixels.GetPosition(), wxSize(pixels.width, -1), 0, nullptr,
                          style);
}

}  // namespace

void CheckDlgItem(const InterfItem& item) {
    switch (item.cls_) {
        case CLS_BUTTON: {
            const uint32_t kind = ButtonKind(item);
            if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && !IsCheckBox(kind)) NotMade(item, "a button of a kind");
            return;
        }
        case CLS_COMBOBOX:
            if ((item.style_ & CBS_TYPEMASK) == 0) NotMade(item, "a combo box of no kind");
            return;
        case CLS_EDIT:
        case CLS_STATIC: return;
        default: NotMade(item, "of a class");
    }
}

wxWindow* CreateDlgItem(DlgForm* form, const InterfItem& item, const wxRect& pixels) {
    CheckDlgItem(item);
    wxWindow* control = nullptr;
    switch (item.cls_) {
        case CLS_BUTTON: control = CreateButton(form, item, pixels); break;
        case CLS_EDIT: control = new DlgEdit(form, item, pixels); break;
        case CLS_STATIC: control = CreateStatic(form, item, pixels); break;
        default: control = CreateCombo(form, item, pixels); break;
    }
    if (!(item.style_ & WS_TABSTOP) && control->AcceptsFocus()) control->DisableFocusFromKeyboard();
    if (item.style_ & WS_DISABLED) control->Disable();
    if (!(item.style_ & WS_VISIBLE)) control->Hide();
    return control;
}

DlgCheckBox::DlgCheckBox(wxWindow* parent, const InterfItem& item, const wxRect& pixels)
    : userToggles_(ButtonKind(item) == BS_AUTOCHECKBOX || ButtonKind(item) == BS_AUTO3STATE) {
    const uint32_t kind = ButtonKind(item);
    long style = 0;
    if (kind == BS_3STATE || kind == BS_AUTO3STATE) style |= wxCHK_3STATE;
    if (kind == BS_AUTO3STATE) style |= wxCHK_ALLOW_3RD_STATE_FOR_USER;
    Create(parent, WxId(item.id_), item.title_, pixels.GetPosition(), wxDefaultSize, style);
    // The toolkit's box does not fit every small rectangle a template gives
    // it: it grows around the rectangle's middle rather than be cut off.
    wxSize size = GetBestSize();
    size.IncTo(pixels.GetSize());
    SetSize(wxRect(pixels.GetPosition() - (size - pixels.GetSize()) / 2, size));
    // What the box shows before the user presses on it is what the program gave it.
    auto remember = [this](auto& event) {
        stateBeforeUser_ = Get3StateValue();
        event.Skip();
    };
    Bind(wxEVT_LEFT_DOWN, remember);
    Bind(wxEVT_KEY_DOWN, remember);
    Bind(wxEVT_CHECKBOX, &DlgCheckBox::OnClick, this);
}

void DlgCheckBox::OnClick(wxCommandEvent& event) {
    if (!userToggles_) Set3StateValue(stateBeforeUser_);
    event.Skip();  // the form hears of the click
}

}  // namespace Dravenco

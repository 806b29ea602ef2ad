/*
 * Draws a form's controls onto one page of a device context. PrintForm works out a single scale
 * from the resolutions, the margins and the form's size, sets it on the context and then places
 * the controls in form pixels below the title. Only shown direct children are looked at, and a
 * kind of control that has no branch in the loop leaves no mark.
 */
#include "views/FormPrint.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Dravenco {
namespace {

// A control's rectangle on the page.
struct PageGeometry {
    double left, top, scale;
    // At least one unit each way, so that a thin control does not shrink to nothing.
    wxRect Place(const wxRect& r) const {
        return wxRect(int(left + r.x * scale), int(top + r.y * scale), std::max(1, int(r.width * scale)),
                      std::max(1, int(r.height * scale)));
    }
};

void TextIn(wxDC& dc, const wxString& text, const wxRect& box, int align) {
    dc.DrawLabel(text, box, align | wxALIGN_CENTRE_VERTICAL);
}

void TickBox(wxDC& dc, const wxCheckBox& box, const wxRect& placed) {
    // Two thirds of the shorter side: a control 90 by 18 gets a square of 12, set 3 down to centre
    // it.
    const int side = std::max(4, std::min(placed.width, placed.height) * 2 / 3);
    const wxRect square(placed.x, placed.y + (placed.height - side) / 2, side, side);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(square);
    const wxCheckBoxState state = box.Is3State() ? box.Get3StateValue() : (box.GetValue() ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    if (state == wxCHK_CHECKED) {
        dc.DrawLine(square.GetTopLeft(), square.GetBottomRight());
        dc.DrawLine(square.GetBottomLeft(), square.GetTopRight());
    } else if (state == wxCHK_UNDETERMINED) {
        dc.DrawLine(square.x, square.y + side / 2, square.x + side, square.y + side / 2);
    }
    if (!box.GetLabel().empty()) TextIn(dc, box.GetLabel(), wxRect(square.GetRight() + side / 2, placed.y, placed.width, placed.height), wxALIGN_LEFT);
}

}  // namespace

// Drawn in the screen's pixels, the context scaled to paper: a printer
// context takes a font's size as the screen shows it, so texts and places
// keep the size they have on the screen.
bool PrintForm(wxDC& dc, wxWindow& form, wxSize formSize, const std::wstring& title,
               const PrintedPaper& paper) {
    const PrinterMarginsInches& margins = paper.margins;
    const wxRealPoint ppi = paper.pixelsPerInch;
    const wxSize page = dc.GetSize();
    // Paper pixels for one screen pixel: 600 against 96 per inch give 6.25.
    const double onPaper = double(ppi.y) / std::max(1, wxClientDC(&form).GetPPI().y);
    const int line = form.GetCharHeight();
    const double width = (page.x - (margins.left + margins.right) * ppi.x) / onPaper;
    // The two text lines kept for the title come off in form pixels, matching the offset given to
    // the geometry below.
    const double height = (page.y - (margins.top + margins.bottom) * ppi.y) / onPaper - 2 * line;
    if (width < 16 || height < 16 || formSize.x <= 0 || formSize.y <= 0) return false;
    // Never above 1, so a small form is not enlarged. A page 4800 pixels wide with half-inch
    // margins leaves 4200 / 6.25 = 672 form pixels; a form 840 wide is then drawn at 0.8, a scale
    // of 5.
    const double fit = std::min({1.0, width / formSize.x, height / formSize.y});
    const double scale = onPaper * fit;
    double oldX = 1, oldY = 1;
    dc.GetUserScale(&oldX, &oldY);
    dc.SetUserScale(scale, scale);
    // Divided by the scale because the context multiplies it back: half an inch at 600 per inch is
    // 60 units at scale 5.
    const double left = margins.left * ppi.x / scale, top = margins.top * ppi.y / scale;
    dc.SetFont(form.GetFont());
    dc.SetTextForeground(*wxBLACK);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawText(title, int(left), int(top));
    const PageGeometry geometry{left, top + 2 * line, 1.0};
    for (wxWindow* control : form.GetChildren()) {
        if (!control->IsShown() || dynamic_cast<wxButton*>(control)) continue;
        const wxRect placed = geometry.Place(control->GetRect());
        if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
            TickBox(dc, *box, placed);
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(control)) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(placed);
            TextIn(dc, text->GetValue(), placed.Deflate(2, 0), text->HasFlag(wxTE_RIGHT) ? wxALIGN_RIGHT : wxALIGN_LEFT);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
            TextIn(dc, combo->GetValue(), placed, wxALIGN_LEFT);
        } else if (auto* label = dynamic_cast<wxStaticText*>(control)) {
            TextIn(dc, label->GetLabel(), placed, wxALIGN_LEFT);
        }
    }
    dc.SetUserScale(oldX, oldY);
    return true;
}

}  // namespace Dravenco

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
    wxRect Place(const wxRect& r) const {
        return wxRect(int(left + r.x * scale), int(top + r.y * scale), std::max(1, int(r.width * scale)),
                      std::max(1, int(r.height * scale)));
    }
};

void TextIn(wxDC& dc, const wxString& text, const wxRect& box, int align) {
    dc.DrawLabel(text, box, align | wxALIGN_CENTRE_VERTICAL);
}

void TickBox(wxDC& dc, const wxCheckBox& box, const wxRect& placed) {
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

bool PrintForm(wxDC& dc, wxWindow& form, wxSize formSize, const std::wstring& title,
               const PrinterMarginsInches& margins) {
    const wxSize ppi = dc.GetPPI(), page = dc.GetSize();
    const double left = margins.left * ppi.x, top = margins.top * ppi.y;
    const double width = page.x - (margins.left + margins.right) * ppi.x;
    dc.SetFont(form.GetFont());
    const double titleHeight = dc.GetCharHeight() * 2.0;
    const double height = page.y - (margins.top + margins.bottom) * ppi.y - titleHeight;
    if (width < 16 || height < 16 || formSize.x <= 0 || formSize.y <= 0) return false;
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(title, int(left), int(top));

    const wxSize screenPpi = wxClientDC(&form).GetPPI();
    const double onPaper = double(ppi.y) / std::max(1, screenPpi.y);
    const double fit = std::min({1.0, width / (formSize.x * onPaper), height / (formSize.y * onPaper)});
    const PageGeometry geometry{left, top + titleHeight, onPaper * fit};
    // Points are the same size on paper as on the screen; only a fit shrinks them.
    wxFont font = form.GetFont();
    font.SetFractionalPointSize(font.GetFractionalPointSize() * fit);
    dc.SetFont(font);
    dc.SetPen(wxPen(*wxBLACK, std::max(1, ppi.x / 150)));
    for (wxWindow* control : form.GetChildren()) {
        if (!control->IsShown() || dynamic_cast<wxButton*>(control)) continue;
        const wxRect placed = geometry.Place(control->GetRect());
        if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
            TickBox(dc, *box, placed);
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(control)) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(placed);
            const int inset = std::max(1, placed.height / 8);
            TextIn(dc, text->GetValue(), placed.Deflate(inset, 0),
                   text->HasFlag(wxTE_RIGHT) ? wxALIGN_RIGHT : wxALIGN_LEFT);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
            TextIn(dc, combo->GetValue(), placed, wxALIGN_LEFT);
        } else if (auto* label = dynamic_cast<wxStaticText*>(control)) {
            TextIn(dc, label->GetLabel(), placed, wxALIGN_LEFT);
        }
    }
    return true;
}

}  // namespace Dravenco

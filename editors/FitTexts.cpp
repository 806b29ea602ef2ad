/*
 * Widens controls whose text is cut off and pushes their neighbours aside. FitControlsToTexts
 * visits the form's children from left to right, compares each one's width with its best size and,
 * where the wider rectangle would hit another control, moves what stands to the right before
 * resizing. It works on the real windows, so each step sees the positions left by the steps
 * before.
 */
#include "editors/FitTexts.h"

#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace Dravenco {
namespace {

bool ShowsText(const wxWindow& control) {
    if (control.GetLabel().empty()) return false;
    return dynamic_cast<const wxStaticText*>(&control) || dynamic_cast<const wxCheckBox*>(&control) ||
           dynamic_cast<const wxRadioButton*>(&control) || dynamic_cast<const wxButton*>(&control);
}

int RightEdge(const std::vector<wxWindow*>& controls) {
    int right = 0;
    // GetRight is the last pixel inside the rectangle, so 1 is added to get the edge: x 10 and
    // width 20 give 29, hence 30.
    for (const wxWindow* control : controls) right = std::max(right, control->GetRect().GetRight() + 1);
    return right;
}

// The rows the control's column covers: those of the controls beside which
// it stands, above or below, a row of push buttons apart (a form's command
// row spans its columns).
std::pair<int, int> ColumnRows(const std::vector<wxWindow*>& controls, const wxWindow& control) {
    const wxRect own = control.GetRect();
    int top = own.y, bottom = own.GetBottom();
    for (const wxWindow* other : controls) {
        const wxRect r = other->GetRect();
        // Skips controls with no horizontal overlap with the column, and push buttons, whose row
        // would otherwise stretch the range up to the command row.
        if (dynamic_cast<const wxButton*>(other) || r.GetRight() < own.x || r.x > own.GetRight()) continue;
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.GetBottom());
    }
    return {top, bottom};
}

bool CoversAnother(const std::vector<wxWindow*>& controls, const wxWindow& control, const wxRect& grown) {
    for (const wxWindow* other : controls)
        if (other != &control && grown.Intersects(other->GetRect())) return true;
    return false;
}

}  // namespace

int FitControlsToTexts(wxWindow& form) {
    std::vector<wxWindow*> controls(form.GetChildren().begin(), form.GetChildren().end());
    const int rightBefore = RightEdge(controls);
    std::vector<wxWindow*> byPlace = controls;
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [](const wxWindow* a, const wxWindow* b) { return a->GetPosition().x < b->GetPosition().x; });
    for (wxWindow* control : byPlace) {
        if (!ShowsText(*control)) continue;
        const wxRect rect = control->GetRect();
        // Measured in the font the control shows now, not the one it was made with.
        control->InvalidateBestSize();
        const int needed = control->GetBestSize().x;
        if (needed <= rect.width) continue;
        const wxRect grown(rect.x, rect.y, needed, rect.height);
        if (CoversAnother(controls, *control, grown)) {
            const auto [top, bottom] = ColumnRows(controls, *control);
            for (wxWindow* other : controls) {
                const wxRect r = other->GetRect();
                // With x 10, width 40 and 55 needed, controls starting at 49 or further right move
                // by 15, provided they touch the column's rows. They all move by the same amount,
                // which keeps their spacing.
                if (other != control && r.x > rect.GetRight() - 1 && r.GetBottom() >= top && r.y <= bottom)
                    other->Move(r.x + needed - rect.width, r.y);
            }
        }
        control->SetSize(grown);
    }
    // Measured against the edge before the fit, so growth absorbed inside the form counts as 0.
    return std::max(0, RightEdge(controls) - rightBefore);
}

}  // namespace Dravenco

#pragma once
// Whether a window shows every text whole: each control's text, measured in
// the control's own font, against the control's size; the texts of its
// status bars against their panes; and no two controls with a text on top of
// each other. One line per fault, empty when there is none.
#include <algorithm>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace Dravenco::Testing {

namespace TextsFitDetail {

inline wxString LabelText(const wxWindow& control) { return wxControl::RemoveMnemonics(control.GetLabel()); }

inline std::string Named(const wxWindow& control) {
    return wxString(control.GetClassInfo()->GetClassName()).ToStdString() + " \"" +
           LabelText(control).ToStdString(wxConvUTF8) + "\"";
}

inline std::string Place(const wxRect& r) {
    return " at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

inline std::string Sizes(wxSize needed, wxSize has) {
    return " needs " + std::to_string(needed.x) + "x" + std::to_string(needed.y) + ", has " + std::to_string(has.x) +
           "x" + std::to_string(has.y);
}

// The size the text takes in the control: a label its lines, a tick box its
// box and label, a button its label.
inline wxSize Needed(wxWindow& control) {
    wxCoord width = 0, height = 0;
    if (dynamic_cast<wxStaticText*>(&control)) {
        wxClientDC dc(&control);
        dc.SetFont(control.GetFont());
        dc.GetMultiLineTextExtent(LabelText(control), &width, &height);
        return {width, height};
    }
    control.GetTextExtent(LabelText(control), &width, &height);
    if (dynamic_cast<wxCheckBox*>(&control) || dynamic_cast<wxRadioButton*>(&control))
        return {control.GetBestSize().x, height};
    return {width + 2, height};
}

// Where the control draws: a button its whole frame, a label or tick box its
// text's height in the middle of the control (the toolkit's margins above and
// below it are blank).
inline wxRect Inked(wxWindow& control) {
    const wxRect r = control.GetRect();
    if (dynamic_cast<wxButton*>(&control)) return r;
    const int height = std::min(r.height, Needed(control).y);
    return {r.x, r.y + (r.height - height) / 2, r.width, height};
}

inline bool ShowsText(const wxWindow& control) {
    if (LabelText(control).empty()) return false;
    return dynamic_cast<const wxStaticText*>(&control) || dynamic_cast<const wxCheckBox*>(&control) ||
           dynamic_cast<const wxRadioButton*>(&control) || dynamic_cast<const wxButton*>(&control);
}

// A grid's texts that its string renderer draws, but one that spreads over
// the empty cell beside it.
inline void CollectCells(wxGrid& grid, std::vector<std::string>& faults) {
    wxClientDC dc(grid.GetGridWindow());
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int col = 0; col < grid.GetNumberCols(); ++col) {
            wxGridCellRenderer* renderer = grid.GetCellRenderer(row, col);
            const bool drawsText = dynamic_cast<wxGridCellStringRenderer*>(renderer) != nullptr;
            renderer->DecRef();
            const wxString text = grid.GetCellValue(row, col);
            const bool spreads = col + 1 < grid.GetNumberCols() && grid.GetCellValue(row, col + 1).empty();
            if (!drawsText || text.empty() || spreads) continue;
            dc.SetFont(grid.GetCellFont(row, col));
            const int needed = dc.GetTextExtent(text).x + 4;
            if (needed > grid.GetColSize(col))
                faults.push_back("grid cell " + std::to_string(row) + "," + std::to_string(col) + " \"" +
                                 text.ToStdString(wxConvUTF8) + "\"" + Sizes({needed, 0}, {grid.GetColSize(col), 0}));
        }
}

inline void Collect(wxWindow& window, std::vector<std::string>& faults) {
    std::vector<wxWindow*> texts;
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        if (auto* grid = dynamic_cast<wxGrid*>(child)) CollectCells(*grid, faults);
        if (auto* bar = dynamic_cast<wxStatusBar*>(child)) {
            for (int i = 0; i < bar->GetFieldsCount(); ++i) {
                const wxString text = bar->GetStatusText(i);
                wxRect pane;
                if (text.empty() || !bar->GetFieldRect(i, pane)) continue;
                const int needed = bar->GetTextExtent(text).x + 8;
                if (needed > pane.width)
                    faults.push_back("status pane " + std::to_string(i) + " \"" + text.ToStdString(wxConvUTF8) + "\"" +
                                     Sizes({needed, 0}, {pane.width, 0}));
            }
        }
        if (ShowsText(*child)) {
            texts.push_back(child);
            const wxSize needed = Needed(*child), has = child->GetSize();
            if (needed.x > has.x || needed.y > has.y) faults.push_back(Named(*child) + Sizes(needed, has));
        }
        Collect(*child, faults);
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Inked(*texts[i]).Intersects(Inked(*texts[j])))
                faults.push_back(Named(*texts[i]) + Place(Inked(*texts[i])) + " overlaps " + Named(*texts[j]) +
                                 Place(Inked(*texts[j])));
}

}  // namespace TextsFitDetail

inline std::vector<std::string> TextsThatDoNotFit(wxWindow& window) {
    std::vector<std::string> faults;
    TextsFitDetail::Collect(window, faults);
    return faults;
}

// Whether a window's title shows whole in its title bar: no dots that stand
// for a cut, and the window as wide as the title in the bar's bold font with
// room for the close button. Empty when it does.
inline std::string TitleCut(wxTopLevelWindow& window) {
    const wxString title = window.GetTitle();
    if (title.EndsWith("...") || title.EndsWith(wxString::FromUTF8("\u2026")))
        return "the title \"" + title.ToStdString(wxConvUTF8) + "\" ends in dots";
    const wxFont bold = window.GetFont().Bold();
    int width = 0, height = 0;
    window.GetTextExtent(title, &width, &height, nullptr, nullptr, &bold);
    const int needed = width + 2 * height;
    if (window.GetSize().x >= needed) return "";
    return "the title \"" + title.ToStdString(wxConvUTF8) + "\" needs " + std::to_string(needed) + " pixels, has " +
           std::to_string(window.GetSize().x);
}

inline std::string Listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    return text;
}

}  // namespace Dravenco::Testing

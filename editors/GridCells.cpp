#include "editors/GridCells.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;

namespace {

// A box centred in its cell, drawn inactive for a disabled item.
class CheckCellRenderer : public wxGridCellRenderer {
public:
    explicit CheckCellRenderer(bool inactive) : inactive_(inactive) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override {
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        const int side = std::min({CheckBoxSide(&grid), rect.width, rect.height});
        const wxRect box(rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side, side);
        int flags = 0;
        if (grid.GetCellValue(row, col) == "1") flags |= wxCONTROL_CHECKED;
        if (inactive_) flags |= wxCONTROL_DISABLED;
        // Themes that draw a disabled box as an enabled one get it greyed here.
        wxBitmap picture(side, side);
        {
            wxMemoryDC memory(picture);
            memory.SetBackground(wxBrush(attr.GetBackgroundColour()));
            memory.Clear();
            wxRendererNative::Get().DrawCheckBox(&grid, memory, wxRect(0, 0, side, side), flags);
        }
        if (inactive_) picture = wxBitmap(picture.ConvertToImage().ConvertToDisabled());
        dc.DrawBitmap(picture, box.GetPosition());
    }
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr&, wxDC&, int, int) override {
        const int side = CheckBoxSide(&grid);
        return {side + 4, side + 4};
    }
    wxGridCellRenderer* Clone() const override { return new CheckCellRenderer(inactive_); }

private:
    bool inactive_;
};

}  // namespace

int CheckBoxScale(int x) { return static_cast<int>(x * 1.01); }

int CheckBoxSide(const wxWindow* window) {
    int arrow = wxSystemSettings::GetMetric(wxSYS_HSCROLL_ARROW_X, window);
    // Toolkits without arrows on their bars tell the bar's thickness instead.
    if (arrow <= 0) arrow = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window);
    return CheckBoxScale(arrow > 0 ? arrow : 16);
}

GridCells::GridCells(wxWindow* parent, const InterfItem& item)
    : wxGrid(parent, item.id_, wxPoint(item.x_, item.y_), wxSize(item.cx_, item.cy_),
             (item.style_ & WS_BORDER ? wxBORDER_SIMPLE : wxBORDER_NONE) | wxWANTS_CHARS) {
    CreateGrid(0, 0);
    HideRowLabels();
    HideColLabels();
    EnableDragColSize(true);
    SetDefaultCellOverflow(true);
    if (item.fontSize_ != 0 || !item.fontName_.empty()) {
        // A face the system lacks falls back to a similar one. The size is
        // taken in points at the screen's resolution, as the page's own
        // controls take theirs: as pixels it made the cells' texts unreadable.
        wxFontInfo font = item.fontSize_ != 0 ? wxFontInfo(double(item.fontSize_))
                                              : wxFontInfo(GetDefaultCellFont().GetFractionalPointSize());
        if (!item.fontName_.empty()) font.FaceName(item.fontName_);
        SetDefaultCellFont(wxFont(font));
    }
    SetDefaultCellBackgroundColour(kGridEmptyColour);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &GridCells::OnLeftClick, this);
    Bind(wxEVT_GRID_EDITOR_SHOWN, &GridCells::OnEditorShown, this);
    Bind(wxEVT_CHAR_HOOK, &GridCells::OnCharHook, this);
}

void GridCells::PlaceCell(int row, int col, const InterfItem& item) {
    if (GetNumberRows() <= row) AppendRows(row + 1 - GetNumberRows());
    if (GetNumberCols() <= col) AppendCols(col + 1 - GetNumberCols());
    int width = item.cx_;
    const bool disabled = (item.style_ & WS_DISABLED) != 0;
    switch (item.cls_) {
        case CLS_BUTTON:
            width = static_cast<int>(item.cx_ * 2.01);
            SetCellRenderer(row, col, new CheckCellRenderer(disabled));
            SetCellValue(row, col, "0");
            checks_.insert({row, col});
            break;
        case CLS_EDIT: break;
        default: SetCellValue(row, col, item.title_);
    }
    SetReadOnly(row, col, true);
    if (disabled) {
        SetCellBackgroundColour(row, col, kGridDisabledColour);
    } else if (item.cls_ == CLS_STATIC) {
        SetCellBackgroundColour(row, col, kGridStaticColour);
    } else {
        SetCellBackgroundColour(row, col, kGridEditableColour);
        SetReadOnly(row, col, false);
    }
    // Columns start at the default width and are only ever narrowed here.
    if (width != 0 && width < GetColSize(col)) SetColSize(col, width);
    cellOf_[static_cast<unsigned>(item.id_)] = {row, col};
    used_.insert({row, col});
}

wxSize GridCells::FillGrid(const std::vector<GridCell>& cells, int fixedRows) {
    BeginBatch();
    for (const GridCell& cell : cells) PlaceCell(cell.row, cell.col, cell.item);
    // The heading rows: fixed at the top, in the labels' look, never edited.
    for (int row = 0; row < std::min(fixedRows, GetNumberRows()); ++row)
        for (int col = 0; col < GetNumberCols(); ++col) {
            SetCellBackgroundColour(row, col, GetLabelBackgroundColour());
            SetCellTextColour(row, col, GetLabelTextColour());
            SetReadOnly(row, col, true);
        }
    if (fixedRows > 0 && fixedRows < GetNumberRows()) FreezeTo(fixedRows, 0);
    for (int row = 0; row < GetNumberRows(); ++row)
        for (int col = 0; col < GetNumberCols(); ++col)
            if (!used_.count({row, col})) SetReadOnly(row, col, true);
    EndBatch();
    return TotalSize();
}

wxSize GridCells::TotalSize() const {
    wxSize total;
    for (int col = 0; col < GetNumberCols(); ++col) total.x += GetColSize(col);
    for (int row = 0; row < GetNumberRows(); ++row) total.y += GetRowSize(row);
    return total;
}

wxSize GridCells::WidenColumnsToTexts() {
    wxClientDC dc(GetGridWindow());
    const int margins = 8;  // the string renderer's, either side of a text
    for (int col = 0; col < GetNumberCols(); ++col) {
        int widest = GetColSize(col);
        for (int row = 0; row < GetNumberRows(); ++row) {
            const wxString text = GetCellValue(row, col);
            const bool spreads = col + 1 < GetNumberCols() && GetCellValue(row, col + 1).empty();
            if (text.empty() || IsCheckCell(row, col) || spreads) continue;
            dc.SetFont(GetCellFont(row, col));
            widest = std::max(widest, dc.GetTextExtent(text).x + margins);
        }
        if (widest > GetColSize(col)) SetColSize(col, widest);
    }
    return TotalSize();
}

bool GridCells::GetCellCheck(int row, int col) const { return GetCellValue(row, col) == "1"; }

void GridCells::SetCellCheck(int row, int col, bool check) { SetCellValue(row, col, check ? "1" : "0"); }

std::wstring GridCells::GetCellText(int row, int col) const { return GetCellValue(row, col).ToStdWstring(); }

void GridCells::SetCellText(int row, int col, const std::wstring& text) { SetCellValue(row, col, text); }

void GridCells::OnLeftClick(wxGridEvent& event) {
    const int row = event.GetRow(), col = event.GetCol();
    if (IsCheckCell(row, col) && !IsReadOnly(row, col)) {
        SetCellCheck(row, col, !GetCellCheck(row, col));
        RefreshBlock(row, col, row, col);
    }
    event.Skip();  // the cursor still moves there
}

// A check cell is toggled, never typed into.
void GridCells::OnEditorShown(wxGridEvent& event) {
    if (IsCheckCell(event.GetRow(), event.GetCol()))
        event.Veto();
    else
        event.Skip();
}

// Enter and Tab belong to the grid (they end an edit and move the cursor),
// and so does Escape while a cell is edited: they do not reach the dialog.
void GridCells::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool gridKey = key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_TAB ||
                         (key == WXK_ESCAPE && IsCellEditControlShown());
    if (gridKey) event.StopPropagation();
    event.Skip();
}

}  // namespace Dravenco

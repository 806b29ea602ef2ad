#pragma once
// The grid of a "More" page: every item of the page is one cell at its
// logical (row, column), shown as the item would be (an edit as an editable
// text cell, a check box as a check cell, a static text as a read-only text
// cell). Disabled items are read-only, the heading rows fixed in the look of
// the grid's labels, and positions without an item empty and read-only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/grid.h>

#include "editors/PageCells.h"

namespace Dravenco {

// The side of a check cell's box for a given scroll-bar arrow width.
int CheckBoxScale(int x);
// The box side of the check cells: CheckBoxScale of the scroll-bar arrow width.
int CheckBoxSide(const wxWindow* window);

// Backgrounds of the cells (as RGB values).
inline const wxColour kGridEmptyColour(192, 192, 192);
inline const wxColour kGridDisabledColour(255, 255, 128);
inline const wxColour kGridStaticColour(224, 224, 224);
inline const wxColour kGridEditableColour(255, 255, 255);

class GridCells : public wxGrid {
public:
    // No rows or columns yet; item in pixels.
    GridCells(wxWindow* parent, const InterfItem& item);

    // Items in pixels; (total width, total height) of the cells.
    wxSize FillGrid(const std::vector<GridCell>& cells, int fixedRows);
    void PlaceCell(int row, int col, const InterfItem& item);
    // Each column as wide as the widest text it holds, but a text that spreads
    // over the empty cell beside it; (total width, total height).
    wxSize WidenColumnsToTexts();

    bool IsCheckCell(int row, int col) const { return checks_.count({row, col}) != 0; }
    bool GetCellCheck(int row, int col) const;
    void SetCellCheck(int row, int col, bool check);
    std::wstring GetCellText(int row, int col) const;
    void SetCellText(int row, int col, const std::wstring& text);

    // The position of an item's identifier; the identifier must be one of the grid's.
    CellKey CellOf(unsigned id) const { return cellOf_.at(id); }

    std::map<unsigned, CellKey> cellOf_;
    std::set<CellKey> used_;

private:
    wxSize TotalSize() const;
    void OnLeftClick(wxGridEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnCharHook(wxKeyEvent& event);

    std::set<CellKey> checks_;
};

}  // namespace Dravenco

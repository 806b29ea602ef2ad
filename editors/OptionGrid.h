#pragma once
// A page's holder of its one grid: made by CreateGrid, destroyed with the
// page's window. The other operations need the grid made first.
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "editors/GridCells.h"
#include "editors/OptionCells.h"

namespace Dravenco {

class OptionGrid : public CellAccess {
public:
    // Item in pixels; whether the window was made.
    bool CreateGrid(wxWindow* parent, const InterfItem& item);
    // Cells in pixels; (total width, total height).
    wxSize FillGrid(const std::vector<GridCell>& cells, int fixedRows);

    void SetTextById(unsigned id, const std::wstring& text) override;
    std::wstring GetTextById(unsigned id) override;
    void SetCheckById(unsigned id, bool check) override;
    bool GetCheckById(unsigned id) override;

    // Every cell counts as changed since the last look.
    void MarkModified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Draws the grid again, unless drawing is held off.
    void RedrawGrid();
    // A cell edited in place keeps its text.
    void EndEditing();

    GridCells* Grid() const { return grid_; }

private:
    GridCells& Cells() const;

    GridCells* grid_ = nullptr;  // owned by its parent window
    bool modified_ = false;
};

// The cells with their items' rectangles in the dialog's pixels.
std::vector<GridCell> MapCells(const wxWindow* dialog, std::vector<GridCell> cells);

}  // namespace Dravenco

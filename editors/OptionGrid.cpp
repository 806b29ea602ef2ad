/*
 * Passes a page's reads and writes by control id on to the cells of one grid: the id is looked up
 * as a row and column, and the text or check call goes to that cell. CreateGrid has to come first,
 * because the lookups go through Cells, which throws a logic_error while there is no grid.
 */
#include "editors/OptionGrid.h"

#include <stdexcept>

#include "editors/DlgUnits.h"

namespace Dravenco {

bool OptionGrid::CreateGrid(wxWindow* parent, const InterfItem& item) {
    // A second call keeps the first grid and answers false.
    if (grid_) return false;
    grid_ = new GridCells(parent, item);
    return true;
}

GridCells& OptionGrid::Cells() const {
    if (!grid_) throw std::logic_error("OptionGrid: the grid is not made");
    return *grid_;
}

wxSize OptionGrid::FillGrid(const std::vector<GridCell>& cells, int fixedRows) {
    return Cells().FillGrid(cells, fixedRows);
}

void OptionGrid::SetTextById(unsigned id, const std::wstring& text) {
    const CellKey at = Cells().CellOf(id);
    grid_->SetCellText(at.row, at.col, text);
}

std::wstring OptionGrid::GetTextById(unsigned id) {
    const CellKey at = Cells().CellOf(id);
    return grid_->GetCellText(at.row, at.col);
}

void OptionGrid::SetCheckById(unsigned id, bool check) {
    const CellKey at = Cells().CellOf(id);
    grid_->SetCellCheck(at.row, at.col, check);
}

bool OptionGrid::GetCheckById(unsigned id) {
    const CellKey at = Cells().CellOf(id);
    return grid_->GetCellCheck(at.row, at.col);
}

void OptionGrid::RedrawGrid() {
    // Inside an open batch nothing is redrawn here.
    if (grid_ && grid_->GetBatchCount() == 0) grid_->ForceRefresh();
}

void OptionGrid::EndEditing() {
    if (grid_ && grid_->IsCellEditControlEnabled()) grid_->DisableCellEditControl();
}

std::vector<GridCell> MapCells(const wxWindow* dialog, std::vector<GridCell> cells) {
    // The vector is a by-value parameter, so converting it leaves a caller's own cells untouched.
    for (GridCell& cell : cells) cell.item = MapItemRect(dialog, cell.item);
    return cells;
}

}  // namespace Dravenco

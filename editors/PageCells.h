#pragma once
// Where the items of a "More" page go: in grid mode each item becomes the
// cell of one grid at its logical (row, column); otherwise it is a control of
// the page's run-time template and the position is not used.
#include <compare>
#include <vector>

#include "editors/templates/InterfItem.h"

namespace Dravenco {

struct CellKey {
    int row = 0;
    int col = 0;
    auto operator<=>(const CellKey&) const = default;
};

struct GridCell {
    int row = 0;
    int col = 0;
    InterfItem item;
};

class PageCells {
public:
    PageCells(bool useGrid, std::vector<GridCell>& cells, std::vector<InterfItem>& items)
        : useGrid_(useGrid), cells_(cells), items_(items) {}

    void Add(int row, int col, InterfItem item);

private:
    bool useGrid_;
    std::vector<GridCell>& cells_;
    std::vector<InterfItem>& items_;
};

}  // namespace Dravenco

/*
 * Stores an item as a grid cell or as a plain template control.
 */
#include "editors/PageCells.h"

namespace Dravenco {

void PageCells::Add(int row, int col, InterfItem item) {
    if (useGrid_)
        cells_.push_back({row, col, std::move(item)});
    else
        items_.push_back(std::move(item));
}

}  // namespace Dravenco

#pragma once
// The arguments of a "More" option page, for a node of the older network or a
// Modbus instrument: what its builder lays out (the identifier table, the
// content's extent, the grid's cells and place) and how it is shown.
#include <vector>

#include "editors/OptionCells.h"
#include "editors/PageCells.h"
#include "editors/templates/InterfItem.h"

namespace Dravenco {

// The caller's flags, one byte each.
struct MoreFlags {
    bool supervisor;  // the password-free boxes may be edited
    bool timeAsDHMS;  // delays and hour counters as time text
    bool useGrid;     // the cells in one grid rather than as dialog controls
};
MoreFlags DecodeMoreFlags(int flags);

InterfItem MoreGridItem();

template <class NodeT>
struct MoreArgs {
    MoreArgs(const NodeT& node, size_t columns, size_t parameters, int flags)
        : node_(node),
          ids_(columns, std::vector<unsigned>(parameters, 0)),
          timeAsDHMS_(DecodeMoreFlags(flags).timeAsDHMS),
          useGrid_(DecodeMoreFlags(flags).useGrid),
          gridItem_(MoreGridItem()) {}

    const NodeT& node_;
    IdTable ids_;
    int maxX_ = 0;  // right end of the content, dialog units
    int maxY_ = 0;  // bottom of the content, dialog units
    bool timeAsDHMS_;
    bool useGrid_;
    std::vector<GridCell> cells_;
    InterfItem gridItem_;
};

}  // namespace Dravenco

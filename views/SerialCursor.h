#pragma once
// The serial-log view's circular display: while the log grows each line
// takes the next row; once it is full the newest line overwrites the row of
// the oldest, so a new line never moves the others. The cursor tells which
// rows still have to be drawn.
#include <utility>
#include <vector>

namespace Dravenco {

struct SerialCursor {
    enum Kind { opened = 0, grown = 1, dropped = 2, everything = 3, drawn = 4 };

    unsigned knownSize_ = 0;
    unsigned start_ = 0;  // the first row still to draw
    unsigned head_ = 0;   // the row of the newest line

    void Update(int kind, unsigned size);
    // Inclusive row ranges still to draw, top first.
    std::vector<std::pair<unsigned, unsigned>> PendingRows(unsigned size) const;
};

// The log index shown in a row.
unsigned SerialLineOfRow(unsigned row, unsigned size, unsigned head);

}  // namespace Dravenco

/*
 * Keeps a ring of rows: Update moves the newest row and the first row still to draw, and the other
 * functions turn these into row ranges and log indexes.
 */
#include "views/SerialCursor.h"

namespace Dravenco {

void SerialCursor::Update(int kind, unsigned size) {
    if (size == 0) {
        head_ = start_ = 0;
        return;
    }
    switch (kind) {
        case opened:
        case grown:
            if (knownSize_ < size) {
                head_ = size - 1;
                knownSize_ = size;
            }
            break;
        case dropped:
            if (++head_ >= size) head_ = 0;
            // The newest line has reached the first pending row, so every row is now pending; the
            // check at the end wraps start_ to 0.
            if (head_ == start_) start_ = head_ + 1;
            break;
        case everything: start_ = head_ + 1; break;
        // The newest row stays pending after a draw.
        case drawn: start_ = head_; break;
        default: break;
    }
    if (start_ >= size) start_ = 0;
}

std::vector<std::pair<unsigned, unsigned>> SerialCursor::PendingRows(unsigned size) const {
    if (size == 0) return {};
    if (start_ <= head_) return {{start_, head_}};
    return {{0, head_}, {start_, size - 1}};
}

unsigned SerialLineOfRow(unsigned row, unsigned size, unsigned head) {
    return row <= head ? row + (size - 1 - head) : row - head - 1;
}

}  // namespace Dravenco

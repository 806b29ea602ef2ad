/*
 * Looks up the identifier for a column and parameter, then passes the value to or from the
 * display. The lookups use at(), so an index outside the table throws std::out_of_range, unlike an
 * empty place, which just returns false.
 */
#include "editors/OptionCells.h"

namespace Dravenco {

bool OptionCells::PutText(size_t c, size_t i, const std::wstring& text) {
    const unsigned id = ids_.at(c).at(i);
    if (id == 0) return false;
    access_.SetTextById(id, text);
    return true;
}

bool OptionCells::TakeText(size_t c, size_t i, std::wstring& out) {
    const unsigned id = ids_.at(c).at(i);
    if (id == 0) return false;
    out = access_.GetTextById(id);
    return true;
}

bool OptionCells::PutCheck(size_t c, size_t i, bool check) {
    const unsigned id = ids_.at(c).at(i);
    if (id == 0) return false;
    access_.SetCheckById(id, check);
    return true;
}

bool OptionCells::TakeCheck(size_t c, size_t i, bool& out) {
    const unsigned id = ids_.at(c).at(i);
    if (id == 0) return false;
    out = access_.GetCheckById(id);
    return true;
}

}  // namespace Dravenco

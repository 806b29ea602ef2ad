#pragma once
// The toolkit takes ids below 0x8000 only: the program's ids from 0x8000 (its
// own commands and the controls of its dialogs) and from 0xE000 (the standard
// commands) are moved below it at the edge, keeping their order, so a range
// stays a range. Ids below 0x4000 are the same on both sides.
namespace Dravenco {

constexpr int WxId(int id) {
    if (id >= 0xE000) return id - 0xE000 + 0x6000;
    if (id >= 0x8000) return id - 0x8000 + 0x4000;
    return id;
}
constexpr int ProgramId(int wxId) {
    if (wxId >= 0x6000) return wxId - 0x6000 + 0xE000;
    if (wxId >= 0x4000) return wxId - 0x4000 + 0x8000;
    return wxId;
}

}  // namespace Dravenco

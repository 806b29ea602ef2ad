#pragma once
// One item of a dialog template built at run time: the first item of a
// template describes the dialog itself (the container), every other one a
// control. Positions and sizes are in dialog units; identifiers, positions
// and sizes keep only their low 16 bits in the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Bytes.h"

namespace Dravenco {

struct InterfItem {
    InterfItem(int32_t id, int32_t cls, uint32_t style, std::wstring title, int32_t x, int32_t y, int32_t cx,
               int32_t cy, uint32_t exStyle, int32_t fontSize, std::wstring fontName);

    // The entry of one control: style, extended style, rectangle, id, the
    // class by ordinal, the title as UTF-16 text, no creation data.
    VUC ItemTemplate() const;
    size_t ItemSize() const;
    // The header of a dialog of n controls (0 < n < 65535): style, no
    // extended style, the count, rectangle, no menu, the standard dialog
    // class, the caption and the font (point size 0 writes 8, an empty face
    // name writes "Arial"). The style should carry DS_SETFONT, as the font is
    // always written.
    VUC ContainerTemplate(unsigned n) const;
    size_t ContainerSize() const;

    bool operator==(const InterfItem&) const = default;

    int32_t id_;   // ignored for the container
    int32_t cls_;  // ignored for the container
    uint32_t style_;
    std::wstring title_;  // used up to its first zero character
    int32_t x_, y_, cx_, cy_;
    uint32_t exStyle_;      // ignored for the container
    int32_t fontSize_;      // container only
    std::wstring fontName_; // container only; used up to its first zero character
};

}  // namespace Dravenco

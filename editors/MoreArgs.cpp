#include "editors/MoreArgs.h"

namespace Dravenco {

MoreFlags DecodeMoreFlags(int flags) {
    auto byte = [flags](int k) { return ((flags >> (8 * k)) & 0xFF) != 0; };
    return {byte(0), byte(1), byte(2)};
}

// Child, visible, border, tab stop; placed and sized by the builder.
InterfItem MoreGridItem() { return InterfItem(0, 0, 0x50810000, L"Grid", 0, 0, 0, 0, 0, 8, L"Arial"); }

}  // namespace Dravenco

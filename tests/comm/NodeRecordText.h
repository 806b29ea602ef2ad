#pragma once
// The text on the line of the record that carries data of a type to or from a node.
#include <string>

#include "comm/HexRec.h"

namespace Dravenco::Testing {

inline std::string NodeRecordText(int node, int type, const VUC& data) {
    return IntelHex::HexRec(static_cast<int>(data.size()), 0x1800 + node, type, data).Text();
}

}  // namespace Dravenco::Testing

#pragma once
// The window of "Edit Instrument" and the ids of its controls.
#include "core/Bytes.h"

namespace Dravenco::InstrEditIds {

enum : int {
    kDefault = 1117, kMore = 1119, kModbus = 1144,
    kAddress = 1105, kName = 1100, kActive = 1101,
    kCopyBas = 1140, kCopyAdv = 1132, kCopySub = 1142,
    kXr = 1102, kYr = 1124, kXt = 1122, kYt = 1123, kXs = 1103, kYs = 1125, kXn = 1104, kYn = 1126,
    kGr = 1106, kHr = 1127, kGt = 1130, kHt = 1131, kGs = 1107, kHs = 1128, kGn = 1108, kHn = 1129,
    kVr = 1109, kVs = 1110, kVn = 1111, kPr = 1112, kPs = 1113, kPn = 1114,
    kOnLinkAlarm = 1116, kLostLinkDelay = 1115,
};

}  // namespace Dravenco::InstrEditIds

namespace Dravenco {

VUC InstrEditTemplate();

}  // namespace Dravenco

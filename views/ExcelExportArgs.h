#pragma once
// The request of the data export dialog: which instrument, which span, which
// sheets, which way, and the files.
#include <cstdint>
#include <string>

#include "core/NoInit.h"

namespace Dravenco {

struct ExcelExportArgs {
    NoInit<bool, false> accepted_;  // the dialog was confirmed and passed its checks
    NoInit<int, 0> add_;            // network address of the instrument
    NoInit<int, 0> sad_;            // Modbus sub address, used with withSub_
    NoInit<bool, false> withSub_;   // a Modbus sub-instrument below add_ is exported
    int32_t from_ = 0;              // first time of the span (seconds since 1970)
    int32_t to_ = 0;                // last time of the span
    NoInit<bool, false> raw_;       // write the raw readings
    NoInit<bool, false> quality_;   // write the quality data
    NoInit<bool, false> useExcel_;  // through the spreadsheet application, else by our own file kit
    NoInit<bool, false> openTarget_;
    std::wstring template_;  // may be empty
    std::wstring saveAs_;
};

}  // namespace Dravenco

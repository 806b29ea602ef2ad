#pragma once
// The readings of one instrument over a time window, read back from its
// history file for the graph and the spreadsheet export.
#include <vector>

#include "comm/InstrParOptPlt.h"

namespace Dravenco {

struct LogSeries {
    std::vector<int> times;                  // seconds after the start of the window
    std::vector<std::vector<double>> values;  // one series per chosen parameter, each as long as times
    std::vector<InstrParOptPlt> options;      // the chosen parameters' plot options, in the order of values
};

}  // namespace Dravenco

#pragma once
// The history readers as the graph and the exports call them: the node gives
// the model and the plot options of its parameters.
#include <ctime>
#include <string>

#include "comm/LogSeries.h"
#include "network/MBNd.h"
#include "network/Node.h"

namespace Dravenco {

LogSeries LoadMasterLog(const Node& node, int address, time_t from, time_t to, const std::wstring& folder, bool all);
LogSeries LoadMBMasterLog(const MBNd& node, int address, int subAddress, time_t from, time_t to,
                          const std::wstring& folder, bool all);
// A series read with `all`, thinned by the node's model.
LogSeries FilterLogSeries(const LogSeries& series, const Node& node);

}  // namespace Dravenco

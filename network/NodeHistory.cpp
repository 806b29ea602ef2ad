#include "network/NodeHistory.h"

#include "comm/HistoryFiles.h"

namespace Dravenco {

LogSeries LoadMasterLog(const Node& node, int address, time_t from, time_t to, const std::wstring& folder, bool all) {
    return LoadMasterLog(node.NodeInstr().GetIP(), node.PltOpt(), address, from, to, folder, all);
}

LogSeries LoadMBMasterLog(const MBNd& node, int address, int subAddress, time_t from, time_t to,
                          const std::wstring& folder, bool all) {
    return LoadMBMasterLog(node.NodeInsMB().GetIP(), node.PltOpt(), address, subAddress, from, to, folder, all);
}

LogSeries FilterLogSeries(const LogSeries& series, const Node& node) {
    return FilterLogSeries(series, node.NodeInstr().GetIP());
}

}  // namespace Dravenco

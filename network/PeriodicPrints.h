#pragma once
// The graph jobs of the window thread: the periodic print of each
// instrument's last complete period, and the graph windows a document opens
// with. The graphs themselves belong to the views, which install them here.
#include <ctime>
#include <functional>
#include <string>

namespace Dravenco {

class InstrNetOpt;
class NetDoc;

// One instrument's history over [from_, to_]; sub_ tells a Modbus instrument
// (add_, sad_) from a node of the older network (add_).
struct GraphRequest {
    int add_;
    int sad_;
    bool sub_;
    time_t from_;
    time_t to_;
};

struct GraphActions {
    // Prints the graph; the result is not looked at.
    std::function<bool(NetDoc&, const GraphRequest&)> printGraphic_;
    // Opens a graph window that refreshes itself periodically.
    std::function<void(NetDoc&, const GraphRequest&, bool periodicRefresh, bool second)> newGraphic_;
};

// Empty until the views install theirs: without a display nothing is drawn.
GraphActions& InstalledGraphActions();

// Prints, for every instrument whose print task is due, the period before the
// one just begun; marks the document modified and posts signal 27 (28 for a
// Modbus instrument). True when at least one print ran. Nothing while polling
// is off.
bool RpAll(InstrNetOpt& p);
// A graph window over the last 24 hours for every active instrument whose
// graph-view task is enabled. Always false.
bool InitRv(const InstrNetOpt& p);

// The window thread's once-a-second checks: instrument alarms, the blackout,
// link alarms unless the whole network is down, then the prints.
void SecondTickChecks(InstrNetOpt& p, const std::wstring& folder);

}  // namespace Dravenco

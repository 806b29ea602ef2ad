#include "network/PeriodicPrints.h"

#include <optional>
#include <vector>

#include "core/Clock.h"
#include "core/DocSignal.h"
#include "network/Alarms.h"
#include "network/FoundAgain.h"
#include "network/InsMBNet.h"
#include "network/NetAddressLists.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"
#include "network/PeriodicTasks.h"

namespace Dravenco {
namespace {

constexpr time_t day = 86400;

// The window [end - period, end], or [0, end] when that is empty.
GraphRequest Span(int add, int sad, bool sub, time_t end, time_t period) {
    time_t from = end - period;
    if (end <= from) from = 0;
    return {add, sad, sub, from, end};
}

// The print task of the instrument at the address, checked and moved under
// one hold of the network lock; the graph is printed and the signal posted
// after it.
bool PrintIfDue(InstrNetOpt& p, const NetAddSad& entry) {
    std::optional<GraphRequest> request;
    const auto check = [&](auto& n) {
        if (!ChkAndP(p, n)) return;
        const time_t period = n.NOpt().ps_.Ref();
        request = Span(entry.add_, entry.sad_, entry.sub_, n.NSt().pn_.Ref() - period, period);
    };
    if (entry.sub_) WithMBNd(p, entry.add_, entry.sad_, check);
    else WithNode(p, entry.add_, check);
    if (!request) return false;
    NetDoc& doc = p.RDviDocIStd();
    doc.IsModifSet(true);
    if (const auto& print = InstalledGraphActions().printGraphic_) print(doc, *request);
    doc.PostSignal(entry.sub_ ? AddSadCode(entry.add_, entry.sad_) : entry.add_, entry.sub_ ? dsMbPrinted : dsPrinted);
    return true;
}

template <typename Instrument>
bool ShowsGraph(const Instrument& n) {
    return n.NOpt().act_.Ref() && n.NOpt().vr_.Ref();
}

std::vector<NetAddSad> InstrumentsListed(const InstrNetOpt& p) {
    return UnderNetLock(p, [](const InstrNet& net) { return NetAddSadList(net); });
}

}  // namespace

GraphActions& InstalledGraphActions() {
    static GraphActions actions;
    return actions;
}

bool RpAll(InstrNetOpt& p) {
    if (!RxEn(p)) return false;
    bool printed = false;
    for (const NetAddSad& entry : InstrumentsListed(p)) printed |= PrintIfDue(p, entry);
    return printed;
}

bool InitRv(const InstrNetOpt& p) {
    if (!RxEn(p)) return false;
    const auto& open = InstalledGraphActions().newGraphic_;
    if (!open) return false;
    NetDoc& doc = p.RDviDocIStd();
    const time_t now = Now();
    // The graphs to open are chosen under one hold and opened after it.
    const std::vector<NetAddSad> shown = UnderNetLock(p, [](const InstrNet& net) {
        // The Modbus instruments of a node that shows no graph open none either.
        std::vector<NetAddSad> entries;
        for (const auto& [add, node] : net.Map().Elements()) {
            if (!ShowsGraph(node)) continue;
            entries.push_back({add, 0, false});
            for (const auto& [sad, sub] : node.CSubMBNet().Map().Elements())
                if (ShowsGraph(sub)) entries.push_back({add, sad, true});
        }
        return entries;
    });
    for (const NetAddSad& entry : shown) open(doc, Span(entry.add_, entry.sad_, entry.sub_, now, day), true, false);
    return false;
}

void SecondTickChecks(InstrNetOpt& p, const std::wstring& folder) {
    AlarmsInstr(p, folder);
    if (!Blackout(&p.RDviDocIStd(), p, folder)) AlarmsLink(p, folder);
    RpAll(p);
}

}  // namespace Dravenco

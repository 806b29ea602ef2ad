#include "network/PeriodicPrints.h"

#include <mutex>

#include "core/Clock.h"
#include "core/DocSignal.h"
#include "network/Alarms.h"
#include "network/InsMBNet.h"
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

template <typename Instrument>
bool PrintIfDue(InstrNetOpt& p, Instrument& n, int add, int sad, bool sub) {
    if (!ChkAndP(p, n)) return false;
    NetDoc& doc = p.RDviDocIStd();
    doc.IsModifSet(true);
    GraphRequest request;
    {
        std::lock_guard lock(p.NetLock());
        const time_t period = n.NOpt().ps_.Ref();
        request = Span(add, sad, sub, n.NSt().pn_.Ref() - period, period);
    }
    if (const auto& print = InstalledGraphActions().printGraphic_) print(doc, request);
    doc.PostSignal(sub ? AddSadCode(add, sad) : add, sub ? dsMbPrinted : dsPrinted);
    return true;
}

template <typename Instrument>
bool ShowsGraph(const InstrNetOpt& p, const Instrument& n) {
    std::lock_guard lock(p.NetLock());
    return n.NOpt().act_.Ref() && n.NOpt().vr_.Ref();
}

}  // namespace

GraphActions& InstalledGraphActions() {
    static GraphActions actions;
    return actions;
}

bool RpAll(InstrNetOpt& p) {
    if (!RxEn(p)) return false;
    bool printed = false;
    InstrNet& net = p.NCPIN();
    for (auto* node = net.begin(); node != net.end(); node = net.next(node)) {
        auto& [add, n] = *node;
        printed |= PrintIfDue(p, n, add, 0, false);
        InsMBNet& subNet = n.SubMBNet();
        for (auto* sub = subNet.begin(); sub != subNet.end(); sub = subNet.next(sub))
            printed |= PrintIfDue(p, sub->second, add, sub->first, true);
    }
    return printed;
}

bool InitRv(const InstrNetOpt& p) {
    if (!RxEn(p)) return false;
    const auto& open = InstalledGraphActions().newGraphic_;
    if (!open) return false;
    NetDoc& doc = p.RDviDocIStd();
    const time_t now = Now();
    const InstrNet& net = p.PIN();
    for (auto* node = net.begin(); node != net.end(); node = net.next(node)) {
        const auto& [add, n] = *node;
        if (!ShowsGraph(p, n)) continue;
        open(doc, Span(add, 0, false, now, day), true, false);
        const InsMBNet& subNet = n.CSubMBNet();
        for (auto* sub = subNet.begin(); sub != subNet.end(); sub = subNet.next(sub))
            if (ShowsGraph(p, sub->second)) open(doc, Span(add, sub->first, true, now, day), true, false);
    }
    return false;
}

void SecondTickChecks(InstrNetOpt& p, const std::wstring& folder) {
    AlarmsInstr(p, folder);
    if (!Blackout(&p.RDviDocIStd(), p, folder)) AlarmsLink(p, folder);
    RpAll(p);
}

}  // namespace Dravenco

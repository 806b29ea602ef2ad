#include "network/Alarms.h"

#include <mutex>
#include <vector>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "core/Clock.h"
#include "core/Deadlines.h"
#include "network/FoundAgain.h"
#include "network/InsMBNet.h"
#include "network/NetAddressLists.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"

namespace Dravenco {
namespace {

// What the checks need to know of an instrument beside its options and state.
struct Who {
    int code;  // packed address
    int add;
    int sad;
};

int AlarmCode(const Node& n) { return Alarm(n.NodeInstr().GetIP(), n.Latest()); }
int AlarmCode(const MBNd& n) { return Alarm(n.NodeInsMB().GetIP(), n.Latest()); }
std::wstring AlarmTextOf(const Node& n, const Who&, int code) { return n.NodeInstr().AlarmText(code); }
std::wstring AlarmTextOf(const MBNd&, const Who& who, int) { return AlarmName(who.add, who.sad); }
bool Answers(const Node& n) { return n.NSt().link_ == Node::yes_link; }
bool Answers(const MBNd& n) { return n.NSt().link_ == MBNd::m_yes_link; }
bool LinkIsDown(const Node& n) { return n.NSt().link_ == Node::no_link || n.NSt().link_ == Node::lost_link; }
bool LinkIsDown(const MBNd& n) { return n.NSt().link_ == MBNd::m_no_link || n.NSt().link_ == MBNd::m_lost_link; }
bool UntestedOrAnswering(const Node& n) { return n.NSt().link_ == Node::to_check || Answers(n); }
bool UntestedOrAnswering(const MBNd& n) { return n.NSt().link_ == MBNd::m_to_check || Answers(n); }

// Each check visits its instrument twice, each time under one hold of the
// network lock: to decide and copy what the alarm hook gets, and, once the hook
// has returned, to remember what was reported. The visit finds the instrument
// (by address, for the once-a-second pass) and says whether it was there; an
// instrument removed while the hook ran is not written.
template <typename Visit>
bool InstrAlarmCheck(NetDoc* doc, Visit visit, const Who& who, const std::wstring& path) {
    SendAlarmArgs args{doc, false, atInstr, who.code, {}, 0, {}, path};
    int code = 0;
    bool report = false;
    visit([&](const auto& n) {
        code = AlarmCode(n);
        const int previous = n.NSt().previousAlarm_.Ref();
        if (!Answers(n) || code == previous) return;
        report = true;
        args.on_ = code != 0;
        args.roomName_ = n.NOpt().nm_.Ref();
        args.alarm_ = code != 0 ? code : previous;
        args.alName_ = AlarmTextOf(n, who, args.alarm_);
    });
    if (!report) return false;
    // The remembered state is stored only once the hook has returned, so an
    // alarm whose hook fails is reported again at the next check.
    OnSendAlarm(args);
    visit([&](auto& n) { n.NStRef().previousAlarm_ = code; });
    return true;
}

template <typename Visit>
bool LinkAlarmCheck(NetDoc* doc, Visit visit, const Who& who, const std::wstring& path) {
    SendAlarmArgs args{doc, false, atLink, who.code, {}, 0, {}, path};
    bool report = false;
    visit([&](const auto& n) {
        args.on_ = LinkIsDown(n);
        if (!n.NOpt().actOnLinkAlarm_.Ref() || args.on_ == n.NSt().wasLinkAlarm_.Ref()) return;
        report = true;
        args.roomName_ = n.NOpt().nm_.Ref();
        args.alarm_ = AlarmCode(n);
        args.alName_ = AlarmTextOf(n, who, args.alarm_);
    });
    if (!report) return false;
    OnSendAlarm(args);
    visit([&](auto& n) { n.NStRef().wasLinkAlarm_ = args.on_; });
    return true;
}

// A visit of an instrument the caller holds, under the network lock.
template <typename Instrument>
auto Held(InstrNetOpt& p, Instrument& n) {
    return [&p, &n](auto&& work) {
        const std::lock_guard lock(p.NetLock());
        work(n);
        return true;
    };
}

// Visits of the instrument at an address, found again at each.
auto NodeAt(InstrNetOpt& p, int add) {
    return [&p, add](auto&& work) { return WithNode(p, add, work); };
}
auto MBNdAt(InstrNetOpt& p, int add, int sad) {
    return [&p, add, sad](auto&& work) { return WithMBNd(p, add, sad, work); };
}

// The instruments are listed under one hold, then checked one by one, each
// found again by its address.
template <typename NodeCheck, typename SubCheck>
bool FirstToReport(InstrNetOpt& p, NodeCheck nodeCheck, SubCheck subCheck) {
    if (!RxEn(p)) return false;
    const std::vector<NetAddSad> entries = UnderNetLock(p, [](const InstrNet& net) { return NetAddSadList(net); });
    for (const NetAddSad& entry : entries)
        if (entry.sub_ ? subCheck(entry.add_, entry.sad_) : nodeCheck(entry.add_)) return true;
    return false;
}

template <typename Instrument>
bool PollsReadings(const Instrument& n) {
    return n.NOpt().act_.Ref() && n.NOpt().xr_.Ref();
}

}  // namespace

bool AlCheckAndDo(NetDoc* doc, Node& n, int add, const std::wstring& path) {
    return InstrAlarmCheck(doc, Held(*doc->PINO(), n), {add, add, 0}, path);
}
bool AlCheckAndDo(NetDoc* doc, MBNd& n, int add, int sad, const std::wstring& path) {
    return InstrAlarmCheck(doc, Held(*doc->PINO(), n), {AddSadCode(add, sad), add, sad}, path);
}
bool LinkCheckAndDo(NetDoc* doc, Node& n, int add, const std::wstring& path) {
    return LinkAlarmCheck(doc, Held(*doc->PINO(), n), {add, add, 0}, path);
}
bool LinkCheckAndDo(NetDoc* doc, MBNd& n, int add, int sad, const std::wstring& path) {
    return LinkAlarmCheck(doc, Held(*doc->PINO(), n), {AddSadCode(add, sad), add, sad}, path);
}

bool AlarmsInstr(InstrNetOpt& p, const std::wstring& path) {
    NetDoc* doc = &p.RDviDocIStd();
    return FirstToReport(
        p, [&](int add) { return InstrAlarmCheck(doc, NodeAt(p, add), {add, add, 0}, path); },
        [&](int add, int sad) { return InstrAlarmCheck(doc, MBNdAt(p, add, sad), {AddSadCode(add, sad), add, sad}, path); });
}

bool AlarmsLink(InstrNetOpt& p, const std::wstring& path) {
    NetDoc* doc = &p.RDviDocIStd();
    return FirstToReport(
        p, [&](int add) { return LinkAlarmCheck(doc, NodeAt(p, add), {add, add, 0}, path); },
        [&](int add, int sad) { return LinkAlarmCheck(doc, MBNdAt(p, add, sad), {AddSadCode(add, sad), add, sad}, path); });
}

bool BlackoutImmediate(const InstrNetOpt& p) {
    std::lock_guard lock(p.NetLock());
    bool any = false;
    const InstrNet& net = p.PIN();
    for (auto* node = net.begin(); node != net.end(); node = net.next(node)) {
        const Node& n = node->second;
        if (!PollsReadings(n)) continue;
        any = true;
        if (UntestedOrAnswering(n)) return false;
        const InsMBNet& subNet = n.CSubMBNet();
        for (auto* sub = subNet.begin(); sub != subNet.end(); sub = subNet.next(sub)) {
            if (!PollsReadings(sub->second)) continue;
            if (UntestedOrAnswering(sub->second)) return false;
        }
    }
    return any;
}

bool Blackout(NetDoc* doc, const InstrNetOpt& p, const std::wstring& path) {
    const NetOpt options = p.NetO();
    const bool silent = BlackoutImmediate(p) && options.onNetAlarm_.Ref();
    bool expired;
    bool wasOn;
    {
        std::lock_guard lock(p.NetLock());
        NetSt state = p.NetS();
        time_t deadline = state.nextNetAlarm_.Ref();
        expired = DeadlineExpired(silent, deadline, options.intNetAlarm_.Ref());
        state.nextNetAlarm_ = deadline;
        p.NetS(state);
        wasOn = state.wasNetAlarm_.Ref();
    }
    if (!options.onNetAlarm_.Ref()) return false;
    if (expired == wasOn) return expired;
    OnSendAlarm({doc, expired, atAllNet, 0, {}, 0, {}, path});
    std::lock_guard lock(p.NetLock());
    NetSt state = p.NetS();
    state.wasNetAlarm_ = expired;
    p.NetS(state);
    return expired;
}

std::wstring AlarmName(int add, int sad) { return L"A_" + std::to_wstring(add) + L"_" + std::to_wstring(sad); }

int AddSadCode(int add, int sad) { return add + 256 * sad; }

}  // namespace Dravenco

#include "network/PeriodicTasks.h"

#include <mutex>
#include <optional>
#include <tuple>

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "comm/HistoryFiles.h"
#include "comm/InstrTransfers.h"
#include "comm/ModbusSequences.h"
#include "network/InstrNetOpt.h"
#include "network/LinkText.h"
#include "network/NodeCompletion.h"

namespace Dravenco {
namespace {

// Where an instrument sits: a node of the older network (sad 0) or a Modbus
// instrument below one.
struct Where {
    int add;
    int sad;
    int AdS() const { return AdSFromAddSad(add, sad); }
};

template <typename NodeType, typename Options, typename State, typename Parameters, typename ParameterValues>
struct KindTypes {
    using NodeT = NodeType;
    using Opt = Options;
    using St = State;
    using Pars = Parameters;
    using Values = ParameterValues;
};

// What tells the two kinds of instrument apart in a task; At gives the
// arguments that locate it for the transfer and history functions.
struct NodeKind : KindTypes<Node, NodeOpt, NodeSt, InstrPars, InstrParValues> {
    static Pars Model(const Node& n) { return n.NodeInstr().GetIP(); }
    static std::tuple<int> At(Where w) { return {w.add}; }
    static void Store(Node& n, const Values& values, bool readings) {
        if (readings) n.LatestReadings(values);
        else n.LatestSettings(values);
    }
    static void HandOver(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, Where w, const boost::function<void(Node&)>& store,
                         const boost::function<void()>& after) {
        HandOverNodeCompletion(d2t, p, w.add, store, after);
    }
    // Under the network lock; null when the address holds no node now.
    static Node* Find(InstrNetOpt& p, Where w) {
        auto* element = p.NCPIN().Map().Find(w.add);
        return element ? &element->second : nullptr;
    }
    static constexpr int modbusShift = 0;  // odd signal numbers
};

struct MBNdKind : KindTypes<MBNd, MBNdOpt, MBNdSt, InsMBPars, InsMBParValues> {
    static Pars Model(const MBNd& n) { return n.NodeInsMB().GetIP(); }
    static std::tuple<int, int> At(Where w) { return {w.add, w.sad}; }
    static void Store(MBNd& n, const Values& values, bool readings) {
        const InsMBPars model = Model(n);
        n.LatestByPos(values, readings ? PossReadings(model, false) : PossSettings(model, false));
    }
    static void HandOver(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, Where w, const boost::function<void(MBNd&)>& store,
                         const boost::function<void()>& after) {
        HandOverMBNdCompletion(d2t, p, w.add, w.sad, store, after);
    }
    static MBNd* Find(InstrNetOpt& p, Where w) {
        Node* node = NodeKind::Find(p, w);
        if (!node) return nullptr;
        auto* element = node->SubMBNet().Map().Find(w.sad);
        return element ? &element->second : nullptr;
    }
    static constexpr int modbusShift = 1;  // even signal numbers
};

// The readings or the settings side of a transfer task, for either kind.
template <typename Kind>
typename Kind::Pars Params(const typename Kind::NodeT& n, bool readings) {
    return readings ? JustRead(Kind::Model(n)) : JustSet(Kind::Model(n));
}
template <typename Kind>
bool Transfer(const typename Kind::Opt& o, typename Kind::St& s, const typename Kind::Pars& pars, Where w,
              typename Kind::Values& values, bool readings, SerCommAct* act) {
    return std::apply(
        [&](auto... at) {
            return readings ? LinkAfterRead(o, s, pars, at..., values, act) : LinkAfterSet(o, s, pars, at..., values, act);
        },
        Kind::At(w));
}
template <typename Kind>
void Log(const typename Kind::Pars& pars, Where w, const std::wstring& folder, const typename Kind::Values& values,
         bool readings) {
    std::apply(
        [&](auto... at) {
            if (readings) LogReadingsToMaster(pars, at..., folder, values);
            else LogSettingsToMaster(pars, at..., folder, values);
        },
        Kind::At(w));
}

// One of the four transfer tasks, for options O and state S.
template <typename O, typename S>
struct Task {
    bool (*due)(const O&, const S&);
    void (*next)(const O&, S&);  // when due
    bool (*retrying)(const O&);  // enabled with its retry flag (act_ aside)
    bool readings;               // else settings
    bool history;
    DocSignal ok;                // for an instrument of the older network
    DocSignal failed;
};

template <typename O, typename S>
constexpr Task<O, S> xTask{IsXDue<O, S>, NextX<O, S>, [](const O& o) { return o.xr_.Ref() && o.xt_.Ref(); },
                           true, false, dsRxOk, dsRxKo};
template <typename O, typename S>
constexpr Task<O, S> yTask{IsYDue<O, S>, NextY<O, S>, [](const O& o) { return o.yr_.Ref() && o.yt_.Ref(); },
                           false, false, dsRyOk, dsRyKo};
// The readings g fetches serve as x, the settings h fetches as y.
template <typename O, typename S>
constexpr Task<O, S> gTask{IsGDue<O, S>,
                           [](const O& o, S& s) {
                               NextX(o, s);
                               NextG(o, s);
                           },
                           [](const O& o) { return o.gr_.Ref() && o.gt_.Ref(); }, true, true, dsRgOk, dsRgKo};
template <typename O, typename S>
constexpr Task<O, S> hTask{IsHDue<O, S>,
                           [](const O& o, S& s) {
                               NextY(o, s);
                               NextH(o, s);
                           },
                           [](const O& o) { return o.hr_.Ref() && o.ht_.Ref(); }, false, true, dsRhOk, dsRhKo};

// Whether a task that is not due runs all the same, to fetch values of its
// kind that never arrived.
template <typename O, typename S, typename NodeT>
bool Retried(const Task<O, S>& task, const O& o, const NodeT& n) {
    return o.act_.Ref() && task.retrying(o) && !(task.readings ? n.IsValidRead() : n.IsValidSet());
}

// The window thread's half: the link state and, on success, the values are
// stored in the instrument found again under the lock; the history line and
// the signal follow outside it.
template <typename Kind>
void StoreCompletion(typename Kind::NodeT& n, const typename Kind::St& copy, const typename Kind::Values& values, bool ok,
           const Task<typename Kind::Opt, typename Kind::St>& task) {
    auto& live = n.NStRef();
    live.link_ = copy.link_;
    live.lostLinkTimeOut_ = copy.lostLinkTimeOut_;
    if (ok) Kind::Store(n, values, task.readings);
}

template <typename Kind>
void AfterCompletion(Where w, const ConnFun& cf, const typename Kind::Pars& pars, const typename Kind::Values& values,
          const std::wstring& folder, bool ok, const Task<typename Kind::Opt, typename Kind::St>& task) {
    if (ok && task.history) Log<Kind>(pars, w, folder, values, task.readings);
    cf.fun_(w.AdS(), static_cast<DocSignal>((ok ? task.ok : task.failed) + Kind::modbusShift));
}

// Under the network lock: when the task is due (its next times move) or
// retried, the transfer made ready with copies of all it needs, so that it
// runs without the lock and without touching the instrument, which may be
// gone by then. Empty when the task is not wanted.
template <typename Kind>
TakenTransfer Take(InstrNetOpt& p, typename Kind::NodeT& n, Where w, const std::wstring& folder, const ConnFun& cf,
                   const D2TFun_Fun_wrap& d2t, SerCommAct* act, const Task<typename Kind::Opt, typename Kind::St>& task) {
    const auto& liveOptions = n.NOpt();
    auto& live = n.NStRef();
    const bool due = task.due(liveOptions, live);
    if (!due && !Retried(task, liveOptions, n)) return {};
    if (due) task.next(liveOptions, live);
    const typename Kind::Opt options = liveOptions;
    const typename Kind::St copy = live;
    const typename Kind::Pars pars = Params<Kind>(n, task.readings);
    return [&p, options, copy, pars, w, folder, cf, d2t, act, task] {
        typename Kind::St state = copy;
        typename Kind::Values values = NewValue(pars);
        const bool ok = Transfer<Kind>(options, state, pars, w, values, task.readings, act);
        Kind::HandOver(
            d2t, p, w,
            [state, values, ok, task](typename Kind::NodeT& node) { StoreCompletion<Kind>(node, state, values, ok, task); },
            [w, cf, pars, values, folder, ok, task] { AfterCompletion<Kind>(w, cf, pars, values, folder, ok, task); });
    };
}

// The instrument is found at its address under the lock: the caller may have
// waited for the line, and an instrument it saw before may be gone.
template <typename Kind>
bool ChkAndT(InstrNetOpt& p, Where w, const std::wstring& folder, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
             SerCommAct* act, const Task<typename Kind::Opt, typename Kind::St>& task) {
    TakenTransfer transfer;
    {
        std::lock_guard lock(p.NetLock());
        typename Kind::NodeT* n = Kind::Find(p, w);
        if (!n) return false;
        transfer = Take<Kind>(p, *n, w, folder, cf, d2t, act, task);
    }
    if (!transfer) return false;
    transfer();
    return true;
}

// The first of h, y, g, x that the instrument wants, in that order.
template <typename Kind>
TakenTransfer TakeFirst(InstrNetOpt& p, typename Kind::NodeT& n, Where w, const std::wstring& folder,
                        const ConnFun& cf, const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    using O = typename Kind::Opt;
    using S = typename Kind::St;
    if (!n.NOpt().act_.Ref()) return {};
    // A task without history gets no folder; chosen by reference, as most
    // checks find nothing to do and should not copy the path.
    static const std::wstring noFolder;
    for (const Task<O, S>* task : {&hTask<O, S>, &yTask<O, S>, &gTask<O, S>, &xTask<O, S>})
        if (TakenTransfer transfer = Take<Kind>(p, n, w, task->history ? folder : noFolder, cf, d2t, act, *task))
            return transfer;
    return {};
}

template <typename NodeT, typename Opt, typename St>
bool ChkAndWindowTask(InstrNetOpt& p, NodeT& n, bool (*due)(const Opt&, const St&), void (*next)(const Opt&, St&)) {
    std::lock_guard lock(p.NetLock());
    if (!due(n.NOpt(), n.NSt())) return false;
    next(n.NOpt(), n.NStRef());
    return true;
}

template <typename Opt, typename St>
void ApplyLinkRule(const Opt& o, St& s, bool ok) {
    LinkAfterTransfer(s, o.lostLinkDelay_.Ref(), ok, Now());
}

RptInit RepeaterOptions(const MBNdOpt& o) { return RptInit(o.prtOpt_, o.ntwOpt_); }

}  // namespace

TakenTransfer TakeTransfer(InstrNetOpt& p, Node& n, int add, const std::wstring& folder, const ConnFun& cf,
                           const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return TakeFirst<NodeKind>(p, n, {add, 0}, folder, cf, d2t, act);
}
TakenTransfer TakeTransfer(InstrNetOpt& p, MBNd& n, int add, int sad, const std::wstring& folder, const ConnFun& cf,
                           const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return TakeFirst<MBNdKind>(p, n, {add, sad}, folder, cf, d2t, act);
}

bool ChkAndXT(InstrNetOpt& p, int add, const ConnFun& cf, const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return ChkAndT<NodeKind>(p, {add, 0}, L"", cf, d2t, act, xTask<NodeOpt, NodeSt>);
}
bool ChkAndYT(InstrNetOpt& p, int add, const ConnFun& cf, const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return ChkAndT<NodeKind>(p, {add, 0}, L"", cf, d2t, act, yTask<NodeOpt, NodeSt>);
}
bool ChkAndGT(InstrNetOpt& p, int add, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return ChkAndT<NodeKind>(p, {add, 0}, folder, cf, d2t, act, gTask<NodeOpt, NodeSt>);
}
bool ChkAndHT(InstrNetOpt& p, int add, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return ChkAndT<NodeKind>(p, {add, 0}, folder, cf, d2t, act, hTask<NodeOpt, NodeSt>);
}

bool ChkAndXT(InstrNetOpt& p, int add, int sad, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
              SerCommAct* act) {
    return ChkAndT<MBNdKind>(p, {add, sad}, L"", cf, d2t, act, xTask<MBNdOpt, MBNdSt>);
}
bool ChkAndYT(InstrNetOpt& p, int add, int sad, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
              SerCommAct* act) {
    return ChkAndT<MBNdKind>(p, {add, sad}, L"", cf, d2t, act, yTask<MBNdOpt, MBNdSt>);
}
bool ChkAndGT(InstrNetOpt& p, int add, int sad, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return ChkAndT<MBNdKind>(p, {add, sad}, folder, cf, d2t, act, gTask<MBNdOpt, MBNdSt>);
}
bool ChkAndHT(InstrNetOpt& p, int add, int sad, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act) {
    return ChkAndT<MBNdKind>(p, {add, sad}, folder, cf, d2t, act, hTask<MBNdOpt, MBNdSt>);
}

bool ChkAndP(InstrNetOpt& p, Node& n) { return ChkAndWindowTask(p, n, IsPDue<NodeOpt, NodeSt>, NextP<NodeOpt, NodeSt>); }
bool ChkAndV(InstrNetOpt& p, Node& n) { return ChkAndWindowTask(p, n, IsVDue<NodeOpt, NodeSt>, NextV<NodeOpt, NodeSt>); }
bool ChkAndP(InstrNetOpt& p, MBNd& n) { return ChkAndWindowTask(p, n, IsPDue<MBNdOpt, MBNdSt>, NextP<MBNdOpt, MBNdSt>); }
bool ChkAndV(InstrNetOpt& p, MBNd& n) { return ChkAndWindowTask(p, n, IsVDue<MBNdOpt, MBNdSt>, NextV<MBNdOpt, MBNdSt>); }

bool LinkAfterRead(const NodeOpt& o, NodeSt& s, const InstrPars& pars, int add, InstrParValues& values,
                   SerCommAct* act) {
    const bool ok = RxInstrReadings(add, pars, values, act);
    ApplyLinkRule(o, s, ok);
    return ok;
}

bool LinkAfterSet(const NodeOpt& o, NodeSt& s, const InstrPars& pars, int add, InstrParValues& values,
                  SerCommAct* act) {
    const bool ok = RxInstrSettings(add, pars, values, act);
    ApplyLinkRule(o, s, ok);
    return ok;
}

bool LinkAfterRead(const MBNdOpt& o, MBNdSt& s, const InsMBPars& pars, int add, int sad, InsMBParValues& values,
                   SerCommAct* act) {
    const bool ok = RxMBReadings(add, sad, pars, values, act, RepeaterOptions(o), o.prtOpt_);
    ApplyLinkRule(o, s, ok);
    return ok;
}

bool LinkAfterSet(const MBNdOpt& o, MBNdSt& s, const InsMBPars& pars, int add, int sad, InsMBParValues& values,
                  SerCommAct* act) {
    const bool ok = RxMBSettings(add, sad, pars, values, act, RepeaterOptions(o), o.prtOpt_);
    ApplyLinkRule(o, s, ok);
    return ok;
}

bool LogReadingsToMaster(const InstrPars& pars, int add, const std::wstring& folder, const InstrParValues& values) {
    return WriteMasterReadings(add, pars, values, folder);
}
bool LogSettingsToMaster(const InstrPars& pars, int add, const std::wstring& folder, const InstrParValues& values) {
    return WriteMasterSettings(add, pars, values, folder);
}
bool LogReadingsToMaster(const InsMBPars& pars, int add, int sad, const std::wstring& folder,
                         const InsMBParValues& values) {
    return WriteMBMasterReadings(add, sad, pars, values, folder);
}
bool LogSettingsToMaster(const InsMBPars& pars, int add, int sad, const std::wstring& folder,
                         const InsMBParValues& values) {
    return WriteMBMasterSettings(add, sad, pars, values, folder);
}

}  // namespace Dravenco

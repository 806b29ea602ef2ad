#pragma once
// The six periodic tasks of an instrument (x readings, y settings, g readings
// into the history file, h settings into the history file, p print the graph,
// v refresh the graph views): when each falls due and when it falls due next,
// the checks that run the four transfer tasks on the executor, and the checks
// of the two window-thread tasks.
//
// Next due times stay on the grid of multiples of the task's period counted
// from 1970; a task is due when its next time is strictly earlier than now.
#include <ctime>
#include <string>

#include <boost/function.hpp>

#include "core/Clock.h"
#include "core/Deadlines.h"
#include "core/HandOver.h"
#include "core/SerCommAct.h"
#include "network/MBNd.h"
#include "network/Node.h"

namespace Dravenco {

class InstrNetOpt;
using SerComm::SerCommAct;

namespace TaskTiming {
inline bool Due(bool active, bool enabled, time_t next) { return active && enabled && next < Now(); }
template <typename Holder>
void Reschedule(Holder& next, int period) {
    next = NextPeriodicTime(next.Ref(), period);
}
}  // namespace TaskTiming

// Options and state of a Node (NodeOpt, NodeSt) or of an MBNd (MBNdOpt, MBNdSt).
template <typename Opt, typename St>
bool IsXDue(const Opt& o, const St& s) { return TaskTiming::Due(o.act_.Ref(), o.xr_.Ref(), s.xn_.Ref()); }
template <typename Opt, typename St>
bool IsYDue(const Opt& o, const St& s) { return TaskTiming::Due(o.act_.Ref(), o.yr_.Ref(), s.yn_.Ref()); }
template <typename Opt, typename St>
bool IsGDue(const Opt& o, const St& s) { return TaskTiming::Due(o.act_.Ref(), o.gr_.Ref(), s.gn_.Ref()); }
template <typename Opt, typename St>
bool IsHDue(const Opt& o, const St& s) { return TaskTiming::Due(o.act_.Ref(), o.hr_.Ref(), s.hn_.Ref()); }
template <typename Opt, typename St>
bool IsPDue(const Opt& o, const St& s) { return TaskTiming::Due(o.act_.Ref(), o.pr_.Ref(), s.pn_.Ref()); }
template <typename Opt, typename St>
bool IsVDue(const Opt& o, const St& s) { return TaskTiming::Due(o.act_.Ref(), o.vr_.Ref(), s.vn_.Ref()); }

// The first grid time not earlier than now; with a period of 0 or less, now.
template <typename Opt, typename St>
void NextX(const Opt& o, St& s) { TaskTiming::Reschedule(s.xn_, o.xs_.Ref()); }
template <typename Opt, typename St>
void NextY(const Opt& o, St& s) { TaskTiming::Reschedule(s.yn_, o.ys_.Ref()); }
template <typename Opt, typename St>
void NextG(const Opt& o, St& s) { TaskTiming::Reschedule(s.gn_, o.gs_.Ref()); }
template <typename Opt, typename St>
void NextH(const Opt& o, St& s) { TaskTiming::Reschedule(s.hn_, o.hs_.Ref()); }
template <typename Opt, typename St>
void NextP(const Opt& o, St& s) { TaskTiming::Reschedule(s.pn_, o.ps_.Ref()); }
template <typename Opt, typename St>
void NextV(const Opt& o, St& s) { TaskTiming::Reschedule(s.vn_, o.vs_.Ref()); }

// Executor. Each runs its transfer when the task is due (moving its next time;
// a due g also moves x, a due h also moves y) or, while the instrument has not
// delivered valid values of the kind and the task's retry flag is set, without
// moving it. The completion goes to the window thread through d2t, where it
// stores the link state and, on success, the values (and the history line for
// g and h), then posts its signal through cf. True when a transfer ran; a
// failed transfer counts. The instrument is the one at its address (sad for a
// Modbus instrument) in p when the check runs, found under p's lock; false,
// and no transfer, when the address holds none.
bool ChkAndXT(InstrNetOpt& p, int add, const ConnFun& cf, const D2TFun_Fun_wrap& d2t, SerCommAct* act);
bool ChkAndYT(InstrNetOpt& p, int add, const ConnFun& cf, const D2TFun_Fun_wrap& d2t, SerCommAct* act);
bool ChkAndGT(InstrNetOpt& p, int add, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act);
bool ChkAndHT(InstrNetOpt& p, int add, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act);
bool ChkAndXT(InstrNetOpt& p, int add, int sad, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
              SerCommAct* act);
bool ChkAndYT(InstrNetOpt& p, int add, int sad, const ConnFun& cf, const D2TFun_Fun_wrap& d2t,
              SerCommAct* act);
bool ChkAndGT(InstrNetOpt& p, int add, int sad, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act);
bool ChkAndHT(InstrNetOpt& p, int add, int sad, const std::wstring& folder, const ConnFun& cf,
              const D2TFun_Fun_wrap& d2t, SerCommAct* act);

// The scheduler's step on one instrument, taken under the network lock, which
// the caller holds: the first of the tasks h, y, g, x that the instrument
// wants (due, or retried) has its next times moved and is made ready with
// copies of all it needs. Running the result, with the lock let go, makes the
// transfer and hands the completion over, without touching the instrument
// (the completion finds it again by address). Empty when no task is wanted.
using TakenTransfer = boost::function<void()>;
TakenTransfer TakeTransfer(InstrNetOpt& p, Node& n, int add, const std::wstring& folder, const ConnFun& cf,
                           const D2TFun_Fun_wrap& d2t, SerCommAct* act);
TakenTransfer TakeTransfer(InstrNetOpt& p, MBNd& n, int add, int sad, const std::wstring& folder, const ConnFun& cf,
                           const D2TFun_Fun_wrap& d2t, SerCommAct* act);

// Window thread: when the task is due, its next time moves on and the result is true.
bool ChkAndP(InstrNetOpt& p, Node& n);
bool ChkAndV(InstrNetOpt& p, Node& n);
bool ChkAndP(InstrNetOpt& p, MBNd& n);
bool ChkAndV(InstrNetOpt& p, MBNd& n);

// Transfer steps: the transfer, then the link rule on the state copy; the
// transfer's success.
bool LinkAfterRead(const NodeOpt& o, NodeSt& s, const InstrPars& pars, int add, InstrParValues& values,
                   SerCommAct* act);
bool LinkAfterSet(const NodeOpt& o, NodeSt& s, const InstrPars& pars, int add, InstrParValues& values,
                  SerCommAct* act);
bool LinkAfterRead(const MBNdOpt& o, MBNdSt& s, const InsMBPars& pars, int add, int sad, InsMBParValues& values,
                   SerCommAct* act);
bool LinkAfterSet(const MBNdOpt& o, MBNdSt& s, const InsMBPars& pars, int add, int sad, InsMBParValues& values,
                  SerCommAct* act);

// The history line of the readings or settings just received (pars: the
// readable or settable parameters, values: one per parameter).
bool LogReadingsToMaster(const InstrPars& pars, int add, const std::wstring& folder, const InstrParValues& values);
bool LogSettingsToMaster(const InstrPars& pars, int add, const std::wstring& folder, const InstrParValues& values);
bool LogReadingsToMaster(const InsMBPars& pars, int add, int sad, const std::wstring& folder,
                         const InsMBParValues& values);
bool LogSettingsToMaster(const InsMBPars& pars, int add, int sad, const std::wstring& folder,
                         const InsMBParValues& values);

}  // namespace Dravenco

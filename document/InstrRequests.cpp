/*
 * Turns a window's request into three steps that share no node pointer, only the address.
 * QueueStep wraps an Exec function into a queued task; that function copies the parameter list
 * under the network lock, runs the transfer with the lock released, and passes a completion
 * through the hand-over. The completion looks the node up again, since it may have gone in the
 * meantime, and stores and signals only if it is found.
 */
#include "document/InstrRequests.h"

#include <mutex>

#include "catalogue/InstrParCodec.h"
#include "comm/InstrTransfers.h"
#include "document/DviDocIStd.h"
#include "network/InstrNet.h"
#include "network/FoundAgain.h"
#include "network/InstrNetOpt.h"
#include "network/Node.h"
#include "network/NodeCompletion.h"
#include "network/SerCommSink.h"

namespace Dravenco {
namespace {

SerCommAct* NodeSink() { return &SerCommSink(nullptr, nullptr, false); }

// The model's parameters, looked up under the network lock; the catalogue's
// rows outlive the lock.
InstrPars ParsOf(InstrNetOpt& p, int add) {
    // The lock covers the lookup and the copy of the result, not the transfer that follows.
    std::lock_guard lock(p.NetLock());
    return p.NCPIN().GetPresent(add).NodeInstr().GetIP();
}

// Queues `step` with the document's hand-over and a signal slot that goes
// through the document's signal hook.
template <typename Step>
void QueueStep(DviDocIStd& doc, Step step) {
    // The task keeps this plain pointer, so the network must outlive the queued task; the step,
    // hand-over and slot are captured by value.
    InstrNetOpt* p = doc.PINO();
    const D2TFun_Fun_wrap d2t = doc.D2T();
    const ConnFun cf{[p](int adS, DocSignal signal) { p->RDviDocIStd().PostSignal(adS, signal); }};
    p->QueuePush(Function{[=] { step(*p, d2t, cf); }});
}

void PostResult(const ConnFun& cf, int add, bool ok, DocSignal done, DocSignal failed) {
    cf.fun_(AdSFromAddSad(add, 0), ok ? done : failed);
}

}  // namespace

void RequestReadings(DviDocIStd& doc, int add) {
    QueueStep(doc, [add](InstrNetOpt& p, const D2TFun_Fun_wrap& d2t, const ConnFun& cf) {
        ExecReadings(p, add, d2t, cf);
    });
}

void RequestSettings(DviDocIStd& doc, int add) {
    QueueStep(doc, [add](InstrNetOpt& p, const D2TFun_Fun_wrap& d2t, const ConnFun& cf) {
        ExecSettings(p, add, d2t, cf);
    });
}

void RequestSend(DviDocIStd& doc, int add, std::vector<boost::any> settings) {
    QueueStep(doc, [add, settings](InstrNetOpt& p, const D2TFun_Fun_wrap& d2t, const ConnFun& cf) {
        ExecSend(p, add, settings, d2t, cf);
    });
}

// Only the pointer is captured, so the command object must still exist when the executor reaches
// the task.
void RequestCommand(DviDocIStd& doc, int add, const InstrCommandPure* command) {
    QueueStep(doc, [add, command](InstrNetOpt& p, const D2TFun_Fun_wrap& d2t, const ConnFun& cf) {
        ExecCommand(p, add, command, d2t, cf);
    });
}

bool ExecReadings(InstrNetOpt& p, int add, const D2TFun_Fun_wrap& d2t, const ConnFun& cf) {
    const InstrPars pars = JustRead(ParsOf(p, add));
    // Values are built from the same filtered list that the transfer gets, so the two match.
    InstrParValues values = NewValue(pars);
    const bool ok = RxInstrReadings(add, pars, values, NodeSink());
    // A by-value capture of the reference would copy the network itself; a pointer avoids that,
    // while the values are copied because the completion may outlive this call.
    InstrNetOpt* net = &p;
    d2t.fun_([=] { ReadingsCompletion(*net, add, cf, values, ok); });
    return ok;
}

bool ExecSettings(InstrNetOpt& p, int add, const D2TFun_Fun_wrap& d2t, const ConnFun& cf) {
    const InstrPars pars = JustSet(ParsOf(p, add));
    InstrParValues values = NewValue(pars);
    const bool ok = RxInstrSettings(add, pars, values, NodeSink());
    InstrNetOpt* net = &p;
    d2t.fun_([=] { SettingsCompletion(*net, add, cf, values, ok); });
    return ok;
}

bool ExecSend(InstrNetOpt& p, int add, InstrParValues settings, const D2TFun_Fun_wrap& d2t, const ConnFun& cf) {
    const InstrPars pars = JustSet(ParsOf(p, add));
    // Changes this call's own copy before sending, so the completion below stores the addresses as
    // sent.
    SetMaNetAdd(pars, settings, add);
    const bool ok = TxInstrSettings(add, pars, settings, NodeSink());
    InstrNetOpt* net = &p;
    d2t.fun_([=] { SendCompletion(*net, add, cf, settings, ok); });
    return ok;
}

bool ExecCommand(InstrNetOpt& p, int add, const InstrCommandPure* command, const D2TFun_Fun_wrap& d2t,
                 const ConnFun& cf) {
    ParsOf(p, add);  // the node must still be there
    const bool ok = TxInstrCommand(add, command, NodeSink());
    HandOverNodeCompletion(d2t, p, add, [](Node&) {}, [=] { CommandCompletion(add, cf, ok); });
    return ok;
}

void ReadingsCompletion(InstrNetOpt& p, int add, const ConnFun& cf, const InstrParValues& values, bool ok) {
    // A failed transfer leaves the node's earlier readings in place but still posts the failure
    // signal: with ok false, a present node yields dsRxKo, an absent one nothing.
    if (!WithNode(p, add, [&](Node& n) { if (ok) n.LatestReadings(values); })) return;
    PostResult(cf, add, ok, dsRxOk, dsRxKo);
}

void SettingsCompletion(InstrNetOpt& p, int add, const ConnFun& cf, const InstrParValues& values, bool ok) {
    if (!WithNode(p, add, [&](Node& n) { if (ok) n.LatestSettings(values); })) return;
    PostResult(cf, add, ok, dsRyOk, dsRyKo);
}

void SendCompletion(InstrNetOpt& p, int add, const ConnFun& cf, const InstrParValues& values, bool ok) {
    if (!WithNode(p, add, [&](Node& n) { if (ok) n.LatestSettings(values); })) return;
    PostResult(cf, add, ok, dsTyOk, dsTyKo);
}

// Takes no network and looks up no node; ExecCommand leaves that to the hand-over.
void CommandCompletion(int add, const ConnFun& cf, bool ok) { PostResult(cf, add, ok, dsTmOk, dsTmKo); }

}  // namespace Dravenco

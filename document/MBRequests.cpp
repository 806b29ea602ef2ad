#include "document/MBRequests.h"

#include <mutex>

#include "catalogue/MbpCodec.h"
#include "comm/ModbusSequences.h"
#include "core/Assertion.h"
#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/NetAddressLists.h"
#include "network/NodeCompletion.h"
#include "network/SerCommSink.h"

namespace Dravenco {
namespace {

// What a step needs of the instrument, copied under the network lock.
struct LineOptions {
    RptInit rptInit;
    MBPrtOpt prtOpt;
};

LineOptions LineOptionsOf(InstrNetOpt& p, int add, int sad) {
    std::lock_guard lock(p.NetLock());
    const MBNdOpt& o = GetPresent(p.NCPIN(), add, sad).NOpt();
    return {RptInit(o.prtOpt_, o.ntwOpt_), o.prtOpt_};
}

SerCommAct* Sink() { return &SerCommSink(nullptr, nullptr, false); }

// The transfer's result; one that failed with an error (a value it could not
// pack, a changed model) is logged and reported to the window as failed,
// which would otherwise wait for an answer that never comes.
template <typename Transfer>
bool TransferDone(Transfer& transfer, InstrNetOpt& p, int add, int sad) {
    try {
        return transfer(LineOptionsOf(p, add, sad));
    } catch (const std::exception& error) {
        LogError(LogTimeStamp() + L" Error in the Modbus request to " + std::to_wstring(add) + L"/" +
                 std::to_wstring(sad) + L": " + StrToWStr(error.what()) + L"\n");
        return false;
    }
}

// Queues `transfer` (run on the executor, returning ok) and hands `store`
// (run on the window thread with the instrument when ok) and the signal back.
template <typename Transfer, typename Store>
void Queue(DviDocIStd* doc, int add, int sad, DocSignal ok, DocSignal failed, Transfer transfer, Store store) {
    InstrNetOpt* p = doc->PINO();
    const D2TFun_Fun_wrap d2t = doc->D2T();
    const ConnFun cf{[p](int adS, DocSignal signal) { p->RDviDocIStd().PostSignal(adS, signal); }};
    p->QueuePush(Function{[=] {
        const bool done = TransferDone(transfer, *p, add, sad);
        HandOverMBNdCompletion(d2t, *p, add, sad, [=](MBNd& n) {
            if (done) {
                std::lock_guard lock(p->NetLock());
                store(n);
            }
            cf.fun_(AdSFromAddSad(add, sad), done ? ok : failed);
        });
    }});
}

void RequestValues(DviDocIStd* doc, int add, int sad, const InsMBPars& pars, const InsMBPoss& poss, bool readings) {
    auto values = std::make_shared<InsMBParValues>();
    Queue(
        doc, add, sad, readings ? dsMbRxOk : dsMbRyOk, readings ? dsMbRxKo : dsMbRyKo,
        [=](const LineOptions& line) {
            *values = NewValue(pars);
            return readings ? RxMBReadings(add, sad, pars, *values, Sink(), line.rptInit, line.prtOpt)
                            : RxMBSettings(add, sad, pars, *values, Sink(), line.rptInit, line.prtOpt);
        },
        [=](MBNd& n) { n.LatestByPos(*values, poss); });
}

}  // namespace

void RequestReadings(DviDocIStd* doc, int add, int sad, const InsMBPars& pars, const InsMBPoss& poss) {
    RequestValues(doc, add, sad, pars, poss, true);
}

void RequestSettings(DviDocIStd* doc, int add, int sad, const InsMBPars& pars, const InsMBPoss& poss) {
    RequestValues(doc, add, sad, pars, poss, false);
}

void RequestSend(DviDocIStd* doc, int add, int sad, const InsMBPars& pars, const std::vector<boost::any>& values,
                 const InsMBPoss& poss) {
    InsMBParValues sent = values;
    SetNetAdd(pars, sent, sad);  // the instrument keeps its own address
    Queue(
        doc, add, sad, dsMbTyOk, dsMbTyKo,
        [=](const LineOptions& line) { return DoZ(add, sad, pars, sent, Sink(), line.rptInit, line.prtOpt); },
        [=](MBNd& n) {
            DRAVENCO_ASSERT(poss.size() == sent.size(), L"Wrong sz3 in IW::TxSetCompletion");
            n.LatestByPos(sent, poss);
        });
}

void PostTxPDU(DviDocIStd* doc, int add, int sad, std::vector<unsigned char> pdu) {
    Queue(
        doc, add, sad, dsMbTuOk, dsMbTuKo,
        [=](const LineOptions& line) { return TxMBFreePDU(add, sad, pdu, Sink(), line.rptInit); },
        [](MBNd&) {});
}

}  // namespace Dravenco

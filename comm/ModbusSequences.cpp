#include "comm/ModbusSequences.h"

#include <cxxabi.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "catalogue/MbpCodec.h"
#include "comm/ModbusEcho.h"
#include "comm/SequenceTexts.h"
#include "core/Assertion.h"

namespace Dravenco {
namespace {

using SerComm::atDetail;
using SerComm::atMsg;

constexpr int maxRegisterRun = 6;
constexpr int noAbandonedVisit = -1;
std::atomic<int> abandonedVisitNode{noAbandonedVisit};
constexpr int maxBitRun = 96;

// The repeater's Modbus mode for the length of one sequence. Whatever ends
// the sequence, an exception too, the leaving record goes out, so that the
// repeater never stays in Modbus mode; when the sink is what threw, it would
// throw again before the record went, so while unwinding its texts are
// offered to it and its failures dropped. A thread being cancelled abandons
// the visit instead: it must not hold on to a line it was killed for.
class ModbusModeVisit {
public:
    ModbusModeVisit(int node, SerCommAct* sink) : node_(node), sink_(sink) {}
    ModbusModeVisit(const ModbusModeVisit&) = delete;
    ModbusModeVisit& operator=(const ModbusModeVisit&) = delete;

    ~ModbusModeVisit() {
        if (done_) return;
        // Unwinding already: a cancellation in the middle of the leaving record would end the program.
        int oldState = 0;
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &oldState);
        SerCommAct forgiving{[this](SerComm::ActionType type, const std::wstring& text) {
            try {
                Act(sink_, type, text);
            } catch (...) {
            }
        }};
        try {
            LeaveRepeaterMode(node_, sink_ ? &forgiving : nullptr, RptExitWait);
        } catch (...) {
        }
        pthread_setcancelstate(oldState, nullptr);
    }

    // A sink that throws on the way out leaves the record to the destructor
    // (sent a second time when the sink threw only after it went).
    void Leave() {
        LeaveRepeaterMode(node_, sink_, RptExitWait);
        done_ = true;
    }
    void Abandon() {
        done_ = true;
        abandonedVisitNode = node_;
    }

private:
    int node_;
    SerCommAct* sink_;
    bool done_ = false;
};

// Runs the requests of a sequence between entering and leaving Modbus mode,
// with the texts around them; `requests` returns whether they succeeded.
template <typename Requests>
bool InModbusMode(int node, int sub, const wchar_t* action, SerCommAct* sink, const RptInit& rptInit,
                  Requests requests) {
    if (!EnterRepeaterMode(node, sink, RptInitWait, rptInit)) return false;
    ModbusModeVisit visit(node, sink);
    try {
        Act(sink, atDetail, GoingToSubText(node, sub, action));
        const bool ok = requests();
        Act(sink, atMsg, L"\n" + DoneSubText(node, sub, action, ok));
        visit.Leave();
        return ok;
    } catch (const abi::__forced_unwind&) {
        visit.Abandon();
        throw;
    }
}

void CheckValues(const InsMBPars& pars, size_t values, const char* function) {
    if (values < pars.size())
        throw std::out_of_range(std::string(function) + ": " + std::to_string(values) + " values for " +
                                std::to_string(pars.size()) + " parameters");
}

// A slave may refuse one run with an exception answer once another run of the
// same sequence has come through, and only while someone reads the reasons.
bool Tolerated(int result, bool anySucceeded, SerCommAct* sink) {
    return result == mbeSlaveException && anySucceeded && sink != nullptr;
}

// Every Modbus value type is a register, also that of an on/off parameter
// (a coil or a discrete input): its bit is the register's value, 0 or 1,
// with the high byte 0 on the way in, and on the way out one byte, 1 when
// the register holds anything but 0.
VUC RegisterOfBit(VUC bit, const RTTypePure& type) {
    bit.insert(bit.begin(), type.Bytes() > bit.size() ? type.Bytes() - bit.size() : 0, 0);
    return bit;
}

VUC BitOfRegister(const VUC& packed) {
    return {static_cast<unsigned char>(std::any_of(packed.begin(), packed.end(), [](unsigned char b) { return b; }))};
}

bool ReadRuns(int node, int sub, const InsMBPars& pars, std::vector<boost::any>& values, SerCommAct* sink,
              const RptInit& rptInit, const MBPrtOpt& prtOpt, bool settings) {
    const InsMBPoss poss = Poss(pars, true);
    const HexWait wait = MBEchoWait(rptInit);
    bool anySucceeded = false;
    for (unsigned from = 0; from < poss.size();) {
        const MbpPure& first = *pars[poss[from]];
        const MbpType kind = MbpT(first);
        const bool registers = kind == (settings ? mbpHldR : mbpInpR);
        const int count = Mult(pars, poss, from, registers ? maxRegisterRun : maxBitRun, prtOpt.isSkip2_);
        const int address = first.Address();
        Act(sink, atDetail, L" rx " + MBRunText(kind, address, count) + L" ... ");
        VUC answer;
        const auto request = settings ? (registers ? MBRxHldR : MBRxCoil) : (registers ? MBRxInpR : MBRxDInp);
        const int result = request(node, sub, address, count, answer, sink, wait);
        Act(sink, atDetail, result == mbeOk ? L"ok\n" : L"ko\n");
        if (result == mbeOk) {
            anySucceeded = true;
            for (int j = 0; j < count; ++j) {
                VUC item = MB::ExtractItem(answer, j, !registers);
                if (prtOpt.isLEnd_ && item.size() == 2) std::swap(item[0], item[1]);
                const unsigned position = poss[from + static_cast<unsigned>(j)];
                const RTTypePure& type = pars[position]->MRTPure();
                if (!registers) item = RegisterOfBit(item, type);
                type.FromVUC(item, values[position]);
            }
        } else if (!Tolerated(result, anySucceeded, sink)) {
            return false;
        }
        from += static_cast<unsigned>(count);
    }
    return true;
}

}  // namespace

bool EnterRepeaterMode(int node, SerCommAct* sink, HexWait wait, const RptInit& rptInit) {
    Act(sink, atDetail, GoingToText(node, L"repeater mode init"));
    const bool ok = RptModeInit(node, sink, wait, rptInit);
    Act(sink, atMsg, DoneText(node, L"repeater mode init", ok));
    return ok;
}

bool LeaveRepeaterMode(int node, SerCommAct* sink, HexWait wait) {
    Act(sink, atDetail, GoingToText(node, L"repeater mode exit"));
    const bool ok = RptModeExit(node, sink, wait);
    Act(sink, atMsg, DoneText(node, L"repeater mode exit", ok));
    return ok;
}

bool LeaveAbandonedRepeaterMode(SerCommAct* sink) {
    const int node = abandonedVisitNode.exchange(noAbandonedVisit);
    return node == noAbandonedVisit || LeaveRepeaterMode(node, sink, RptExitWait);
}

bool RxMBReadings(int node, int sub, const InsMBPars& pars, std::vector<boost::any>& values, SerCommAct* sink,
                  RptInit rptInit, MBPrtOpt prtOpt) {
    CheckValues(pars, values.size(), "RxMBReadings");
    return InModbusMode(node, sub, L"reading reception", sink, rptInit,
                        [&] { return ReadRuns(node, sub, pars, values, sink, rptInit, prtOpt, false); });
}

bool RxMBSettings(int node, int sub, const InsMBPars& pars, std::vector<boost::any>& values, SerCommAct* sink,
                  RptInit rptInit, MBPrtOpt prtOpt) {
    CheckValues(pars, values.size(), "RxMBSettings");
    return InModbusMode(node, sub, L"setting reception", sink, rptInit,
                        [&] { return ReadRuns(node, sub, pars, values, sink, rptInit, prtOpt, true); });
}

bool DoZ(int node, int sub, const InsMBPars& pars, const std::vector<boost::any>& values, SerCommAct* sink,
         RptInit rptInit, MBPrtOpt prtOpt) {
    CheckValues(pars, values.size(), "DoZ");
    return InModbusMode(node, sub, L"setting transmission", sink, rptInit, [&] {
        const HexWait wait = MBEchoWait(rptInit);
        bool anySucceeded = false;
        bool refused = false;
        for (size_t i = 0; i < pars.size(); ++i) {
            const MbpPure& par = *pars[i];
            const MbpType kind = MbpT(par);
            const int address = par.Address();
            Act(sink, atDetail, L" tx " + MBRunText(kind, address, 1) + L" ... ");
            VUC packed = ToVUC(InsMBPars{&par}, InsMBParValues{values[i]}, prtOpt.isLEnd_);
            if (kind == mbpCoil) packed = BitOfRegister(packed);
            DRAVENCO_ASSERT(packed.size() == (kind == mbpHldR ? 2u : 1u),
                            L"Wrong Modbus data size in bool DV::DoZ(int add,int sad,...");
            VUC answer;
            int result;
            if (kind != mbpHldR) result = MBTxCoil(node, sub, address, 1, packed, answer, sink, wait);
            else if (prtOpt.isWrite1_) result = MBTxHldR1(node, sub, address, packed, answer, sink, wait);
            else result = MBTxHldR(node, sub, address, 1, packed, answer, sink, wait);
            Act(sink, atDetail, result == mbeOk ? L"ok\n" : L"ko\n");
            if (result == mbeOk) anySucceeded = true;
            else if (Tolerated(result, anySucceeded, sink)) refused = true;  // the others are still written
            else return false;
        }
        return !refused;
    });
}

bool TxMBFreePDU(int node, int sub, const VUC& pdu, SerCommAct* sink, RptInit rptInit) {
    return InModbusMode(node, sub, L"free PDU transmission", sink, rptInit, [&] {
        Act(sink, atDetail, L" tx ADU ... ");
        VUC answer;
        const bool ok = MBEchoCatch(node, sub, pdu, MB::CheckAnyPDU, answer, sink, MBEchoWait(rptInit)) == mbeOk;
        Act(sink, atDetail, ok ? L"ok\n" : L"ko\n");
        return ok;
    });
}

}  // namespace Dravenco

/*
 * Carries one Modbus request at a time to a slave behind a node and gives a result code for how it
 * ended. RptModeInit and RptModeExit switch the repeater's mode; the MBRx and MBTx calls belong
 * between them, each building its PDU and handing it with the matching answer check to
 * MBEchoCatch. From there MBEcho wraps the PDU in a frame and a record, exchanges it, then unpacks
 * the answer in the reverse order: record type, frame, PDU.
 */
#include "comm/ModbusEcho.h"

#include <cxxabi.h>

#include <exception>
#include <functional>

#include "comm/ModbusRequests.h"
#include "comm/ModbusTexts.h"
#include "comm/TransferStep.h"
#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

using IntelHex::PortSession;

constexpr int typeRepeaterInit = 0x94;
constexpr int typeRepeaterExit = 0x95;
constexpr int typeModbusEcho = 0x96;

// The five bytes of record 94.
VUC RptInitBytes(const RptInit& rptInit) {
    const MBNtwOpt& line = rptInit.ntwOpt_;
    const MBPrtOpt& protocol = rptInit.prtOpt_;
    // One bit per switch: with only hang_ and noCRC_ set the byte is 0x02 | 0x08 = 0x0A.
    const unsigned flags = (line.diag_ ? 0x01 : 0) | (line.hang_ ? 0x02 : 0) | (line.noPar_ ? 0x04 : 0) |
                           (protocol.noCRC_ ? 0x08 : 0) | (protocol.noLen_ ? 0x10 : 0) | (protocol.noSam_ ? 0x20 : 0);
    return {line.retries_, line.timeout_, line.mbTmout_, static_cast<unsigned char>(line.sPar_ & 0xFF),
            static_cast<unsigned char>(flags)};
}

// A failure the exchange itself did not report: to the sink and the activity log.
void Refused(SerCommAct* sink, const std::wstring& text) {
    Act(sink, SerComm::atErr, text);
    LogActivity(text);
}

// The answer must carry the type that was sent, so one function serves both modes; wrongType is
// the text for any other type. An invalid answer returns false without a text from here, as
// Refused covers only what the exchange did not report.
bool RepeaterMode(int node, int type, const VUC& data, SerCommAct* sink, HexWait wait, const wchar_t* wrongType) {
    auto& port = SerComm::TheCommSetSimple();
    PortSession session(port, sink);
    if (!PortOpened(port, sink)) return false;
    const HexRec answer = IntelHex::HexSendGet(port, NodeRecord(node, type, data), false, sink, wait);
    if (!answer.IsValid()) return false;
    if (answer.Type() != type) {
        Refused(sink, wrongType);
        return false;
    }
    return true;
}

}  // namespace

bool RptModeInit(int node, SerCommAct* sink, HexWait wait, const RptInit& rptInit) {
    return RepeaterMode(node, typeRepeaterInit, RptInitBytes(rptInit), sink, wait,
                        L" wrong hex type, not a modbus repeater init\n");
}

bool RptModeExit(int node, SerCommAct* sink, HexWait wait) {
    return RepeaterMode(node, typeRepeaterExit, {}, sink, wait, L" wrong hex type, not a modbus repeater exit\n");
}

// Each stage returns its own code, so the caller can tell how far the request came. Only the check
// is given out, which stays as it was on every earlier failure.
int MBEcho(int node, int slave, const VUC& requestPdu, MB::PDUCheck check, VUC& out, SerCommAct* sink, HexWait wait) {
    auto& port = SerComm::TheCommSetSimple();
    PortSession session(port, sink);
    if (!PortOpened(port, sink)) return mbeNoPort;
    const HexRec answer =
        IntelHex::HexSendGet(port, MBEchoRec(node, MB::PDU2ADU(slave, requestPdu)), false, sink, wait);
    if (!answer.IsValid()) return mbeNoAnswer;
    if (answer.Type() != typeModbusEcho) {
        Refused(sink, L" wrong hex type, not a modbus echo");
        return mbeWrongType;
    }
    VUC answerPdu;
    if (const int code = MB::ADU2PDU(slave, answer.Data(), answerPdu); code != MB::aduOk) {
        Refused(sink, L" ADU error: " + MB::ADUErrorText(code));
        return mbeBadFrame;
    }
    // A missing check (PDUDecoderByCode of an unknown function) fails as an empty function object does.
    if (!check) throw std::bad_function_call();
    if (const int code = check(requestPdu, answerPdu, &out); code != MB::pduOk) {
        std::wstring text = L" PDU error: " + MB::PDUErrorText(code);
        // On pduException the check has put the exception code into out as its single byte, so
        // out.at(0) reads that code, not slave data.
        if (code == MB::pduException) text += L", exception is " + MB::MBExceptionText(out.at(0));
        Refused(sink, text);
        return code == MB::pduException ? mbeSlaveException : mbeBadPdu;
    }
    return mbeOk;
}

int MBEchoCatch(int node, int slave, const VUC& requestPdu, MB::PDUCheck check, VUC& out, SerCommAct* sink,
                HexWait wait) {
    // A slave outside 0 to 255 makes PDU2ADU throw inside this try, so it ends as mbeException.
    try {
        return MBEcho(node, slave, requestPdu, check, out, sink, wait);
    } catch (abi::__forced_unwind&) {
        // Thread cancellation passes through here as a forced unwind. It has to be rethrown: glibc
        // ends the program when a handler such as the catch (...) below swallows it.
        throw;
    } catch (const std::exception& e) {
        Refused(sink, LogTimeStamp() + L" Exception during modbus echo: " + StrToWStr(e.what()));
    } catch (...) {
        Refused(sink, LogTimeStamp() + L" Exception during modbus echo: ");
    }
    return mbeException;
}

// The PDU is built as an argument, before MBEchoCatch enters its try block: first = 70000 throws
// std::range_error to the caller with no port opened.
int MBRxDInp(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait) {
    return MBEchoCatch(node, slave, MB::ReqRxDInp(first, count), MB::PDURxDInp2Data, out, sink, wait);
}

int MBRxCoil(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait) {
    return MBEchoCatch(node, slave, MB::ReqRxCoil(first, count), MB::PDURxCoil2Data, out, sink, wait);
}

int MBRxInpR(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait) {
    return MBEchoCatch(node, slave, MB::ReqRxInpR(first, count), MB::PDURxInpR2Data, out, sink, wait);
}

int MBRxHldR(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait) {
    return MBEchoCatch(node, slave, MB::ReqRxHldR(first, count), MB::PDURxHldR2Data, out, sink, wait);
}

int MBTxCoil(int node, int slave, int first, int count, const VUC& values, VUC& out, SerCommAct* sink, HexWait wait) {
    return MBEchoCatch(node, slave, MB::ReqTxCoil(first, count, values), MB::PDUTxCoil2Data, out, sink, wait);
}

int MBTxHldR(int node, int slave, int first, int count, const VUC& values, VUC& out, SerCommAct* sink, HexWait wait) {
    return MBEchoCatch(node, slave, MB::ReqTxHldR(first, count, values), MB::PDUTxHldR2Data, out, sink, wait);
}

int MBTxHldR1(int node, int slave, int address, const VUC& value, VUC& out, SerCommAct* sink, HexWait wait) {
    return MBEchoCatch(node, slave, MB::ReqTxHldR1(address, value), MB::PDUTxHdR12Data, out, sink, wait);
}

HexRec MBEchoRec(int node, const VUC& frame) { return NodeRecord(node, typeModbusEcho, frame); }

HexRec MBEchoRecFromFrame(int node, const VUC& frame) {
    // A frame below two bytes gives empty data, since end() - 2 would lie before begin(). A frame
    // of 8 bytes keeps its first 6.
    const auto withoutCrc = frame.size() < 2 ? frame.begin() : frame.end() - 2;
    return NodeRecord(node, typeModbusEcho, VUC(frame.begin(), withoutCrc));
}

}  // namespace Dravenco

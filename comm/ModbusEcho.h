#pragma once
// The repeater's Modbus mode: entering and leaving it, and one Modbus request
// carried in a record 96 with its answer checked. Each step opens the port
// for itself; the repeater keeps the mode between openings.
#include "comm/ExchangeWaits.h"
#include "comm/HexExchange.h"
#include "comm/ModbusAnswers.h"
#include "comm/RepeaterOptions.h"
#include "core/Bytes.h"
#include "core/SerCommAct.h"

namespace Dravenco {

using IntelHex::HexRec;
using IntelHex::HexWait;
using SerComm::SerCommAct;

// Record 94 with the five option bytes of rptInit; true when a record 94 answers.
bool RptModeInit(int node, SerCommAct* sink, HexWait wait, const RptInit& rptInit);
// Record 95; true when a record 95 answers.
bool RptModeExit(int node, SerCommAct* sink, HexWait wait);

// Results of a Modbus echo.
enum MBEchoResult {
    mbeOk = 0,            // out holds the answer's data
    mbeException = 1,     // only through MBEchoCatch
    mbeNoPort = 2,
    mbeNoAnswer = 3,      // no valid answer record
    mbeWrongType = 4,
    mbeBadFrame = 5,      // empty, too long, from another slave
    mbeBadPdu = 6,
    mbeSlaveException = 8,
};

// The frame slave + requestPdu to the slave below the node, its answer PDU
// checked against the request by `check`.
int MBEcho(int node, int slave, const VUC& requestPdu, MB::PDUCheck check, VUC& out, SerCommAct* sink, HexWait wait);
// MBEcho with every exception reported and turned into mbeException.
int MBEchoCatch(int node, int slave, const VUC& requestPdu, MB::PDUCheck check, VUC& out, SerCommAct* sink,
                HexWait wait);

// The seven requests; a range error of the request's own fields reaches the caller.
int MBRxDInp(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait);
int MBRxCoil(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait);
int MBRxInpR(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait);
int MBRxHldR(int node, int slave, int first, int count, VUC& out, SerCommAct* sink, HexWait wait);
int MBTxCoil(int node, int slave, int first, int count, const VUC& values, VUC& out, SerCommAct* sink, HexWait wait);
int MBTxHldR(int node, int slave, int first, int count, const VUC& values, VUC& out, SerCommAct* sink, HexWait wait);
int MBTxHldR1(int node, int slave, int address, const VUC& value, VUC& out, SerCommAct* sink, HexWait wait);

// The record 96 of a frame (slave address + PDU); FromFrame leaves out the
// frame's last two bytes, a CRC.
HexRec MBEchoRec(int node, const VUC& frame);
HexRec MBEchoRecFromFrame(int node, const VUC& frame);

}  // namespace Dravenco

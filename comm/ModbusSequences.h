#pragma once
// What the rest of the program runs on a Modbus instrument, always inside one
// visit of its node's repeater in Modbus mode (record 94, one record 96 per
// request, record 95): read its readings or settings, write its settings, send
// one free PDU. Each reports its progress to the sink and returns whether it
// succeeded; the repeater leaves Modbus mode however the sequence ends.
#include <vector>

#include <boost/any.hpp>

#include "catalogue/MbpPure.h"
#include "comm/ExchangeWaits.h"
#include "comm/HexExchange.h"
#include "comm/RepeaterOptions.h"
#include "core/Bytes.h"
#include "core/SerCommAct.h"

namespace Dravenco {

using IntelHex::HexWait;
using SerComm::SerCommAct;

bool EnterRepeaterMode(int node, SerCommAct* sink, HexWait wait, const RptInit& rptInit);
bool LeaveRepeaterMode(int node, SerCommAct* sink, HexWait wait);
// A thread stopped inside a Modbus visit sends no leaving record; the next
// executor sends it, once, with this. True when none was owed or it was answered.
bool LeaveAbandonedRepeaterMode(SerCommAct* sink);

// Read the parameters from slave `sub` below node `node` into their values
// (one per parameter; only those read change), in runs of one kind at
// consecutive addresses of at most 6 registers or 96 bits. A slave's
// exception answer to a run, after a run that succeeded and with a sink,
// leaves that run's values and goes on.
bool RxMBReadings(int node, int sub, const InsMBPars& pars, std::vector<boost::any>& values, SerCommAct* sink,
                  RptInit rptInit, MBPrtOpt prtOpt);
bool RxMBSettings(int node, int sub, const InsMBPars& pars, std::vector<boost::any>& values, SerCommAct* sink,
                  RptInit rptInit, MBPrtOpt prtOpt);
// Write each parameter's value (one per parameter) with one request. The
// first failure ends the sequence, unless it is a slave's exception answer
// after a value that went through and with a sink: then the values after it
// are still written, and the sequence fails once all were tried.
bool DoZ(int node, int sub, const InsMBPars& pars, const std::vector<boost::any>& values, SerCommAct* sink,
         RptInit rptInit, MBPrtOpt prtOpt);
// The PDU as it is to the slave; its answer is checked and dropped.
bool TxMBFreePDU(int node, int sub, const VUC& pdu, SerCommAct* sink, RptInit rptInit);

}  // namespace Dravenco

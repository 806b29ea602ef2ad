#pragma once
// What a Modbus instrument's window (or a script) asks of the instrument: the
// request copies its arguments into a task on the network's action queue and
// returns at once; the communication executor runs the transfer and hands the
// completion to the window thread, which stores what arrived and posts the
// signal of the result (readings 2/4, settings 6/8, sending 10/12, free PDU
// 17/18) with the instrument's packed address.
#include <vector>

#include <boost/any.hpp>

#include "catalogue/MbpPure.h"

namespace Dravenco {

class DviDocIStd;

// `poss` are the model positions of `pars`.
void RequestReadings(DviDocIStd* doc, int add, int sad, const InsMBPars& pars, const InsMBPoss& poss);
void RequestSettings(DviDocIStd* doc, int add, int sad, const InsMBPars& pars, const InsMBPoss& poss);
void RequestSend(DviDocIStd* doc, int add, int sad, const InsMBPars& pars, const std::vector<boost::any>& values,
                 const InsMBPoss& poss);
// A function code and its data, sent to the instrument as they are.
void PostTxPDU(DviDocIStd* doc, int add, int sad, std::vector<unsigned char> pdu);

}  // namespace Dravenco

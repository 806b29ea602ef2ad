#pragma once
// The small dialogs that name what a command works on: an instrument (and a
// Modbus instrument below it), the type of a new instrument, a command for an
// older instrument, a free Modbus PDU. They report nothing themselves: a
// cancelled or unknown choice gives an empty or invalid result.
#include <string>
#include <vector>

#include "catalogue/InstrCommandPure.h"
#include "core/Bytes.h"
#include "editors/OptionEntries.h"
#include "network/InstrNet.h"
#include "network/NetAddressLists.h"

class wxComboBox;

namespace Dravenco {

// mode 0: a node only; 1: a Modbus instrument; 2: the operator chooses.
InstrPickResult PickInstrument(const InstrNet& net, NMLOpt type, int mode);
// One of names, or empty.
std::wstring PickInstrType(const std::vector<std::wstring>& names);
// Null unless a command was chosen and confirmed with Yes.
const InstrCommandPure* PickAndConfirmCommand(const Node& node);

struct PDUPick {
    bool ok = false;
    VUC pdu;
};
PDUPick AskPDU();

// Fills a combo box with the entries in ascending address order.
void FillInstrCombo(wxComboBox& combo, const NetMapType& entries);

}  // namespace Dravenco

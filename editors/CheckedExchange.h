#pragma once
// Exchanges of the option dialogs that refuse what the plain ones let
// through: numbers outside their range, delays that are no delay text and
// print intervals under a second. A refused text raises DataExchangeFailure,
// so the dialog says why and stays open.
#include <cstdint>

#include "ui/DataExchange.h"

namespace Dravenco {

void DDX_IntInRange(DataExchange& dx, int id, int& value, int min, int max);
void DDX_Byte(DataExchange& dx, int id, uint8_t& value);
// As DDX_DelayOrSeconds, refusing a text that is neither seconds nor a
// day-and-time text.
void DDX_DelayEntry(DataExchange& dx, int id, int& seconds, bool asText);
// The period `seconds` shown and typed in days.
void DDX_PrintDays(DataExchange& dx, int id, int& seconds);

}  // namespace Dravenco

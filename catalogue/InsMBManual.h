#pragma once
// The user manual of a Modbus instrument: one row of eight text cells per
// parameter (identifier, register number, description, minimum, maximum,
// default, unit, actual value), as the settings export writes it, and the
// reading of the actual-value column of an edited copy back into values.
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "catalogue/InstrManual.h"
#include "catalogue/MbpPure.h"

namespace Dravenco {

// One row per parameter in their order, no header. Without values the
// actual-value cells stay empty; values must be one per parameter.
UserManual InsMBUserManual(const InsMBPars& pars, const InsMBParValues* values);

// The column titles in the current language ("Modbus" is never translated).
UserManualRow InsMBUserManualHeader();

// The register number shown is the 0-based address plus one, so 65535 shows 65536.
UserManualRow InsMBUserManualRow(const MbpPure& par, const boost::any* value);

// Reads the actual-value cells of `edited` into the parameters that pass the
// filter, in order; the ones between them that fail it get a new value of
// their type, the ones after the last keep theirs. The first two cells of
// every row must match `manual`, or the result is false with the row and
// column (from 1) in `error`, and `values` is left as it was; an actual value
// is read as GetInstrParValues reads it, with `where` given the same way.
// More parameter rows than parameters passing the filter throw std::out_of_range.
bool GetInsMBParValues(const InsMBPars& pars, InsMBParValues& values, const UserManual& manual,
                       const UserManual& edited, bool (*filter)(const MbpPure&), std::wstring* error,
                       ManualCell* where = nullptr);

}  // namespace Dravenco

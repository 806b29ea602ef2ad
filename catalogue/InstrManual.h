#pragma once
// The user manual of an older-network instrument: a table of text cells that
// lists the parameters a user sets by hand under the headings of their groups
// and sub-groups, as the spreadsheet export writes it, and the reading of the
// value column of such a table back into parameter values on import.
#include <functional>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "catalogue/InstrParPure.h"

namespace Dravenco {

// Every row built here has nine cells: group text, sub-group text, parameter
// text, description, minimum, maximum, default, unit, actual value. A row is a
// parameter row when its third cell is not empty; heading rows leave it empty.
using UserManualRow = std::vector<std::wstring>;
using UserManual = std::vector<UserManualRow>;

// The rows of the parameters in their order, a group heading where the group
// changes and a sub-group heading where the sub-group changes. Without values
// the actual-value cells stay empty; values must be one per parameter.
UserManual InstrUserManual(const InstrPars& pars, const std::vector<boost::any>* values);

// The column titles in the current language; written above the manual.
UserManualRow InstrUserManualHeader();

UserManualRow InstrUserManualRow(const InstrParPure& par, const boost::any* value);

// The cell of a manual (row and column from 0) that made a reading fail, and
// whether it was one that ties its row to a parameter (else an actual value).
struct ManualCell {
    size_t row = 0;
    size_t column = 0;
    bool layout = false;
};

// Reads the actual-value cells of `read` into the values of the parameters that
// pass the filter, in order; the parameters between them that fail it get a new
// value of their type, the ones after the last keep theirs. `expected` is the
// manual the program would write for the same selection: the first three cells
// of every row must match it, or the result is false with the row and column
// (from 1) in `error`. Every actual value must read whole in the parameter's
// sheet form and lie within its range (ReadEntryOrRefuse), or the result is
// false with what the operator is told in `error`. Either way `where` (when
// given) gets the cell. Values change only when the whole manual was read.
bool GetInstrParValues(const InstrPars& pars, std::vector<boost::any>& values, const UserManual& expected,
                       const UserManual& read, const std::function<bool(const InstrParPure&)>& filter,
                       std::wstring* error, ManualCell* where = nullptr);

}  // namespace Dravenco

/*
 * Turns parameters into rows of text under group headings, and reads an edited copy of such rows
 * back into values. Reading walks the expected and the read rows side by side, while a second
 * position moves through the parameters and passes over those the filter rejects. Both directions
 * rely on the same cell order, and on headings leaving the parameter cell empty.
 */
#include "catalogue/InstrManual.h"

#include <optional>
#include <string>

#include "catalogue/Groups.h"
#include "catalogue/ValueEntry.h"
#include "catalogue/ValueText.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"

namespace Dravenco {
namespace {

// The cell numbers must agree with the order in which InstrUserManualRow and InstrUserManualHeader
// list their texts.
constexpr size_t kCells = 9;
constexpr size_t kGroupCell = 0;
constexpr size_t kSubGroupCell = 1;
constexpr size_t kParameterCell = 2;
constexpr size_t kDescriptionCell = 3;
constexpr size_t kActualCell = 8;
// The cells that fix the layout; the others may be edited in the sheet.
constexpr size_t kLayoutCells = 3;

UserManualRow GroupHeading(const GroupXML& group) {
    UserManualRow row(kCells);
    row[kGroupCell] = group.groupSlDy;
    row[kDescriptionCell] = TranslateAt(group.groupUser);
    return row;
}

UserManualRow SubGroupHeading(const GroupSubXML& sub) {
    UserManualRow row(kCells);
    row[kSubGroupCell] = sub.groupSubSlDy;
    row[kDescriptionCell] = TranslateAt(sub.groupSubUser);
    return row;
}

}  // namespace

UserManual InstrUserManual(const InstrPars& pars, const std::vector<boost::any>* values) {
    DRAVENCO_ASSERT(values == nullptr || values->size() == pars.size(),
                    L"Different vector sizes in DV::InstrUserManual");
    UserManual manual;
    // At most a group heading, a sub-group heading and the parameter itself are written per
    // parameter, so the list does not reallocate.
    manual.reserve(3 * pars.size());
    std::wstring previousSubGroup;
    // Empty at the start, so it differs from every position, 0 included, and the first group gets
    // its heading.
    std::optional<unsigned> previousGroup;
    for (size_t j = 0; j < pars.size(); ++j) {
        const GroupSubXML& sub = pars[j]->SubGroup();
        // Only neighbours are compared, so a sub-group that comes back later gets its heading
        // again. A change of group is looked for only when the sub-group changes. Three parameters
        // in sub-groups a, a, b of one group give six rows: group, a, two parameters, b, one
        // parameter.
        if (sub.groupSubId != previousSubGroup) {
            previousSubGroup = sub.groupSubId;
            if (previousGroup != sub.groupSubGroup) {
                previousGroup = sub.groupSubGroup;
                manual.push_back(GroupHeading(GroupAt(sub.groupSubGroup)));
            }
            manual.push_back(SubGroupHeading(sub));
        }
        manual.push_back(InstrUserManualRow(*pars[j], values ? &(*values)[j] : nullptr));
    }
    return manual;
}

UserManualRow InstrUserManualHeader() {
    return {Translate(L"CTW_XH_Parameter"), L"", L"", Translate(L"CTW_XH_Description"), Translate(L"CTW_XH_Minimum"),
            Translate(L"CTW_XH_Maximum"), Translate(L"CTW_XH_Default"), Translate(L"CTW_XH_Unit"),
            Translate(L"CTW_XH_Actual")};
}

UserManualRow InstrUserManualRow(const InstrParPure& par, const boost::any* value) {
    const RTTypePure& type = par.RTTPure();
    return {L"",
            L"",
            par.SlDyText(),
            par.UserText(),
            ToWStringFmt(type, par.MinValue()),
            ToWStringFmt(type, par.MaxValue()),
            ToWStringFmt(type, par.DftValue()),
            par.Units(),
            value ? ToWStringFmt(type, *value) : L""};
}

bool GetInstrParValues(const InstrPars& pars, std::vector<boost::any>& values, const UserManual& expected,
                       const UserManual& read, const std::function<bool(const InstrParPure&)>& filter,
                       std::wstring* error, ManualCell* where) {
    // A sheet that turns out not to fit must not leave the instrument window
    // with half its settings replaced, so the reading works on a copy.
    std::vector<boost::any> result = values;
    // Elements added here are empty until the loops below give them a value.
    result.resize(pars.size());
    DRAVENCO_ASSERT(expected.size() == read.size(), L"Different manual sizes in DV::GetInstrParValues");
    size_t k = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        for (size_t j = 0; j < kLayoutCells; ++j) {
            // Heading rows are compared too, before they are skipped below. A row too short for
            // these cells makes at throw std::out_of_range.
            if (expected[i].at(j) != read[i].at(j)) {
                if (error)
                    *error = L"Error on following line and column: " + std::to_wstring(i + 1) + L" , " +
                             std::to_wstring(j + 1);
                if (where) *where = {i, j, true};
                return false;
            }
        }
        if (expected[i][kParameterCell].empty()) continue;
        // If the filter passes the first and third of three parameters, the first row fills 0, and
        // the second row resets 1 and fills 2. When the parameters run out before the rows do, at
        // throws.
        for (; !filter(*pars.at(k)); ++k) result[k] = pars[k]->RTTPure().NewValue();
        result[k] = pars[k]->RTTPure().NewValue();
        const auto refusal =
            ReadEntryOrRefuse(EntryTargetOf(*pars[k]), read[i].at(kActualCell), result[k], EntryForm::sheet, true);
        if (refusal) {
            if (error) *error = *refusal;
            if (where) *where = {i, kActualCell, false};
            return false;
        }
        ++k;
    }
    // No parameter that passes the filter may be left without a row; those left over keep the
    // values copied at the start.
    for (; k < pars.size(); ++k)
        DRAVENCO_ASSERT(!filter(*pars[k]), L"Insufficient data in DV::GetInstrParValues");
    // This is the only place where the caller's values change.
    values = std::move(result);
    return true;
}

}  // namespace Dravenco

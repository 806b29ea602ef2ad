#include "catalogue/InsMBManual.h"

#include "catalogue/ValueEntry.h"
#include "catalogue/ValueText.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"

namespace Dravenco {
// The cells of a Modbus parameter's row, in a namespace of their own: the older
// instruments' manual (InstrManual.cpp) numbers cells of the same names otherwise.
namespace InsMBCells {

constexpr size_t kIdCell = 0;
constexpr size_t kActualCell = 7;
// The cells that tie a row to its parameter; the others may be edited in the sheet.
constexpr size_t kLayoutCells = 2;

}  // namespace InsMBCells

UserManual InsMBUserManual(const InsMBPars& pars, const InsMBParValues* values) {
    DRAVENCO_ASSERT(values == nullptr || values->size() == pars.size(),
                    L"Different vector sizes in DV::InsMBUserManual");
    UserManual manual;
    manual.reserve(pars.size());
    for (size_t j = 0; j < pars.size(); ++j)
        manual.push_back(InsMBUserManualRow(*pars[j], values ? &(*values)[j] : nullptr));
    return manual;
}

UserManualRow InsMBUserManualHeader() {
    return {Translate(L"CTW_XH_Parameter"), L"Modbus",
            Translate(L"CTW_XH_Description"), Translate(L"CTW_XH_Minimum"),
            Translate(L"CTW_XH_Maximum"), Translate(L"CTW_XH_Default"),
            Translate(L"CTW_XH_Unit"), Translate(L"CTW_XH_Actual")};
}

UserManualRow InsMBUserManualRow(const MbpPure& par, const boost::any* value) {
    const RTTypePure& type = par.MRTPure();
    return {par.MbpID(),
            std::to_wstring(unsigned(par.Address()) + 1),
            par.DlgText(),
            ToWStringFmt(type, par.MinValue()),
            ToWStringFmt(type, par.MaxValue()),
            ToWStringFmt(type, par.DftValue()),
            par.Units(),
            value ? ToWStringFmt(type, *value) : L""};
}

bool GetInsMBParValues(const InsMBPars& pars, InsMBParValues& values, const UserManual& manual,
                       const UserManual& edited, bool (*filter)(const MbpPure&), std::wstring* error,
                       ManualCell* where) {
    // A sheet that turns out not to fit must not leave the instrument window
    // with half its settings replaced, so the reading works on a copy.
    InsMBParValues result = values;
    result.resize(pars.size());
    DRAVENCO_ASSERT(manual.size() == edited.size(), L"Different manual sizes in DV::GetInsMBParValues");
    size_t k = 0;
    for (size_t i = 0; i < manual.size(); ++i) {
        for (size_t j = 0; j < InsMBCells::kLayoutCells; ++j) {
            if (manual[i].at(j) != edited[i].at(j)) {
                if (error)
                    *error = L"Error on following line and column: " + std::to_wstring(i + 1) + L" , " +
                             std::to_wstring(j + 1);
                if (where) *where = {i, j, true};
                return false;
            }
        }
        if (manual[i][InsMBCells::kIdCell].empty()) continue;
        for (; !filter(*pars.at(k)); ++k) result[k] = pars[k]->MRTPure().NewValue();
        result[k] = pars[k]->MRTPure().NewValue();
        const auto refusal = ReadEntryOrRefuse(EntryTargetOf(*pars[k]), edited[i].at(InsMBCells::kActualCell),
                                               result[k], EntryForm::sheet, true);
        if (refusal) {
            if (error) *error = *refusal;
            if (where) *where = {i, InsMBCells::kActualCell, false};
            return false;
        }
        ++k;
    }
    for (; k < pars.size(); ++k)
        DRAVENCO_ASSERT(!filter(*pars[k]), L"Insufficient data in DV::GetInsMBParValues");
    values = std::move(result);
    return true;
}

}  // namespace Dravenco

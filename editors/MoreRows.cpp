/*
 * Finds the row starts in a single walk that holds a start back until a parameter with a row comes
 * along to carry it.
 */
#include "editors/MoreRows.h"

#include "catalogue/Groups.h"

namespace Dravenco {

bool HasMoreRow(const InstrParPure& par) { return !par.IsPad() && !par.IsSlave(); }

std::vector<MoreRowStart> MoreRowStarts(const InstrPars& pars) {
    std::vector<MoreRowStart> starts(pars.size());
    const GroupSubXML* currentSub = nullptr;
    const GroupXML* currentGroup = nullptr;
    MoreRowStart pending;
    for (size_t i = 0; i < pars.size(); ++i) {
        const GroupSubXML& sub = pars[i]->SubGroup();
        if (!currentSub || sub.groupSubId != currentSub->groupSubId) {
            const GroupXML& group = GroupAt(sub.groupSubGroup);
            pending.subGroup = true;
            // An earlier group start is kept: if a group's first sub-group has only pads, its
            // second one, though in the same group, still opens the group row.
            pending.group = pending.group || !currentGroup || group.groupId != currentGroup->groupId;
            currentSub = &sub;
            currentGroup = &group;
        }
        if (HasMoreRow(*pars[i])) {
            starts[i] = pending;
            pending = {};
        }
    }
    return starts;
}

}  // namespace Dravenco

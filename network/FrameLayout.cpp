/*
 * Turns a model's parameter list into the rows of an instrument window in one forward pass. Runs
 * are found by comparing neighbours, so a sub-group that comes back later in the list opens a new
 * run. NewFrameLayout fills captions and flags, then leaves the run indexes to SetRunPositions,
 * which detects the runs again by the same rule and so numbers them in the order they were pushed.
 */
#include "network/FrameLayout.h"

#include "catalogue/Groups.h"
#include "core/Dictionary.h"

namespace Dravenco {

namespace {

// A parameter opens a sub-group run when its sub-group differs from the
// current one, and that sub-group opens a group run when its group differs
// from the current group.
struct RunStart {
    bool subGroup = false;
    bool group = false;
};

std::vector<RunStart> RunStarts(const InstrPars& pars) {
    std::vector<RunStart> starts(pars.size());
    const GroupSubXML* currentSub = nullptr;
    const GroupXML* currentGroup = nullptr;
    for (size_t i = 0; i < pars.size(); ++i) {
        const GroupSubXML& sub = pars[i]->SubGroup();
        // Sub-groups A A B A start runs at parameters 0, 2 and 3. The group is compared only past
        // this point, so a group run can start only where a sub-group run starts too.
        if (currentSub && sub.groupSubId == currentSub->groupSubId) continue;
        const GroupXML& group = GroupAt(sub.groupSubGroup);
        starts[i].subGroup = true;
        starts[i].group = !currentGroup || group.groupId != currentGroup->groupId;
        currentSub = &sub;
        currentGroup = &group;
    }
    return starts;
}

}  // namespace

FrameLayout NewFrameLayout(const InstrPars& pars) {
    FrameLayout layout;
    const std::vector<RunStart> starts = RunStarts(pars);
    for (size_t i = 0; i < pars.size(); ++i) {
        const InstrParPure& par = *pars[i];
        // False for the first parameter, which has no predecessor. The flag is stored only where a
        // run starts: a switch to settable goes to a new group run, a switch to non-settable to a
        // new sub-group run, and a switch inside a run leaves no mark.
        const bool changed = i > 0 && par.IsSet() != pars[i - 1]->IsSet();
        layout.frm.push_back({.frmTextOpt_ = par.DlgText()});
        if (starts[i].group) {
            layout.grp.push_back({.frmTextOptGrp_ = TranslateAt(GroupAt(par.SubGroup().groupSubGroup).groupDlg),
                                  .frmDefOptGrp_ = par.IsSet(),
                                  .frmGrpNewCol_ = changed && par.IsSet()});
        }
        if (starts[i].subGroup) {
            layout.sub.push_back({.frmTextOptSub_ = TranslateAt(par.SubGroup().groupSubDlg),
                                  .frmDefOptSub_ = par.IsRead(),
                                  .frmSubNewCol_ = changed && !par.IsSet()});
        }
    }
    SetRunPositions(pars, layout.frm, layout.sub);
    return layout;
}

void SetRunPositions(const InstrPars& pars, std::vector<InstrParOptFrm>& frm, std::vector<InstrParOptFrmSub>& sub) {
    const std::vector<RunStart> starts = RunStarts(pars);
    // Both counters start at -1 because the first parameter opens both runs and brings them to 0.
    // Sub-groups A A B within one group give frmSubPos_ 0, 0, 1 and frmGrpPos_ 0, 0.
    int subRun = -1;
    int groupRun = -1;
    for (size_t i = 0; i < pars.size(); ++i) {
        if (starts[i].group) ++groupRun;
        // A vector with too few entries makes at() throw std::out_of_range instead of writing past
        // its end.
        if (starts[i].subGroup) sub.at(++subRun).frmGrpPos_ = groupRun;
        frm.at(i).frmSubPos_ = subRun;
    }
}

}  // namespace Dravenco

#include "editors/EOMorePage.h"

#include <optional>

#include "catalogue/Groups.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "editors/MorePageLayout.h"
#include "editors/MoreParameterCells.h"
#include "editors/MoreRows.h"

namespace Dravenco {

namespace {

std::wstring SubGroupName(const InstrParPure& par) { return TranslateAt(par.SubGroup().groupSubDlg); }
std::wstring GroupName(const InstrParPure& par) { return TranslateAt(GroupAt(par.SubGroup().groupSubGroup).groupDlg); }

// The catalogue's default flags of the sub-group and the group a parameter opens.
bool SubGroupShown(const InstrParPure& first) { return first.IsRead(); }
bool GroupShown(const InstrParPure& first) { return first.IsSet(); }

// The group and sub-group rows: a label, then the option columns at the
// table's columns 9 to 18, with 12 and 17 left empty.
void GroupRowItems(MorePageLayout& page, IdTable& ids, size_t i, const std::wstring& label, size_t firstColumn,
                   int disabledCount) {
    page.RowAt(50, 1);
    page.Slots(108, 1);
    page.Static(label);
    page.RowAt(482, 9);
    size_t column = firstColumn;
    auto disabled = [&] { return static_cast<int>(column - firstColumn) < disabledCount; };
    auto edit = [&] { page.Slots(90, 1), ids[column].at(i) = page.Edit(disabled()), ++column; };
    auto check = [&] { page.Slots(18, 1), ids[column].at(i) = page.Check(disabled()), ++column; };
    edit(), check(), check();
    page.Skip();
    check(), edit(), check(), check();
    page.Skip();
    check();
    page.NewRow();
}

// The walks go over every parameter; the sub-group and group records are
// reached at the rows that show them.
template <class Visit>
void WalkRows(const InstrPars& pars, const EOMoreOptions& options, Visit visit) {
    const std::vector<MoreRowStart> starts = MoreRowStarts(pars);
    std::optional<bool> previousSet;
    for (size_t i = 0; i < pars.size(); ++i) {
        const InstrParPure& par = *pars[i];
        std::optional<size_t> sub, group;
        bool newCol = false;
        if (starts[i].subGroup) {
            sub = options.frm_->at(i).frmSubPos_;
            newCol = previousSet && *previousSet != par.IsSet();
            previousSet = par.IsSet();
            if (starts[i].group) group = options.frmSub_->at(*sub).frmGrpPos_;
        }
        visit(i, par, sub, group, newCol);
    }
}

}  // namespace

std::wstring LatestText(const RTTypePure& type, const boost::any& value, bool valid, bool timeAsDHMS) {
    return valid ? ToWString(type, value, timeAsDHMS, timeAsDHMS) : L"***";
}

VUC BuildEOMorePage(const InstrPars& pars, MoreArgs<Node>& args, int flags) {
    const bool supervisor = DecodeMoreFlags(flags).supervisor;
    MorePageLayout page(args.useGrid_, args.cells_, args.maxX_, args.maxY_, args.gridItem_);
    const std::vector<MoreRowStart> starts = MoreRowStarts(pars);
    for (size_t i = 0; i < pars.size(); ++i) {
        const InstrParPure& par = *pars[i];
        if (!HasMoreRow(par)) continue;
        if (starts[i].group) {
            page.EmptyRow();
            GroupRowItems(page, args.ids_, i, GroupName(par), 27, 4);
        }
        if (starts[i].subGroup) GroupRowItems(page, args.ids_, i, SubGroupName(par), 19, 4);
        page.ParameterRow(args.ids_, i, par.IsSet(), supervisor && !par.IsMaNetAdd());
    }
    return page.Finish();
}

void FillEOMoreCells(OptionCells& cells, const InstrPars& pars, const LatestValues& latest, bool timeAsDHMS,
                     const EOMoreOptions& options) {
    WalkRows(pars, options, [&](size_t i, const InstrParPure& par, auto sub, auto group, bool newCol) {
        const bool valid = (par.IsRead() && latest.validRead) || (par.IsSet() && latest.validSet);
        cells.PutText(0, i, LatestText(par.RTTPure(), latest.values.at(i), valid, timeAsDHMS));
        for (size_t c : {1, 5}) cells.PutText(c, i, par.StText());
        for (size_t c : {2, 6}) cells.PutCheck(c, i, par.StDef());
        cells.PutText(9, i, par.DlgText());
        cells.PutCheck(10, i, true);
        for (size_t c : {11, 12, 13}) cells.PutCheck(c, i, false);
        PutParameterOptions(cells, i, options.st_->at(i), options.plt_->at(i), options.frm_->at(i));
        if (sub) {
            const InstrParOptFrmSub& s = options.frmSub_->at(*sub);
            cells.PutText(19, i, SubGroupName(par));
            cells.PutCheck(20, i, SubGroupShown(par));
            cells.PutCheck(21, i, false);
            cells.PutCheck(22, i, newCol);
            cells.PutText(23, i, s.frmTextOptSub_);
            cells.PutCheck(24, i, s.frmDefOptSub_);
            cells.PutCheck(25, i, s.frmAdvOptSub_);
            cells.PutCheck(26, i, s.frmSubNewCol_);
        }
        if (group) {
            const InstrParOptFrmGrp& g = options.frmGrp_->at(*group);
            cells.PutText(27, i, GroupName(par));
            cells.PutCheck(28, i, GroupShown(par));
            cells.PutCheck(29, i, false);
            cells.PutCheck(30, i, false);
            cells.PutText(31, i, g.frmTextOptGrp_);
            cells.PutCheck(32, i, g.frmDefOptGrp_);
            cells.PutCheck(33, i, g.frmAdvOptGrp_);
            cells.PutCheck(34, i, g.frmGrpNewCol_);
        }
    });
}

void ReadEOMoreCells(OptionCells& cells, const InstrPars& pars, const EOMoreOptions& options) {
    WalkRows(pars, options, [&](size_t i, const InstrParPure&, auto sub, auto group, bool) {
        TakeParameterOptions(cells, i, options.st_->at(i), options.plt_->at(i), options.frm_->at(i));
        if (sub) {
            InstrParOptFrmSub& s = options.frmSub_->at(*sub);
            cells.TakeText(23, i, s.frmTextOptSub_);
            cells.TakeCheck(24, i, s.frmDefOptSub_);
            cells.TakeCheck(25, i, s.frmAdvOptSub_);
            cells.TakeCheck(26, i, s.frmSubNewCol_);
        }
        if (group) {
            InstrParOptFrmGrp& g = options.frmGrp_->at(*group);
            cells.TakeText(31, i, g.frmTextOptGrp_);
            cells.TakeCheck(32, i, g.frmDefOptGrp_);
            cells.TakeCheck(33, i, g.frmAdvOptGrp_);
            cells.TakeCheck(34, i, g.frmGrpNewCol_);
        }
    });
}

void SetEOMoreDefaults(const InstrPars& pars, const EOMoreOptions& options) {
    WalkRows(pars, options, [&](size_t i, const InstrParPure& par, auto sub, auto group, bool newCol) {
        options.st_->at(i) = {.stTextOpt_ = par.StText(), .stDefOpt_ = par.StDef()};
        options.plt_->at(i) = {par.StText(), par.StDef()};
        SetWindowDefaults(options.frm_->at(i), par.DlgText());
        if (sub) {
            InstrParOptFrmSub& s = options.frmSub_->at(*sub);
            s.frmTextOptSub_ = SubGroupName(par);
            s.frmDefOptSub_ = SubGroupShown(par);
            s.frmAdvOptSub_ = false;
            s.frmSubNewCol_ = newCol;
        }
        if (group) {
            InstrParOptFrmGrp& g = options.frmGrp_->at(*group);
            g.frmTextOptGrp_ = GroupName(par);
            g.frmDefOptGrp_ = GroupShown(par);
            g.frmAdvOptGrp_ = false;
            g.frmGrpNewCol_ = false;
        }
    });
}

}  // namespace Dravenco

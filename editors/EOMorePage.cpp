/*
 * Lays out the option table of an older instrument and moves its options between cells and
 * vectors. BuildEOMorePage places the controls and records their ids by column and parameter
 * position; filling, reading and resetting then go through WalkRows, which finds the group and
 * sub-group rows opening at each parameter and passes them to a visitor as Headings. Layout and
 * walks agree only through the column numbers: parameters use the columns below 19, sub-groups 19
 * to 26 and groups 27 to 34. A change to one must be repeated in the others.
 */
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
    // Counts from the row's first column: with firstColumn 19 and disabledCount 4, columns 19 to
    // 22 are disabled and 23 to 26 can be edited.
    auto disabled = [&] { return static_cast<int>(column - firstColumn) < disabledCount; };
    auto edit = [&] { page.Slots(90, 1), ids[column].at(i) = page.Edit(disabled()), ++column; };
    auto check = [&] { page.Slots(18, 1), ids[column].at(i) = page.Check(disabled()), ++column; };
    // The order of these calls fixes the column numbers, as each one advances column. The text
    // edits land at offsets 0 and 4, the tick boxes at 1 to 3 and 5 to 7, which are the offsets
    // the walks use from Heading's first. Skip leaves a gap on the page without using up a column.
    edit(), check(), check();
    page.Skip();
    check(), edit(), check(), check();
    page.Skip();
    check();
    page.NewRow();
}

// The window's options of a sub-group or group row: the catalogue's name,
// flag and proposed new column in the row's first four option columns, the
// instrument's text, shown, advanced and new column in the next four.
struct Heading {
    size_t first;  // 19 for a sub-group, 27 for a group
    std::wstring name;
    bool shownByDefault;
    bool newColumn;  // proposed
    // References into the entries of frmSub_ or frmGrp_, so that a visitor's write goes straight
    // to the options. The vectors must not be resized while a Heading exists.
    std::wstring& text;
    bool& shown;
    bool& advanced;
    bool& ownColumn;
};

Heading SubGroupHeading(const InstrParPure& par, bool newColumn, InstrParOptFrmSub& s) {
    return {19, SubGroupName(par), SubGroupShown(par), newColumn,
            s.frmTextOptSub_, s.frmDefOptSub_, s.frmAdvOptSub_, s.frmSubNewCol_};
}

Heading GroupHeading(const InstrParPure& par, InstrParOptFrmGrp& g) {
    return {27, GroupName(par), GroupShown(par), false, g.frmTextOptGrp_, g.frmDefOptGrp_, g.frmAdvOptGrp_, g.frmGrpNewCol_};
}

// The walks go over every parameter, with the sub-group and group rows that
// open at it.
template <class Visit>
void WalkRows(const InstrPars& pars, const EOMoreOptions& options, Visit visit) {
    const std::vector<MoreRowStart> starts = MoreRowStarts(pars);
    // Empty until the first sub-group, which therefore never proposes a new column. After that one
    // is proposed where a sub-group's first parameter differs in IsSet from the previous
    // sub-group's first: openers read, read, set give false, false, true.
    std::optional<bool> previousSet;
    for (size_t i = 0; i < pars.size(); ++i) {
        const InstrParPure& par = *pars[i];
        std::vector<Heading> headings;
        if (starts[i].subGroup) {
            // The sub-group is found through the position stored in the parameter's window
            // options, and the group through the one stored in the sub-group. at() throws if a
            // position, or i itself, lies outside its vector.
            InstrParOptFrmSub& sub = options.frmSub_->at(options.frm_->at(i).frmSubPos_);
            headings.push_back(SubGroupHeading(par, previousSet && *previousSet != par.IsSet(), sub));
            previousSet = par.IsSet();
            if (starts[i].group) headings.push_back(GroupHeading(par, options.frmGrp_->at(sub.frmGrpPos_)));
        }
        visit(i, par, headings);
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
        // Such a parameter gets no controls, but i still counts it, so a control's row in the id
        // table stays equal to the parameter's position in the option vectors.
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
    WalkRows(pars, options, [&](size_t i, const InstrParPure& par, const std::vector<Heading>& headings) {
        // Readings and settings arrive separately, so each kind waits for its own flag. A
        // parameter that is both counts as valid once either has arrived.
        const bool valid = (par.IsRead() && latest.validRead) || (par.IsSet() && latest.validSet);
        cells.PutText(0, i, LatestText(par.RTTPure(), latest.values.at(i), valid, timeAsDHMS));
        // The same catalogue text and flag serve twice, just as SetEOMoreDefaults gives one pair
        // to both st_ and plt_.
        for (size_t c : {1, 5}) cells.PutText(c, i, par.StText());
        for (size_t c : {2, 6}) cells.PutCheck(c, i, par.StDef());
        cells.PutText(9, i, par.DlgText());
        cells.PutCheck(10, i, true);
        for (size_t c : {11, 12, 13}) cells.PutCheck(c, i, false);
        PutParameterOptions(cells, i, options.st_->at(i), options.plt_->at(i), options.frm_->at(i));
        for (const Heading& h : headings) {
            cells.PutText(h.first, i, h.name);
            cells.PutCheck(h.first + 1, i, h.shownByDefault);
            cells.PutCheck(h.first + 2, i, false);
            cells.PutCheck(h.first + 3, i, h.newColumn);
            cells.PutText(h.first + 4, i, h.text);
            cells.PutCheck(h.first + 5, i, h.shown);
            cells.PutCheck(h.first + 6, i, h.advanced);
            cells.PutCheck(h.first + 7, i, h.ownColumn);
        }
    });
}

void ReadEOMoreCells(OptionCells& cells, const InstrPars& pars, const EOMoreOptions& options) {
    WalkRows(pars, options, [&](size_t i, const InstrParPure&, const std::vector<Heading>& headings) {
        TakeParameterOptions(cells, i, options.st_->at(i), options.plt_->at(i), options.frm_->at(i));
        for (const Heading& h : headings) {
            // Only the last four columns are taken back, 23 to 26 for a sub-group and 31 to 34 for
            // a group; the first four show the catalogue's proposals and have no field to store
            // into.
            cells.TakeText(h.first + 4, i, h.text);
            cells.TakeCheck(h.first + 5, i, h.shown);
            cells.TakeCheck(h.first + 6, i, h.advanced);
            cells.TakeCheck(h.first + 7, i, h.ownColumn);
        }
    });
}

void SetEOMoreDefaults(const InstrPars& pars, const EOMoreOptions& options) {
    WalkRows(pars, options, [&](size_t i, const InstrParPure& par, const std::vector<Heading>& headings) {
        // The whole entry is replaced, so members not named here fall back to their own defaults
        // instead of keeping what was edited.
        options.st_->at(i) = {.stTextOpt_ = par.StText(), .stDefOpt_ = par.StDef()};
        options.plt_->at(i) = {par.StText(), par.StDef()};
        SetWindowDefaults(options.frm_->at(i), par.DlgText());
        // Gives the instrument's four fields what FillEOMoreCells shows in the catalogue's four
        // columns, including false for advanced. The two must change together.
        for (const Heading& h : headings) {
            h.text = h.name;
            h.shown = h.shownByDefault;
            h.advanced = false;
            h.ownColumn = h.newColumn;
        }
    });
}

}  // namespace Dravenco

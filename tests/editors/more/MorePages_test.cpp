// The layout of both "More" pages and their walks over the cells, on fixture
// models, with the cells kept in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "catalogue/Groups.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "core/Dictionary.h"
#include "editors/EMMorePage.h"
#include "editors/EOMorePage.h"
#include "editors/MorePageLayout.h"
#include "editors/templates/TemplateParse.h"
#include "editors/templates/WinConstants.h"
#include "network/FrameLayout.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/editors/more/FakeCells.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco {
namespace {

using namespace Testing;
using namespace Win;

// Single bits that are joined with |: a supervisor's page in grid mode is 0x010001.
constexpr int kSupervisor = 0x000001, kTimeText = 0x000100, kGrid = 0x010000;

// A parameter of a demo sub-group.
class FixturePar : public HandMadeInstrPar {
public:
    // Looks the sub-group up in the catalogue and keeps a reference to it, so the catalogue has to
    // be loaded before a parameter is made and must stay loaded while it lives.
    FixturePar(const std::wstring& subGroup, InstrParFlags flags, std::wstring id)
        : HandMadeInstrPar(std::make_shared<RTP<CharOne>>(), flags, std::move(id)), sub_(GroupSubAt(subGroup)) {}
    const GroupSubXML& SubGroup() const override { return sub_; }

private:
    const GroupSubXML& sub_;
};

// Three groups: readings, then temperature control with a network address,
// a sub-group that a pad opens, then humidity that a slave opens, then a
// readable defrost group after the settings.
class Fixture {
public:
    // The order of the Add calls fixes the indices that the tests use, so a new parameter belongs
    // at the end unless the expected numbers change with it. The catalogue comes first because Add
    // looks sub-groups up in it.
    Fixture() {
        LoadDemoCatalogue();
        Add(L"SG_RD_T", {.read = true}, L"t1");        // 0 group and sub-group
        Add(L"SG_RD_T", {.read = true}, L"t2");        // 1
        Add(L"SG_RD_H", {.read = true}, L"h1");        // 2 sub-group
        Add(L"SG_TC_SP", {.set = true}, L"sp");        // 3 group and sub-group
        Add(L"SG_TC_SP", {.set = true, .maNetAdd = true}, L"adr");  // 4
        Add(L"SG_TC_DI", {.set = true, .pad = true}, L"pad");  // 5 opens a sub-group: no row
        Add(L"SG_TC_DI", {.set = true}, L"di");        // 6 the sub-group's row
        Add(L"SG_HC_SP", {.set = true, .slave = true}, L"sl");  // 7 opens a group: no row
        Add(L"SG_HC_SP", {.set = true}, L"hs");        // 8 the group's rows
        Add(L"SG_DF_DL", {.read = true}, L"dl");       // 9 group and sub-group
        // Makes one record per parameter in frm_, one per run of a sub-group in sub_ and one per
        // run of a group in grp_. The sub-group runs are 0-1, 2, 3-4, 5-6, 7-8 and 9, so sub_[3]
        // belongs to parameters 5 and 6. The group runs are 0-2, 3-6, 7-8 and 9, so grp_[2]
        // belongs to 7 and 8.
        FrameLayout layout = NewFrameLayout(pars_);
        frm_ = layout.frm, sub_ = layout.sub, grp_ = layout.grp;
        st_.resize(pars_.size());
        plt_.resize(pars_.size());
    }
    // The object is held through a unique_ptr, so the plain pointer in pars_ stays valid when
    // owned_ grows.
    void Add(const std::wstring& sub, InstrParFlags flags, const std::wstring& id) {
        owned_.push_back(std::make_unique<FixturePar>(sub, flags, id));
        pars_.push_back(owned_.back().get());
    }
    // Hands out pointers to the fixture's own vectors, so what a walk stores shows up in the
    // members at once.
    EOMoreOptions Options() { return {&st_, &plt_, &frm_, &sub_, &grp_}; }

    std::vector<std::unique_ptr<FixturePar>> owned_;
    InstrPars pars_;
    std::vector<InstrParOptSt> st_;
    std::vector<InstrParOptPlt> plt_;
    std::vector<InstrParOptFrm> frm_;
    std::vector<InstrParOptFrmSub> sub_;
    std::vector<InstrParOptFrmGrp> grp_;
};

class MorePages : public testing::Test {
protected:
    MorePages() : node_(L"KC10") {}
    void SetUp() override {
        // The language is shared by the whole program. It is kept here and put back in TearDown,
        // so the tests that follow see the one they had.
        language_ = GetLanguage();
        SetLanguage(0);
    }
    void TearDown() override { SetLanguage(language_); }

    // Makes fresh arguments each time, so cells and identifiers of an earlier build do not add up.
    // With kGrid the items land in the arguments' cells_; without it they become controls in the
    // template bytes.
    void Build(int flags = kGrid) {
        owned_ = std::make_unique<MoreArgs<Node>>(node_, kEOMoreColumns, fixture_.pars_.size(), flags);
        bytes_ = BuildEOMorePage(fixture_.pars_, *owned_, flags);
    }
    // Finds a cell by its control identifier and gives null when there is none. An entry of 0 in
    // ids_ means that the column was not made for that parameter.
    const GridCell* CellOf(unsigned id) const {
        for (const GridCell& cell : Args().cells_)
            if (cell.item.id_ == static_cast<int32_t>(id)) return &cell;
        return nullptr;
    }
    // The cell must exist, since the result of CellOf is used unchecked: ask only for a parameter
    // with a row and a column that its row has.
    int RowOf(size_t column, size_t i) const { return CellOf(Args().ids_[column][i])->row; }
    const MoreArgs<Node>& Args() const { return *owned_; }
    // Collects the rows that hold at least one cell, so a row left empty shows as a gap in the
    // numbers.
    std::set<int> Rows() const {
        std::set<int> rows;
        for (const GridCell& cell : Args().cells_) rows.insert(cell.row);
        return rows;
    }

    Fixture fixture_;
    Node node_;
    std::unique_ptr<MoreArgs<Node>> owned_;
    VUC bytes_;
    int language_ = 0;
};

TEST_F(MorePages, TheOlderPageLaysOutItsHeadingsAndExtentAsTheModelAsks) {
    Build();
    EXPECT_EQ(Args().maxX_, 796);
    EXPECT_EQ(Args().gridItem_.x_, 10);
    EXPECT_EQ(Args().gridItem_.y_, 17);
    EXPECT_EQ(Args().gridItem_.cx_, 786);
    // Below the headings, 4 empty rows and 18 rows of items, 9 units each.
    EXPECT_EQ(Args().maxY_, 35 + 22 * 9);
    EXPECT_EQ(Args().gridItem_.cy_, Args().maxY_ - 17);
    EXPECT_EQ(Args().gridItem_.style_, 0x50810000u);
    EXPECT_EQ(Args().gridItem_.title_, L"Grid");
    EXPECT_EQ(Args().gridItem_.fontSize_, 8);
    EXPECT_EQ(Args().gridItem_.fontName_, L"Arial");

    std::vector<int> headingX, headingCol;
    std::vector<std::wstring> headingText;
    for (const GridCell& cell : Args().cells_)
        if (cell.row == 0) {
            headingX.push_back(cell.item.x_), headingCol.push_back(cell.col);
            headingText.push_back(cell.item.title_);
            EXPECT_EQ(cell.item.cls_, CLS_STATIC);
            EXPECT_EQ(cell.item.style_, 0x50000200u);
            EXPECT_EQ(cell.item.y_, 17);
            EXPECT_EQ(cell.item.cy_, 8);
        }
    // Nine headings stand in the first row and six in the second. Not every column has one of its
    // own, so the column numbers skip.
    EXPECT_EQ(headingX, (std::vector<int>{50, 266, 482, 590, 608, 626, 752, 770, 788}));
    EXPECT_EQ(headingCol, (std::vector<int>{1, 5, 9, 11, 12, 13, 16, 17, 18}));
    EXPECT_EQ(headingText[3], L"+");
    EXPECT_EQ(headingText[5], L"|->|");
    EXPECT_EQ(headingText[0], Translate(L"CTW_Status_W"));
    EXPECT_EQ(headingText[4], Translate(L"CTW_Pass_free"));
    std::vector<int> secondX, secondWidth;
    for (const GridCell& cell : Args().cells_)
        if (cell.row == 1) secondX.push_back(cell.item.x_), secondWidth.push_back(cell.item.cx_);
    EXPECT_EQ(secondX, (std::vector<int>{50, 158, 266, 374, 482, 644}));
    EXPECT_EQ(secondWidth, (std::vector<int>{98, 98, 98, 98, 152, 152}));

    // The template holds the dialog and its four buttons only.
    const InterfWin win = ParseWinTemplate(bytes_);
    // In grid mode the headings and parameter items go to cells_, which leaves the dialog at index
    // 0 and the buttons at 1 to 4.
    ASSERT_EQ(win.Items().size(), 5u);
    const InterfItem& dialog = win.Items()[0];
    EXPECT_EQ(dialog.style_, 0x90FD0040u);
    EXPECT_EQ(dialog.title_, Translate(L"CTW_MoreInOpt"));
    EXPECT_EQ(std::tie(dialog.cx_, dialog.cy_), std::make_tuple(356, 250));
    for (int k = 0; k < 4; ++k) {
        const InterfItem& button = win.Items()[1 + k];
        EXPECT_EQ(button.id_, 9000 + k);
        // The buttons start at x 10, 60, 110 and 160: 40 wide with a gap of 10.
        EXPECT_EQ(std::make_tuple(button.x_, button.y_, button.cx_, button.cy_), std::make_tuple(10 + 50 * k, 1, 40, 15));
        EXPECT_EQ(button.style_, 0x50010000u);
    }
    EXPECT_EQ(win.Items()[4].title_, Translate(L"CTW_Refresh"));
}

TEST_F(MorePages, OnlyParametersWithRowsGetControlsAndGroupsAnEmptyRowAbove) {
    Build();
    const Fixture& f = fixture_;
    for (size_t i = 0; i < f.pars_.size(); ++i) {
        SCOPED_TRACE(i);
        // A pad or a slave opens its sub-group or group but has no row of its own, so its entries
        // in ids_ stay 0. Columns 12 and 17 ask in addition for a settable parameter.
        const bool row = !f.pars_[i]->IsPad() && !f.pars_[i]->IsSlave();
        EXPECT_EQ(Args().ids_[0][i] != 0, row);
        EXPECT_EQ(Args().ids_[12][i] != 0, row && f.pars_[i]->IsSet());
        EXPECT_EQ(Args().ids_[17][i] != 0, row && f.pars_[i]->IsSet());
    }
    // Group rows at 0, 3, 8 and 9; sub-group rows also at 2 and 6.
    std::vector<size_t> groupAt, subAt;
    for (size_t i = 0; i < f.pars_.size(); ++i) {
        // Columns 19 and 27 are the first of the sub-group's and the group's eight. Their
        // identifiers are filed under the first parameter with a row, so the sub-group opened by
        // pad 5 is found at 6 and the group opened by slave 7 at 8.
        if (Args().ids_[27][i]) groupAt.push_back(i);
        if (Args().ids_[19][i]) subAt.push_back(i);
    }
    EXPECT_EQ(groupAt, (std::vector<size_t>{0, 3, 8, 9}));
    EXPECT_EQ(subAt, (std::vector<size_t>{0, 2, 3, 6, 8, 9}));
    const std::set<int> rows = Rows();
    for (size_t i : groupAt) {
        const int groupRow = RowOf(27, i);
        EXPECT_FALSE(rows.count(groupRow - 1)) << "no empty row above the group of " << i;
        // Below the gap come the group, its first sub-group and the parameter. If the first group
        // stands in row g, its sub-group is in g + 1, t1 in g + 2, t2 in g + 3, the next sub-group
        // in g + 4 and h1 in g + 5.
        EXPECT_EQ(RowOf(19, i), groupRow + 1);
        EXPECT_EQ(RowOf(0, i), groupRow + 2);
    }
    EXPECT_EQ(RowOf(19, 2), RowOf(0, 1) + 1);  // a sub-group follows at once
    EXPECT_EQ(RowOf(0, 2), RowOf(19, 2) + 1);
    EXPECT_EQ(RowOf(19, 6), RowOf(0, 4) + 1);
    // The group and sub-group rows leave columns 12 and 17 empty, and their
    // option columns stand under the parameter rows' 9 to 18.
    for (const size_t column : {19u, 27u}) {
        std::vector<int> cols, xs;
        // Eight identifiers per row kind, 19 to 26 and 27 to 34. The fourth, 22 or 30, stands in
        // grid column 13 because 12 is skipped; the last, 26 or 34, stands in 18 because 17 is.
        for (size_t k = 0; k < 8; ++k) {
            cols.push_back(CellOf(Args().ids_[column + k][0])->col);
            xs.push_back(CellOf(Args().ids_[column + k][0])->item.x_);
        }
        EXPECT_EQ(cols, (std::vector<int>{9, 10, 11, 13, 14, 15, 16, 18}));
        EXPECT_EQ(xs, (std::vector<int>{482, 572, 590, 626, 644, 734, 752, 788}));
    }
    std::vector<int> parameterX;
    for (size_t c = 0; c <= 18; ++c) parameterX.push_back(CellOf(Args().ids_[c][3])->item.x_);
    EXPECT_EQ(parameterX, (std::vector<int>{10, 50, 140, 158, 248, 266, 356, 374, 464, 482, 572, 590, 608, 626, 644,
                                            734, 752, 770, 788}));
    // A cell is as wide as the step to the next one less a gap of 10: column 14 gets 734 - 644 -
    // 10 = 80, column 15 gets 752 - 734 - 10 = 8 and column 0 gets 50 - 10 - 10 = 30.
    EXPECT_EQ(CellOf(Args().ids_[14][3])->item.cx_, 80);
    EXPECT_EQ(CellOf(Args().ids_[15][3])->item.cx_, 8);
    EXPECT_EQ(CellOf(Args().ids_[0][3])->item.cx_, 30);
}

TEST_F(MorePages, ItemKindsAndWhichAreDisabled) {
    auto disabled = [this](size_t c, size_t i) { return (CellOf(Args().ids_[c][i])->item.style_ & WS_DISABLED) != 0; };
    for (int flags : {kGrid, kGrid | kSupervisor}) {
        SCOPED_TRACE(flags);
        Build(flags);
        const bool supervisor = flags & kSupervisor;
        // Parameter 3 is an ordinary setting: a supervisor may change its column 17, others only
        // see it. For the network address at 4 the cell is disabled for both.
        EXPECT_EQ(disabled(17, 3), !supervisor);
        EXPECT_TRUE(disabled(17, 4)) << "the network address is never password-free";
        for (size_t c = 0; c <= 18; ++c) {
            // These columns show the latest value and what the catalogue says, so they are
            // disabled. The others hold the options that the page edits; 17 depends on the flags
            // and was checked above.
            const bool fixedDefault = c <= 2 || c == 5 || c == 6 || (c >= 9 && c <= 13);
            if (c != 17) {
                EXPECT_EQ(disabled(c, 3), fixedDefault) << c;
            }
            const InterfItem& item = CellOf(Args().ids_[c][3])->item;
            const bool edit = c == 0 || c == 1 || c == 3 || c == 5 || c == 7 || c == 9 || c == 14;
            EXPECT_EQ(item.cls_, edit ? CLS_EDIT : CLS_BUTTON);
            // The disabled bit is masked out, so one expected style serves for both states.
            EXPECT_EQ(item.style_ & ~WS_DISABLED, edit ? 0x50010004u : 0x50010003u);
            EXPECT_EQ(item.title_, edit ? L"." : L"");
        }
        for (size_t c = 19; c < kEOMoreColumns; ++c) {
            // Of a heading row's eight columns the first four repeat the catalogue and the last
            // four are options: 19 to 22 are disabled and 23 to 26 are not, and likewise from 27
            // on.
            const size_t first = c < 27 ? 19 : 27;
            EXPECT_EQ(disabled(c, 3), c - first < 4) << c;
        }
    }
}

TEST_F(MorePages, IdentifiersRunFromTheButtonsOnInCreationOrder) {
    Build(0);
    const InterfWin win = ParseWinTemplate(bytes_);
    EXPECT_TRUE(Args().cells_.empty());
    // Item 0 is the dialog, which is why the count starts at 1: item 1 has 9000, and the first
    // item after the four buttons has 9004.
    for (size_t k = 1; k < win.Items().size(); ++k) EXPECT_EQ(win.Items()[k].id_, static_cast<int32_t>(9000 + k - 1));
    // The same items as in grid mode, as dialog controls.
    std::vector<InterfItem> asControls(win.Items().begin() + 5, win.Items().end());
    Build(kGrid);
    ASSERT_EQ(asControls.size(), Args().cells_.size());
    // Whole items are compared, identifiers included, so both modes have to create the same items
    // in the same order.
    for (size_t k = 0; k < asControls.size(); ++k) EXPECT_EQ(asControls[k], Args().cells_[k].item);
}

TEST_F(MorePages, PadsAndSlavesOnlyGiveButtonsAndHeadingsAndOkChangesNothing) {
    Fixture only;
    // Drops the ten usual parameters. The option vectors still have their old sizes until the
    // lines below replace them to match the two new ones.
    only.owned_.clear(), only.pars_.clear();
    only.Add(L"SG_RD_T", {.read = true, .pad = true}, L"p1");
    only.Add(L"SG_TC_SP", {.set = true, .slave = true}, L"s1");
    FrameLayout layout = NewFrameLayout(only.pars_);
    only.frm_ = layout.frm, only.sub_ = layout.sub, only.grp_ = layout.grp;
    only.st_.assign(2, {L"st", true}), only.plt_.assign(2, {L"plt", true});
    MoreArgs<Node> args(node_, kEOMoreColumns, 2, kGrid);
    BuildEOMorePage(only.pars_, args, kGrid);
    // Nine headings in the first row and six in the second; with no parameter row below them the
    // page ends at 35.
    EXPECT_EQ(args.cells_.size(), 15u);  // the headings
    EXPECT_EQ(args.maxY_, 35);
    for (const auto& column : args.ids_) EXPECT_EQ(column, (std::vector<unsigned>{0, 0}));

    const auto st = only.st_;
    const auto plt = only.plt_;
    const auto frm = only.frm_;
    const auto sub = only.sub_;
    const auto grp = only.grp_;
    FakeCells access(args.cells_);
    OptionCells cells(args.ids_, access);
    // Both values are passed as received, so the empty result comes from the missing rows and not
    // from missing values.
    FillEOMoreCells(cells, only.pars_, {NewValue(only.pars_), true, true}, false, only.Options());
    ReadEOMoreCells(cells, only.pars_, only.Options());
    // An access with identifier 0 would have failed in FakeCells and left an entry, so this shows
    // that the walks pass over the missing cells.
    EXPECT_EQ(access.Writes(), 0u);
    EXPECT_EQ(only.st_, st);
    EXPECT_EQ(only.plt_, plt);
    EXPECT_EQ(only.frm_, frm);
    EXPECT_EQ(only.sub_, sub);
    EXPECT_EQ(only.grp_, grp);
}

class MoreWalks : public MorePages {
protected:
    // The base class sets the language first, as the headings are translated while the page is
    // built. The cells come after Build because they take the identifiers it made.
    void SetUp() override {
        MorePages::SetUp();
        Build();
        access_ = std::make_unique<FakeCells>(Args().cells_);
        cells_ = std::make_unique<OptionCells>(Args().ids_, *access_);
    }
    // Takes the column first and the parameter second, like ids_. The cell must have been made, or
    // the access itself fails the test.
    std::wstring Text(size_t c, size_t i) { return access_->Text(Args().ids_[c][i]); }
    bool Check(size_t c, size_t i) { return access_->Check(Args().ids_[c][i]); }

    std::unique_ptr<FakeCells> access_;
    std::unique_ptr<OptionCells> cells_;
};

TEST_F(MoreWalks, TheLatestValueShowsOnlyOnceItsKindWasReceived) {
    const InstrParValues values = NewValue(fixture_.pars_);
    struct Case {
        bool validRead, validSet;
    };
    // The same cells are filled again for each case, so a value left over from the case before
    // would show where "***" is expected.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.validRead << c.validSet);
        FillEOMoreCells(*cells_, fixture_.pars_, {values, c.validRead, c.validSet}, false, fixture_.Options());
        // Parameters 0, 2 and 9 are readings and follow validRead; 3, 4, 6 and 8 are settings and
        // follow validSet. With only readings received, h1 shows its value while sp still shows
        // "***".
        for (size_t i : {0u, 2u, 9u}) EXPECT_EQ(Text(0, i) == L"***", !c.validRead) << i;
        for (size_t i : {3u, 4u, 6u, 8u}) EXPECT_EQ(Text(0, i) == L"***", !c.validSet) << i;
    }
}

TEST_F(MoreWalks, TheRowsShowTheCataloguesDefaultsBesideTheOptions) {
    // The texts differ from the catalogue's "sp", so a cell filled from the wrong side is noticed:
    // column 1 has to give "sp" and column 3 "status sp".
    fixture_.st_[3] = {L"status sp", true};
    fixture_.plt_[3] = {L"plot sp", true};
    fixture_.frm_[3].frmTextOpt_ = L"window sp";
    fixture_.frm_[3].frmFreeOpt_ = true;
    // Run 3 is the sub-group that the pad at 5 opens, and its cells are filed under parameter 6.
    // In the same way grp_[2] is opened by slave 7 and shown at 8.
    fixture_.sub_[3].frmTextOptSub_ = L"differentials";
    fixture_.grp_[2].frmTextOptGrp_ = L"humidity";
    FillEOMoreCells(*cells_, fixture_.pars_, {NewValue(fixture_.pars_), false, false}, false, fixture_.Options());
    EXPECT_EQ(Text(1, 3), L"sp");
    EXPECT_EQ(Text(3, 3), L"status sp");
    EXPECT_TRUE(Check(4, 3));
    EXPECT_EQ(Text(7, 3), L"plot sp");
    EXPECT_EQ(Text(9, 3), L"sp");
    EXPECT_TRUE(Check(10, 3));
    EXPECT_FALSE(Check(11, 3));
    EXPECT_EQ(Text(14, 3), L"window sp");
    EXPECT_TRUE(Check(17, 3));
    EXPECT_EQ(Text(19, 3), TranslateAt(GroupSubAt(L"SG_TC_SP").groupSubDlg));
    EXPECT_EQ(Text(27, 3), TranslateAt(GroupAt(L"G_TC").groupDlg));
    // The sub-group opened by a pad and the group opened by a slave show their own records.
    EXPECT_EQ(Text(23, 6), L"differentials");
    EXPECT_EQ(Text(19, 6), TranslateAt(GroupSubAt(L"SG_TC_DI").groupSubDlg));
    EXPECT_EQ(Text(31, 8), L"humidity");
    // The catalogue's flags: a sub-group shown when its first parameter is
    // readable, a group when it is settable.
    EXPECT_TRUE(Check(20, 0));
    // Parameter 0 is a reading, so its sub-group is proposed as shown and its group is not.
    // Parameter 3 is a setting, which turns both around.
    EXPECT_FALSE(Check(28, 0));
    EXPECT_FALSE(Check(20, 3));
    EXPECT_TRUE(Check(28, 3));
}

TEST_F(MoreWalks, ALaterSubGroupProposesANewColumnWhereSettabilityChanges) {
    FillEOMoreCells(*cells_, fixture_.pars_, {NewValue(fixture_.pars_), false, false}, false, fixture_.Options());
    // Sub-groups at 0 (first), 2 (readings again), 3 (settings), 6, 8 (settings), 9 (readings).
    const std::vector<std::pair<size_t, bool>> expected = {{0, false}, {2, false}, {3, true},
                                                           {6, false}, {8, false}, {9, true}};
    // A sub-group is compared with the one before it: from h1 to sp the parameters turn settable,
    // so 3 starts a column; 6 and 8 stay settable; at 9 they turn readable again. The first has
    // nothing before it and proposes none.
    for (const auto& [i, newColumn] : expected) EXPECT_EQ(Check(22, i), newColumn) << i;
    // Stores the same proposals in the options, now one per run instead of one per row: rows 0, 2,
    // 3, 6, 8 and 9 are runs 0 to 5.
    SetEOMoreDefaults(fixture_.pars_, fixture_.Options());
    std::vector<bool> proposed;
    for (const auto& sub : fixture_.sub_) proposed.push_back(sub.frmSubNewCol_);
    // Runs 3 and 4 (the pad's and the slave's sub-groups) are those of rows 6 and 8.
    EXPECT_EQ(proposed, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST_F(MoreWalks, OkStoresEveryEditedCellIntoItsOwnRecord) {
    // Filled first because reading stores every cell that exists: a cell never filled would put an
    // empty text or an unset check into its record.
    FillEOMoreCells(*cells_, fixture_.pars_, {NewValue(fixture_.pars_), false, false}, false, fixture_.Options());
    access_->Text(Args().ids_[3][2]) = L"humidity now";
    access_->Check(Args().ids_[8][2]) = true;
    access_->Check(Args().ids_[17][3]) = true;  // disabled, but a cell is a cell
    access_->Text(Args().ids_[23][6]) = L"differential";
    access_->Check(Args().ids_[25][6]) = true;
    access_->Text(Args().ids_[31][8]) = L"humidity control";
    access_->Check(Args().ids_[34][8]) = true;
    // Taken after the cells were edited but before they are read, so it shows what the records
    // held without the walk.
    const auto frmBefore = fixture_.frm_;
    ReadEOMoreCells(*cells_, fixture_.pars_, fixture_.Options());
    EXPECT_EQ(fixture_.st_[2].stTextOpt_, L"humidity now");
    EXPECT_TRUE(fixture_.plt_[2].pltDefOpt_);
    EXPECT_TRUE(fixture_.frm_[3].frmFreeOpt_);
    EXPECT_EQ(fixture_.sub_[3].frmTextOptSub_, L"differential");
    EXPECT_TRUE(fixture_.sub_[3].frmAdvOptSub_);
    // This text was not edited: it went from the record into the cell and back, and an edit to the
    // next sub-group did not spill over.
    EXPECT_EQ(fixture_.sub_[2].frmTextOptSub_, TranslateAt(GroupSubAt(L"SG_TC_SP").groupSubDlg));
    EXPECT_EQ(fixture_.grp_[2].frmTextOptGrp_, L"humidity control");
    EXPECT_TRUE(fixture_.grp_[2].frmGrpNewCol_);
    // A parameter without a row, and one that is not settable, keep what
    // their missing cells would hold.
    EXPECT_EQ(fixture_.frm_[5], frmBefore[5]);
    EXPECT_EQ(fixture_.frm_[7], frmBefore[7]);
    // Parameter 2 is a reading and has no cell in column 17, so a true set by hand has to survive
    // the second reading.
    fixture_.frm_[2].frmFreeOpt_ = true;
    ReadEOMoreCells(*cells_, fixture_.pars_, fixture_.Options());
    EXPECT_TRUE(fixture_.frm_[2].frmFreeOpt_);
}

TEST_F(MoreWalks, DefaultsComeFromTheCatalogue) {
    for (auto& st : fixture_.st_) st = {L"x", true};
    // Every flag is set opposite to its expected default, so one that SetEOMoreDefaults forgets
    // keeps the wrong value and is caught.
    for (auto& frm : fixture_.frm_) frm.frmAdvOpt_ = frm.frmFreeOpt_ = frm.frmNewCol_ = true, frm.frmDefOpt_ = false;
    for (auto& grp : fixture_.grp_) grp.frmGrpNewCol_ = grp.frmAdvOptGrp_ = true;
    SetEOMoreDefaults(fixture_.pars_, fixture_.Options());
    for (size_t i = 0; i < fixture_.pars_.size(); ++i) {
        EXPECT_EQ(fixture_.st_[i], (InstrParOptSt{fixture_.pars_[i]->StText(), fixture_.pars_[i]->StDef()}));
        EXPECT_EQ(fixture_.plt_[i].pltTextOpt_, fixture_.pars_[i]->StText());
        EXPECT_EQ(fixture_.frm_[i].frmTextOpt_, fixture_.pars_[i]->DlgText());
        EXPECT_TRUE(fixture_.frm_[i].frmDefOpt_);
        EXPECT_FALSE(fixture_.frm_[i].frmAdvOpt_ || fixture_.frm_[i].frmFreeOpt_ || fixture_.frm_[i].frmNewCol_);
    }
    std::vector<bool> groupShown;
    for (const auto& grp : fixture_.grp_) {
        groupShown.push_back(grp.frmDefOptGrp_);
        EXPECT_FALSE(grp.frmGrpNewCol_ || grp.frmAdvOptGrp_);
    }
    // A group is shown by default when its first parameter is settable: the readings at 0 and 9
    // give false, sp at 3 and the slave at 7 give true. The slave decides for its group although
    // it has no row.
    EXPECT_EQ(groupShown, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(fixture_.grp_[2].frmTextOptGrp_, TranslateAt(GroupAt(L"G_HC").groupDlg));
}

// A Modbus model: a reading, a setting, the network address, a coil.
class ModbusFixture {
public:
    // The second argument counts up with the index. One type object is shared by the four, and the
    // option vectors get an entry for each, as the walks go through them side by side.
    ModbusFixture() {
        auto type = std::make_shared<RTP<CharOne>>();
        owned_.push_back(std::make_unique<HandMadeMbp>(type, 0, MbpFlags{.ro = true}, L"temp"));
        owned_.push_back(std::make_unique<HandMadeMbp>(type, 1, MbpFlags{}, L"set"));
        owned_.push_back(std::make_unique<HandMadeMbp>(type, 2, MbpFlags{.netAdd = true}, L"addr"));
        owned_.push_back(std::make_unique<HandMadeMbp>(type, 3, MbpFlags{.bit = true}, L"coil"));
        for (const auto& par : owned_) pars_.push_back(par.get());
        st_.assign(4, {});
        plt_.assign(4, {});
        frm_.assign(4, {});
    }
    EMMoreOptions Options() { return {&st_, &plt_, &frm_}; }

    std::vector<std::unique_ptr<HandMadeMbp>> owned_;
    InsMBPars pars_;
    std::vector<MbpOptSt> st_;
    std::vector<MbpOptPlt> plt_;
    std::vector<MbpOptFrm> frm_;
};

TEST(ModbusMorePage, EveryParameterGetsARowOfNineteenColumns) {
    LoadDemoCatalogue();
    const MBNd node;
    ModbusFixture f;
    for (int flags : {kGrid, kGrid | kSupervisor}) {
        MoreArgs<MBNd> args(node, kEMMoreColumns, f.pars_.size(), flags);
        BuildEMMorePage(f.pars_, args, flags);
        EXPECT_EQ(args.maxX_, 796);
        EXPECT_EQ(args.gridItem_.cx_, 786);
        // Two heading rows and four parameter rows, 35 + 36 = 71: this page has no group or
        // sub-group rows, and so no empty ones.
        EXPECT_EQ(args.maxY_, 35 + 4 * 9);
        EXPECT_EQ(args.ids_.size(), 19u);
        EXPECT_EQ(args.ids_[12][0], 0u) << "a reading has no column 12";
        EXPECT_EQ(args.ids_[17][0], 0u);
        // Goes through the cells as CellOf does, but reports a missing cell as a failure with its
        // column and parameter instead of following a null pointer.
        auto disabled = [&](size_t c, size_t i) {
            for (const GridCell& cell : args.cells_)
                if (cell.item.id_ == static_cast<int32_t>(args.ids_[c][i])) return (cell.item.style_ & WS_DISABLED) != 0;
            ADD_FAILURE() << "no cell for " << c << "," << i;
            return false;
        };
        // The setting and the coil open column 17 to a supervisor; the network address at 2 keeps
        // it disabled with either flag.
        EXPECT_EQ(disabled(17, 1), !(flags & kSupervisor));
        EXPECT_TRUE(disabled(17, 2));
        EXPECT_EQ(disabled(17, 3), !(flags & kSupervisor));
        std::vector<int> headings;
        for (const GridCell& cell : args.cells_)
            if (cell.row == 0) headings.push_back(cell.item.x_);
        EXPECT_EQ(headings, (std::vector<int>{50, 266, 482, 590, 608, 626, 752, 770, 788}));
    }
}

TEST(ModbusMorePage, WalksShowStoreAndResetTheThreeVectors) {
    LoadDemoCatalogue();
    const MBNd node;
    ModbusFixture f;
    MoreArgs<MBNd> args(node, kEMMoreColumns, f.pars_.size(), kGrid | kSupervisor);
    BuildEMMorePage(f.pars_, args, kGrid | kSupervisor);
    FakeCells access(args.cells_);
    OptionCells cells(args.ids_, access);
    f.frm_[1].frmFreeOpt_ = true;
    // Readings count as received and settings do not, so parameter 0 shows a value and parameter 1
    // shows "***".
    FillEMMoreCells(cells, f.pars_, {NewValue(f.pars_), true, false}, false, f.Options());
    EXPECT_NE(access.Text(args.ids_[0][0]), L"***");
    EXPECT_EQ(access.Text(args.ids_[0][1]), L"***");
    EXPECT_EQ(access.Text(args.ids_[1][1]), L"set");
    EXPECT_TRUE(access.Check(args.ids_[10][1]));
    // Column 12 is the default and column 17 the option for the same flag: only the option was set
    // to true above.
    EXPECT_FALSE(access.Check(args.ids_[12][1]));
    EXPECT_TRUE(access.Check(args.ids_[17][1]));

    access.Text(args.ids_[14][0]) = L"room";
    access.Check(args.ids_[4][3]) = true;
    access.Check(args.ids_[8][3]) = true;
    const auto before = f.frm_;
    ReadEMMoreCells(cells, f.pars_, f.Options());
    EXPECT_EQ(f.frm_[0].frmTextOpt_, L"room");
    EXPECT_TRUE(f.st_[3].stDefOpt_);
    EXPECT_TRUE(f.plt_[3].pltDefOpt_);
    // The reading has no cell in column 17, so its flag keeps the value it had before the walk.
    EXPECT_EQ(f.frm_[0].frmFreeOpt_, before[0].frmFreeOpt_);

    // Set against the expected defaults first, so that the reset has something to undo.
    for (size_t i = 0; i < 4; ++i) f.st_[i].stDefOpt_ = f.plt_[i].pltDefOpt_ = true, f.frm_[i].frmAdvOpt_ = true;
    SetEMMoreDefaults(f.pars_, f.Options());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.st_[i].stTextOpt_, f.pars_[i]->DlgText());
        EXPECT_FALSE(f.st_[i].stDefOpt_) << "the Modbus page shows nothing by default";
        EXPECT_FALSE(f.plt_[i].pltDefOpt_);
        // The window's text comes from the parameter and only the first flag, the one for showing
        // it, is set; the other three are cleared.
        EXPECT_EQ(f.frm_[i], (MbpOptFrm{f.pars_[i]->DlgText(), true, false, false, false}));
    }
}

}  // namespace
}  // namespace Dravenco

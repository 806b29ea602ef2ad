// The "More" option pages as the instrument editors open them: modal,
// maximised and scrolling, on a node and a Modbus instrument of the demo
// plant, with the cells in one grid or as dialog controls.
#include <gtest/gtest.h>

#include <wx/dcclient.h>

#include <wx/display.h>
#include <wx/frame.h>

#include "catalogue/Groups.h"
#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "editors/DlgUnits.h"
#include "editors/EMMore.h"
#include "editors/EOMore.h"
#include "editors/MorePageLayout.h"
#include "editors/templates/WinConstants.h"
#include "tests/editors/RealisedForm.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/Screenshot.h"

namespace Dravenco {
// GoogleTest finds this by argument-dependent lookup, so it stands in Dravenco and not in the
// unnamed namespace below. When the comparison of two MbpOptFrm vectors fails, it prints the text
// followed by the four flags, with nothing between them.
void PrintTo(const MbpOptFrm& f, std::ostream* os) {
    *os << WStrToStr(f.frmTextOpt_) << f.frmDefOpt_ << f.frmFreeOpt_ << f.frmNewCol_ << f.frmAdvOpt_;
}
namespace {

using namespace Testing;
using namespace Win;

// Bits to be ORed into the flags of a page: supervisor and grid together give 0x010001. Without
// kGrid the same page is built from single dialog controls.
constexpr int kSupervisor = 0x000001, kTimeText = 0x000100, kGrid = 0x010000;

// Searches depth first and tests the window itself before its children, so the outermost match
// wins. Null means that no such window exists, which the tests below use to tell a control page
// from a grid page.
template <class Kind>
Kind* Find(wxWindow* window) {
    if (auto* found = dynamic_cast<Kind*>(window)) return found;
    for (wxWindow* child : window->GetChildren())
        if (Kind* found = Find<Kind>(child)) return found;
    return nullptr;
}

// A click through the display on a cell of the grid.
void ClickCell(GridCells& grid, int row, int col) {
    // The pending events are run before the rectangle is read, so that any scrolling this call
    // causes is finished by then.
    grid.MakeCellVisible(row, col);
    RunPendingEvents();
    // The grid is as large as its cells: it never scrolls inside.
    const wxRect rect = grid.CellToRect(row, col);
    wxUIActionSimulator mouse;
    // The simulator takes screen coordinates. CellToRect counts from the grid's own origin, and
    // ClientToScreen adds where the page has scrolled the grid to, so the middle of the cell is
    // hit at any page offset.
    mouse.MouseMove(grid.ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
    RunPendingEvents();
    mouse.MouseClick();
    RunPendingEvents();
}

// Sends the wheel event straight to one window, wherever the pointer is. With a delta of 120 to a
// notch, a rotation of -240 is two notches down; positive values turn up.
void Wheel(wxWindow& window, int rotation) {
    wxMouseEvent turn(wxEVT_MOUSEWHEEL);
    turn.SetEventObject(&window);
    turn.m_wheelRotation = rotation;
    turn.m_wheelDelta = 120;
    turn.m_linesPerAction = 3;
    window.ProcessWindowEvent(turn);
    RunPendingEvents();
}

class MorePagesOnScreen : public testing::Test {
protected:
    // The language in force is saved in the initialiser list, before the body switches to language
    // 0, so that the destructor can put it back.
    MorePagesOnScreen()
        : owner_(new wxFrame(nullptr, wxID_ANY, "x571m", wxPoint(0, 0), wxSize(800, 600))),
          plant_(DemoPlant()),
          language_(GetLanguage()) {
        wxTheApp->SetTopWindow(owner_);
        owner_->Show();
        SetLanguage(0);
        RunPendingEvents();
    }
    // Destroying a top-level window is deferred by wxWidgets, so the events are run afterwards to
    // let the frame really go before the next test. The members outlive this body, which is why
    // prompts_ can still be asked at the end.
    ~MorePagesOnScreen() override {
        SetLanguage(language_);
        wxTheApp->SetTopWindow(nullptr);
        owner_->Destroy();
        RunPendingEvents();
        EXPECT_EQ(prompts_.waits, 0) << "a wait cursor left on";
    }

    // Both accessors return references into plant_: the node at address 3, and the Modbus
    // instrument 5 below the node at address 7. They hold only as long as the fixture does.
    Node& Room() { return plant_->GetPresent(3); }
    MBNd& Meter() { return plant_->GetPresent(7).SubMBNet().GetPresent(5); }

    wxFrame* owner_;
    std::unique_ptr<InstrNet> plant_;
    int language_;
    FakePrompts prompts_;
};

// The options of a node, as the editors hand them over.
struct NodeOptions {
    // Copies the five option lists, so that a page edits the copies and the node stays as the
    // baseline to compare with.
    explicit NodeOptions(const Node& node)
        : st(node.StOpt()), plt(node.PltOpt()), frm(node.FrmOpt()), sub(node.FrmOptSub()), grp(node.FrmOptGrp()) {}
    // Compares all five lists element by element. A test can thus change a copy in the expected
    // places and prove with one comparison that nothing else was touched.
    bool operator==(const NodeOptions&) const = default;
    std::vector<InstrParOptSt> st;
    std::vector<InstrParOptPlt> plt;
    std::vector<InstrParOptFrm> frm;
    std::vector<InstrParOptFrmSub> sub;
    std::vector<InstrParOptFrmGrp> grp;
};

// Opens the page modally and returns once it is closed: true after OK, false after Cancel or
// Close. A step to be run inside the page has to be handed to WhileModal before this call.
bool RunOn(NodeOptions& o, const Node& node, int flags) {
    return RunEOMore(o.st, o.plt, o.frm, o.sub, o.grp, node, flags);
}

// The identifiers the page gives its controls, worked out as the page does.
IdTable IdsOf(const Node& node, int flags) {
    // Building the page fills args.ids_, indexed by column and then by parameter; the template
    // bytes are dropped. The flags must be those the page is later opened with, because the
    // identifiers are looked up in that other instance.
    MoreArgs<Node> args(node, kEOMoreColumns, node.NodeInstr().GetIP().size(), flags);
    BuildEOMorePage(node.NodeInstr().GetIP(), args, flags);
    return args.ids_;
}

// Opens the page through RunOn and works it from inside the modal loop, first by wheel and then by
// mouse and keys. The stored options are compared only after RunOn has returned.
TEST_F(MorePagesOnScreen, TheGridPageShowsMaximisedScrollsByTheWheelAndStoresExactlyTheEditsOnOk) {
    const int flags = kSupervisor | kTimeText | kGrid;
    const IdTable ids = IdsOf(Room(), flags);
    NodeOptions options(Room());
    const NodeOptions before = options;
    WhileModal([&](wxDialog& dialog) {
        // Only the buttons and the grid.
        GridCells* grid = Find<GridCells>(&dialog);
        ASSERT_NE(grid, nullptr);
        const wxRect work = wxDisplay(0u).GetClientArea();
        // Either sign of a maximised page will do: the flag the window manager reports, or a size
        // equal to the work area of the display.
        EXPECT_TRUE(dialog.IsMaximized() || dialog.GetSize() == work.GetSize()) << dialog.GetSize().x;
        EXPECT_EQ(dialog.GetTitle(), Translate(L"CTW_MoreInOpt"));
        EXPECT_EQ(grid->GetNumberCols(), 19);
        // Column 0 of the first parameter's row holds the marker text; the row itself is found
        // through the identifier, since header and group rows come before it.
        EXPECT_EQ(grid->GetCellValue(grid->CellOf(ids[0][0]).row, 0), "***");
        SaveScreenshot(dialog, "more-older-grid");

        // The page scrolls by moving the grid's parent upwards inside the dialog, so the scroll
        // offset is the negated y position of that window.
        wxWindow* form = grid->GetParent();
        wxScrollBar* vertical = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* bar = dynamic_cast<wxScrollBar*>(child); bar && bar->IsVertical()) vertical = bar;
        ASSERT_NE(vertical, nullptr);
        EXPECT_TRUE(vertical->IsEnabled()) << "the content is taller than the screen";
        // The wheel is turned over the grid's inner window here, over the dialog next and over the
        // grid last, so each of these routes has to reach the page's scrolling.
        Wheel(*grid->GetGridWindow(), -240);
        const int scrolled = -form->GetPosition().y;
        EXPECT_GT(scrolled, 0);
        EXPECT_EQ(vertical->GetThumbPosition(), scrolled);
        SaveScreenshot(dialog, "more-older-grid-scrolled");
        // A rotation of 100 is below the 120 of a notch and must leave the offset as it is.
        Wheel(dialog, 100);  // less than a notch
        EXPECT_EQ(-form->GetPosition().y, scrolled);
        // 24000 is 200 notches upwards, far more than was scrolled down, so this also checks that
        // the offset stops at 0.
        Wheel(*grid, 240 * 100);
        EXPECT_EQ(form->GetPosition().y, 0);

        // The status text of the first parameter typed anew, its plot box toggled.
        const CellKey text = grid->CellOf(ids[3][0]);
        const CellKey box = grid->CellOf(ids[8][0]);
        ClickCell(*grid, text.row, text.col);
        wxUIActionSimulator keys;
        keys.Text("Cellar");
        keys.Char(WXK_RETURN);
        // The editor closes through events, so the test waits for it to disappear before it clicks
        // the next cell.
        RunEventsUntil([&] { return !grid->IsCellEditControlShown(); });
        EXPECT_TRUE(dialog.IsModal()) << "Enter ends the edit, not the page";
        ClickCell(*grid, box.row, box.col);
        ClickOn(*DlgItem(&dialog, moreOK));
    });
    EXPECT_TRUE(RunOn(options, Room(), flags));
    NodeOptions expected = before;
    // The expected options are the old ones with just the two edits applied: the new status text
    // and the inverted plot flag.
    expected.st[0].stTextOpt_ = L"Cellar";
    expected.plt[0].pltDefOpt_ = !before.plt[0].pltDefOpt_;
    // The two edited fields are also compared singly, because a failure then shows their values,
    // whereas the comparison of the whole only says false.
    EXPECT_EQ(options.st[0].stTextOpt_, L"Cellar");
    EXPECT_EQ(options.plt[0].pltDefOpt_, expected.plt[0].pltDefOpt_);
    EXPECT_TRUE(options == expected);
}

// What the vertical bar reports, as the page hears it.
void BarAction(wxScrollBar& bar, wxEventType type, int position = 0) {
    // The event carries a position but does not move the bar. A thumb found elsewhere afterwards
    // was therefore set by the page.
    wxScrollEvent action(type, bar.GetId(), position, wxVERTICAL);
    action.SetEventObject(&bar);
    bar.ProcessWindowEvent(action);
    RunPendingEvents();
}

// Holds the EOMore object itself instead of going through RunOn, so that the offset, the range and
// the bars can be read while the page is open.
TEST_F(MorePagesOnScreen, TheBarsScrollThePageByTheirStepsAndAResizeKeepsItInRange) {
    const Node& node = Room();
    NodeOptions options(node);
    MoreArgs<Node> args(node, kEOMoreColumns, node.NodeInstr().GetIP().size(), kGrid);
    // This must come before the page is constructed: it yields the template bytes and fills args
    // with the identifiers that the page takes along.
    VUC bytes = BuildEOMorePage(node.NodeInstr().GetIP(), args, kGrid);
    EOMore page(&options.st, &options.plt, &options.frm, &options.sub, &options.grp, args, bytes);
    WhileModal([&](wxDialog& dialog) {
        wxScrollBar& bar = *page.VerticalBar();
        wxWindow& content = *page.Content();
        const int range = page.RangeY();
        // More than 100 pixels of range keep the line step of range / 100 at 1 or more, so that a
        // line up is a visible move.
        ASSERT_GT(range, 100);
        EXPECT_EQ(page.clientCy_, page.Viewport()->GetSize().y);
        // The range is the greatest offset, that is, what the bar spans beyond its thumb.
        EXPECT_EQ(bar.GetRange() - bar.GetThumbSize(), range);
        EXPECT_FALSE(page.HorizontalBar()->IsEnabled()) << "the grid is narrower than the screen";

        BarAction(bar, wxEVT_SCROLL_PAGEDOWN);
        // A page step is a fifth of the range and a line step a hundredth. With a range of 500,
        // page down gives 100 and puts the content at -100, and line up then gives 95.
        EXPECT_EQ(page.vPos_, range / 5);
        EXPECT_EQ(content.GetPosition().y, -range / 5);
        EXPECT_EQ(bar.GetThumbPosition(), range / 5);
        BarAction(bar, wxEVT_SCROLL_LINEUP);
        EXPECT_EQ(page.vPos_, range / 5 - range / 100);
        BarAction(bar, wxEVT_SCROLL_THUMBTRACK, range);
        EXPECT_EQ(page.vPos_, range / 5 - range / 100) << "dragging moves nothing";
        // Only the release of the thumb applies its position, here the very end of the range.
        BarAction(bar, wxEVT_SCROLL_THUMBRELEASE, range);
        EXPECT_EQ(page.vPos_, range);
        EXPECT_EQ(content.GetPosition().y, -range);

        // Taller: the offset comes back into the smaller range, and the bar shows it.
        dialog.SetSize(dialog.GetSize() + wxSize(0, range / 2));
        // The resize arrives by events, so the test waits for the range to shrink. The offset
        // stood at the old maximum and must be cut to the new one: if a range of 500 falls to 250,
        // the offset goes from 500 to 250.
        RunEventsUntil([&] { return page.RangeY() < range; });
        EXPECT_EQ(page.vPos_, page.RangeY());
        EXPECT_EQ(bar.GetThumbPosition(), page.vPos_);
        EXPECT_EQ(content.GetPosition().y, -page.vPos_);
        dialog.Close();
    });
    EXPECT_EQ(page.DoModal(), IDCANCEL);
}

// Checks the colour, the write protection and the width of the cells against the items they stand
// for, then clicks them. The page is left by Cancel.
TEST_F(MorePagesOnScreen, TheGridsCellsLookAndBehaveAsTheirItems) {
    const int flags = kGrid;  // no supervisor: the password-free boxes are disabled
    const Node& node = Room();
    NodeOptions options(node);
    MoreArgs<Node> args(node, kEOMoreColumns, node.NodeInstr().GetIP().size(), flags);
    VUC bytes = BuildEOMorePage(node.NodeInstr().GetIP(), args, flags);
    const IdTable ids = args.ids_;
    EOMore page(&options.st, &options.plt, &options.frm, &options.sub, &options.grp, args, bytes);
    WhileModal([&](wxDialog& dialog) {
        GridCells& grid = *page.Grid().Grid();
        EXPECT_EQ(grid.GetNumberFrozenRows(), 2);
        EXPECT_EQ(grid.GetRowLabelSize(), 0);
        EXPECT_EQ(grid.GetColLabelSize(), 0);
        EXPECT_TRUE(grid.CanDragColSize(1));
        for (int col = 0; col < grid.GetNumberCols(); ++col) {
            // The two frozen rows are the header. They are read-only throughout, and the first has
            // the label background although the grid's own labels are switched off.
            EXPECT_TRUE(grid.IsReadOnly(0, col) && grid.IsReadOnly(1, col)) << col;
            EXPECT_EQ(grid.GetCellBackgroundColour(0, col), grid.GetLabelBackgroundColour());
        }
        // A parameter that is settable (its column 17 disabled), one that is not.
        size_t set = 0, read = 0;
        // The two searches around this list have no end condition of their own: the instrument
        // must have at least one settable parameter and one that is not.
        const InstrPars pars = node.NodeInstr().GetIP();
        while (!pars[set]->IsSet()) ++set;
        while (pars[read]->IsSet()) ++read;
        const CellKey disabled = grid.CellOf(ids[17][set]), enabled = grid.CellOf(ids[4][set]);
        // The state of an item shows in its cell: pale yellow and read-only when disabled, white
        // and editable when enabled, light grey for a group label, darker grey where there is no
        // item.
        EXPECT_EQ(grid.GetCellBackgroundColour(disabled.row, disabled.col), wxColour(255, 255, 128));
        EXPECT_TRUE(grid.IsReadOnly(disabled.row, disabled.col));
        EXPECT_EQ(grid.GetCellBackgroundColour(enabled.row, enabled.col), wxColour(255, 255, 255));
        EXPECT_FALSE(grid.IsReadOnly(enabled.row, enabled.col));
        const CellKey label = grid.CellOf(ids[19][0]);
        EXPECT_EQ(grid.GetCellValue(label.row, 1), TranslateAt(node.NodeInstr().GetIP()[0]->SubGroup().groupSubDlg));
        EXPECT_EQ(grid.GetCellBackgroundColour(label.row, 1), wxColour(224, 224, 224));
        // There is no identifier to look up for an absent item, so the row is taken from column 0
        // of the same parameter and the column is given as a number.
        const CellKey missing{grid.CellOf(ids[0][read]).row, 12};
        // An identifier of 0 means that the page has no control at this column and parameter.
        EXPECT_EQ(ids[12][read], 0u);
        EXPECT_EQ(grid.GetCellBackgroundColour(missing.row, missing.col), wxColour(192, 192, 192));
        EXPECT_TRUE(grid.IsReadOnly(missing.row, missing.col));
        EXPECT_TRUE(grid.IsReadOnly(label.row - 1, 0)) << "the empty row above a group";

        // Columns wider than the default only as far as a text they hold
        // needs; check columns then never wider than twice their box item.
        wxClientDC dc(grid.GetGridWindow());
        // Widest text of each column in pixels, measured in each cell's own font. Check cells are
        // left out, because their value is not drawn as text.
        std::vector<int> widest(grid.GetNumberCols(), 0);
        for (int col = 0; col < grid.GetNumberCols(); ++col) {
            for (int row = 0; row < grid.GetNumberRows(); ++row) {
                dc.SetFont(grid.GetCellFont(row, col));
                if (!grid.IsCheckCell(row, col))
                    widest[col] = std::max(widest[col], dc.GetTextExtent(grid.GetCellValue(row, col)).x);
            }
            // A column may exceed the default width only up to its widest text plus 8 pixels of
            // margin.
            EXPECT_LE(grid.GetColSize(col), std::max(grid.GetDefaultColSize(), widest[col] + 8)) << col;
        }
        // Width in pixels of a box 8 dialog units wide, in the font of the page. If it is 12, the
        // limit below is 24, and a column whose text is wider than 16 is not held to it.
        const int boxWidth = MapItemRect(page.Content(), InterfItem(0, CLS_BUTTON, 0, L"", 0, 0, 8, 8, 0, 0, L"")).cx_;
        for (int col : {2, 4, 6, 8, 10, 11, 12, 13, 15, 16, 17, 18})
            if (widest[col] + 8 <= boxWidth * 2) EXPECT_LE(grid.GetColSize(col), static_cast<int>(boxWidth * 2.01)) << col;

        // A click toggles an enabled box, not a disabled one.
        const bool was = grid.GetCellCheck(enabled.row, enabled.col);
        ClickCell(grid, enabled.row, enabled.col);
        EXPECT_EQ(grid.GetCellCheck(enabled.row, enabled.col), !was);
        const bool disabledWas = grid.GetCellCheck(disabled.row, disabled.col);
        ClickCell(grid, disabled.row, disabled.col);
        EXPECT_EQ(grid.GetCellCheck(disabled.row, disabled.col), disabledWas);

        // No control at a place: the four accesses do nothing.
        std::wstring text = L"kept";
        bool check = true;
        // The arguments are the column and the parameter. Columns 12 and 17 have no item for a
        // parameter that cannot be set, so each access returns false and leaves both the cell and
        // the caller's variable alone.
        EXPECT_FALSE(page.PutText(12, read, L"x"));
        EXPECT_FALSE(page.TakeText(12, read, text));
        EXPECT_FALSE(page.PutCheck(17, read, true));
        EXPECT_FALSE(page.TakeCheck(17, read, check));
        EXPECT_EQ(text, L"kept");
        EXPECT_TRUE(check);
        EXPECT_EQ(grid.GetCellValue(missing.row, missing.col), "");
        // The box toggled above has marked the grid as modified; Cancel must close the page all
        // the same.
        EXPECT_TRUE(page.Grid().IsModified());
        ClickOn(*DlgItem(&dialog, moreCancel));
    });
    EXPECT_EQ(page.DoModal(), IDCANCEL);
}

// The same page without kGrid: the identifiers now belong to real child controls, which are read
// and clicked through the dialog helpers.
TEST_F(MorePagesOnScreen, TheControlPageStoresWhatTheOperatorChangesOnOk) {
    const int flags = kSupervisor;  // dialog controls
    const IdTable ids = IdsOf(Room(), flags);
    NodeOptions options(Room());
    const NodeOptions before = options;
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(Find<GridCells>(&dialog), nullptr);
        EXPECT_EQ(EditGetText(&dialog, ids[0][0]), L"***");
        EXPECT_EQ(EditGetText(&dialog, ids[3][0]), before.st[0].stTextOpt_);
        SaveScreenshot(dialog, "more-older-controls");
        ClickOn(*DlgItem(&dialog, ids[4][0]));
        // This text is set by the program and not typed; it must still reach frm[0] when OK is
        // pressed.
        EditSetText(&dialog, ids[14][0], L"Air");
        ClickOn(*DlgItem(&dialog, moreOK));
    });
    EXPECT_TRUE(RunOn(options, Room(), flags));
    NodeOptions expected = before;
    expected.st[0].stDefOpt_ = !before.st[0].stDefOpt_;
    expected.frm[0].frmTextOpt_ = L"Air";
    EXPECT_TRUE(options == expected);
}

TEST_F(MorePagesOnScreen, AnAbsentControlIsLeftAloneInTheControlPageToo) {
    const Node& node = Room();
    NodeOptions options(node);
    MoreArgs<Node> args(node, kEOMoreColumns, node.NodeInstr().GetIP().size(), 0);
    VUC bytes = BuildEOMorePage(node.NodeInstr().GetIP(), args, 0);
    // Looks for the first parameter that cannot be set; the instrument must have one.
    size_t read = 0;
    while (node.NodeInstr().GetIP()[read]->IsSet()) ++read;
    EOMore page(&options.st, &options.plt, &options.frm, &options.sub, &options.grp, args, bytes);
    WhileModal([&](wxDialog& dialog) {
        std::wstring text = L"kept";
        // Starts as false, while the grid test starts its flag as true, so between them a stray
        // write of either value would show.
        bool check = false;
        EXPECT_FALSE(page.PutText(12, read, L"x"));
        EXPECT_FALSE(page.TakeText(12, read, text));
        EXPECT_FALSE(page.PutCheck(17, read, true));
        EXPECT_FALSE(page.TakeCheck(17, read, check));
        EXPECT_EQ(text, L"kept");
        EXPECT_FALSE(check);
        // Column 3 does exist for this parameter. The round trip shows that the refusals above
        // come from the missing controls and not from the parameter.
        EXPECT_TRUE(page.PutText(3, read, L"y"));
        EXPECT_TRUE(page.TakeText(3, read, text));
        EXPECT_EQ(text, L"y");
        dialog.Close();
    });
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    // The text put into the control must not have reached the options, since the page was closed
    // without OK.
    EXPECT_TRUE(options == NodeOptions(node));
}

TEST_F(MorePagesOnScreen, CancelAfterDefaultLeavesBothKindsOfInstrumentUnchanged) {
    for (int flags : {kGrid, 0}) {
        SCOPED_TRACE(flags);
        NodeOptions options(Room());
        // A text of its own makes the effect of Default visible: the page must show the
        // catalogue's text in place of this one.
        options.st[0] = {L"mine", true};
        const NodeOptions before = options;
        const IdTable ids = IdsOf(Room(), flags);
        WhileModal([&](wxDialog& dialog) {
            ClickOn(*DlgItem(&dialog, moreDefault));
            GridCells* grid = Find<GridCells>(&dialog);
            // The same value is read from column 3 of the grid or from the edit control, depending
            // on which kind of page is open.
            const std::wstring shown = grid ? grid->GetCellText(grid->CellOf(ids[3][0]).row, 3)
                                            : EditGetText(&dialog, ids[3][0]);
            EXPECT_EQ(shown, Room().NodeInstr().GetIP()[0]->StText()) << "Default shows the catalogue's text";
            ClickOn(*DlgItem(&dialog, moreCancel));
        });
        EXPECT_FALSE(RunOn(options, Room(), flags));
        EXPECT_TRUE(options == before);

        std::vector<MbpOptSt> st = Meter().StOpt();
        std::vector<MbpOptPlt> plt = Meter().PltOpt();
        std::vector<MbpOptFrm> frm = Meter().FrmOpt();
        // Both flags are set beforehand, so that Default has something to change in the Modbus
        // lists as well.
        st[0].stDefOpt_ = plt[0].pltDefOpt_ = true;
        const auto stBefore = st;
        const auto pltBefore = plt;
        const auto frmBefore = frm;
        WhileModal([&](wxDialog& dialog) {
            ClickOn(*DlgItem(&dialog, moreDefault));
            // Leaves by closing the window instead of by the Cancel button; both ways must discard
            // the changes.
            dialog.Close();
        });
        EXPECT_FALSE(RunEMMore(st, plt, frm, Meter(), flags));
        EXPECT_EQ(st, stBefore);
        EXPECT_EQ(plt, pltBefore);
        EXPECT_EQ(frm, frmBefore);
    }
}

TEST_F(MorePagesOnScreen, TheModbusPageStoresItsEditsOnOk) {
    const int flags = kSupervisor | kGrid;
    const MBNd& meter = Meter();
    // IdsOf serves nodes only, so the identifiers of the Modbus page are worked out here, with the
    // same flags as the page opened below.
    MoreArgs<MBNd> args(meter, kEMMoreColumns, meter.NodeInsMB().GetIP().size(), flags);
    BuildEMMorePage(meter.NodeInsMB().GetIP(), args, flags);
    std::vector<MbpOptSt> st = meter.StOpt();
    std::vector<MbpOptPlt> plt = meter.PltOpt();
    std::vector<MbpOptFrm> frm = meter.FrmOpt();
    WhileModal([&](wxDialog& dialog) {
        GridCells* grid = Find<GridCells>(&dialog);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetNumberFrozenRows(), 2);
        SaveScreenshot(dialog, "more-modbus-grid");
        // Column 16 of the second parameter, which is stored in frm[1].frmAdvOpt_.
        const CellKey box = grid->CellOf(args.ids_[16][1]);
        ClickCell(*grid, box.row, box.col);
        ClickOn(*DlgItem(&dialog, moreOK));
    });
    // Taken in time although the step above is already handed over: that step runs only inside
    // RunEMMore.
    const auto frmBefore = frm;
    EXPECT_TRUE(RunEMMore(st, plt, frm, meter, flags));
    EXPECT_EQ(st, meter.StOpt());
    EXPECT_EQ(plt, meter.PltOpt());
    EXPECT_EQ(frm[1].frmAdvOpt_, !frmBefore[1].frmAdvOpt_);
    // Once the flag has been seen to flip, it is set back, so that one comparison covers all the
    // rest of the list.
    frm[1].frmAdvOpt_ = frmBefore[1].frmAdvOpt_;
    EXPECT_EQ(frm, frmBefore);
}

}  // namespace
}  // namespace Dravenco

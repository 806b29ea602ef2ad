// The three text-table views on a real window: what a paint draws after each
// kind of signal, the status bar and title texts, the printed pages and the
// pictures kept for a person to look at.
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "ui/WxIds.h"
#include "ui/MessageBox.h"
#include "tests/views/gui/TableViewFixture.h"
#include "views/OptView.h"
#include "views/SerView.h"
#include "views/StsView.h"
#include "views/WindowPrinting.h"

namespace Dravenco::Testing {
namespace {

using Rows = std::vector<unsigned>;

// A file that cannot be opened gives an empty string, not an error. The PostScript test therefore
// asserts at least one page mark before it looks for footers; otherwise its loop would run zero
// times and pass.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A page as wide as the table in 0.1 mm and 1500 units high holds 10 rows of 110.
std::unique_ptr<wxMemoryDC> TenRowPage(TextTableView& view, wxBitmap& bitmap) {
    bitmap.Create(view.ContentSize().x, 1500);
    auto dc = std::make_unique<wxMemoryDC>(bitmap);
    return dc;
}

// The rows of every page as the view draws them.
std::vector<Rows> PrintedPages(TextTableView& view) {
    wxBitmap bitmap;
    auto dc = TenRowPage(view, bitmap);
    // The first bitmap only lets the DC report its resolution. An inch has 254 tenths of a
    // millimetre, so at 96 ppi the page height becomes 1500 * 96 / 254 = 566 pixels after integer
    // division.
    const wxSize ppi = dc->GetPPI();
    // The page's device size in units of its own resolution: 1500 × width in 0.1 mm.
    bitmap.Create(view.ContentSize().x * ppi.x / 254, 1500 * ppi.y / 254);
    // The resized bitmap has to be selected before PageCount, so that counting and drawing work
    // with the same page size.
    dc->SelectObject(bitmap);
    std::vector<Rows> pages;
    const unsigned count = view.PageCount(*dc);
    // Page numbers start at 1. LastPaint describes the latest drawing, so each page's rows are
    // copied before the next PrintPage replaces them.
    for (unsigned page = 1; page <= count; ++page) {
        view.PrintPage(*dc, static_cast<int>(page), count);
        pages.push_back(view.LastPaint().rows);
    }
    return pages;
}

TEST_F(TableViewTest, StatusViewShowsActiveInstrumentsAndRepaintsOnlyTheSignalledRow) {
    // The options are changed in a local copy and written back. This happens before the view is
    // created, so its first paint already leaves node 9 out.
    NodeOpt inactive = Net().GetPresent(9).NOpt();
    inactive.act_ = false;
    Net().GetPresent(9).NOpt(inactive);
    auto* view = new StsView(frame_, Document());
    Show(view);
    // List: 3, 7, 7/1, 7/5, 9 — the inactive node 9 has no row.
    EXPECT_TRUE(view->LastPaint().headers);
    // Row numbers are positions in the list, not addresses: 3 is row 0, 7 is row 1, 7/1 is row 2
    // and 7/5 is row 3. The signals below are checked against this mapping.
    EXPECT_EQ(view->LastPaint().rows, (Rows{0, 1, 2, 3}));
    EXPECT_EQ(view->FrameTitle(), Translate(CTW_Status_Title) + L"plant.xml");
    EXPECT_EQ(frame_->GetTitle().ToStdWstring(), view->FrameTitle());
    Keep(*frame_, "status_view_to_check");

    // The new link state is stored before the signal goes out, so the repaint that follows finds
    // it in place.
    Net().GetPresent(7).NStRef().link_ = Node::yes_link;
    const DrawnRows afterRow = PaintAfter(*view, [&] { IStd().EmitSignal(7, dsRxOk); });
    EXPECT_FALSE(afterRow.headers);
    EXPECT_EQ(afterRow.rows, (Rows{1}));
    EXPECT_EQ(view->StatusText(), L"7 - Cold room 2: " + Translate(CTW_RX_OK));
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).ToStdWstring(), view->StatusText());

    GetPresent(Net(), 7, 5).NStRef().link_ = MBNd::m_lost_link;
    EXPECT_EQ(PaintAfter(*view, [&] { IStd().EmitSignal(AdSFromAddSad(7, 5), dsMbRxKo); }).rows, (Rows{3}));

    // A signal for the inactive node changes its flag and the status text, and draws nothing.
    IStd().EmitSignal(9, dsRxOk);
    // PaintAfter would wait for a drawing, which this signal is not expected to cause, so the
    // pending events are simply run.
    RunPendingEvents();
    EXPECT_EQ(view->StatusText(), L"9 - Machine room: " + Translate(CTW_RX_OK));
    Keep(*frame_, "status_view");

    // Exposure redraws everything.
    const DrawnRows exposed = PaintAfter(*view, [&] { view->Refresh(); });
    EXPECT_TRUE(exposed.headers);
    EXPECT_EQ(exposed.rows, (Rows{0, 1, 2, 3}));
}

// Columns of the image, right of `fromX`, that hold anything but the white background.
bool InkRightOf(const wxImage& image, int fromX) {
    // A pixel is ink as soon as one channel is below 200: (255, 255, 190) counts, a pale grey
    // (210, 210, 210) does not. A negative fromX is raised to 0, and one at or beyond the image
    // width finds nothing.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = std::max(fromX, 0); x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200) return true;
    return false;
}

TEST_F(TableViewTest, AStatusTextLongerThanAnyBeforeIsDrawnWholeByItsRowRepaint) {
    auto* view = new StsView(frame_, Document());
    Show(view);
    // ContentSize is in 0.1 mm, so a width of 2000 at 96 ppi is 2000 * 96 / 254 = 755 pixels. It
    // is taken before the labels grow, to mark where the old table ended.
    const int oldWidth = view->ContentSize().x * wxClientDC(view).GetPPI().x / 254;
    ASSERT_LT(oldWidth + 100, view->GetClientSize().x) << "the window must leave room for a longer text";
    // The area must be blank beforehand, or ink found there later would prove nothing. The 4
    // pixels are slack at the table's edge.
    ASSERT_FALSE(InkRightOf(WindowPixels(*view), oldWidth + 4));

    Node& node = Net().GetPresent(7);
    std::vector<InstrParOptSt> labels = node.StOpt();
    // Lengthening every label means the text is longer whichever one the link state selects. The
    // labels are a copy and have to be set on the node again.
    for (InstrParOptSt& label : labels) label.stTextOpt_ += L" here";
    node.StOpt(labels);
    node.NStRef().link_ = Node::yes_link;
    // Still inside the window: no scroll bar appears to repaint the whole view.
    EXPECT_EQ(PaintAfter(*view, [&] { IStd().EmitSignal(7, dsRxOk); }).rows, (Rows{1}));
    EXPECT_TRUE(InkRightOf(WindowPixels(*view), oldWidth + 4)) << "the longer text was cut at the old width";
    Keep(*frame_, "status_view_longer_text");
}

TEST_F(TableViewTest, AnAddressOutOfRangeChangesNothing) {
    auto* view = new StsView(frame_, Document());
    Show(view);
    // A valid signal first puts a known text in place, so that a change made by one of the bad
    // addresses would be noticed.
    IStd().EmitSignal(0, dsRxEnable);
    const std::wstring before = view->StatusText();
    EXPECT_EQ(before, Translate(CTW_ID_EDIT_RX));
    for (int adS : {65536, -1, 256 * 300}) {
        try {
            // OnSignal is called directly, so the exception reaches this catch without passing
            // through the document's signalling. If none comes, ADD_FAILURE records it and the
            // loop goes on to the next address.
            view->OnSignal(adS, dsRxOk);
            ADD_FAILURE() << adS << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Address out of range"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(view->StatusText(), before);
}

TEST_F(TableViewTest, StatusViewCommandsCloseTheFrameAndAnswerTheTest) {
    auto* view = new StsView(frame_, Document());
    Show(view);
    std::wstring shown;
    // The replacement keeps the text and answers at once, where a real modal box would wait for a
    // person.
    const auto old = SetMessageBoxFunction([&shown](wxWindow*, const std::wstring& text, const std::wstring&, long) {
        shown = text;
        return wxOK;
    });
    wxCommandEvent test(wxEVT_MENU, ID_CATCH_MY_TEST);
    view->ProcessWindowEvent(test);
    // The replacement refers to the local variable shown, so the old function has to be back
    // before this test returns.
    SetMessageBoxFunction(old);
    EXPECT_EQ(shown, L"CatchMyTest OK!!!");

    // The menu's command as the toolkit carries it (see ui/WxIds.h).
    wxCommandEvent close(wxEVT_MENU, WxId(ID_STATUS_CLOSE));
    view->ProcessWindowEvent(close);
    frame_ = nullptr;  // destroyed by the command
    // A destroyed top-level window is deleted later, from the event loop, and stays in
    // wxTopLevelWindows until then.
    RunPendingEvents();
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
}

TEST_F(TableViewTest, OptionsViewListsEveryInstrumentAndRedrawsOnTheTimeFormat) {
    NodeOpt inactive = Net().GetPresent(9).NOpt();
    inactive.act_ = false;
    Net().GetPresent(9).NOpt(inactive);
    bool asDhms = false;
    // The view gets a function, not a value, and the lambda captures by reference, so the later
    // change of asDhms is seen without making a new view.
    auto* view = new OptView(frame_, Document(), [&asDhms] { return asDhms; });
    Show(view);
    // Unlike the status view, this one keeps the inactive node: 9 is row 4, after 3, 7, 7/1 and
    // 7/5.
    EXPECT_EQ(view->LastPaint().rows, (Rows{0, 1, 2, 3, 4}));
    Keep(*frame_, "options_view");

    EXPECT_EQ(PaintAfter(*view, [&] { IStd().EmitSignal(AdSFromAddSad(7, 1), dsMbRgOk); }).rows, (Rows{2}));
    EXPECT_EQ(view->StatusText(), L"7 - Cold room 2: 1 - Evaporator: " + Translate(CTW_RG_OK));

    asDhms = true;
    const DrawnRows redrawn = PaintAfter(*view, [&] { IStd().EmitSignal(0, dsTimeFormat); });
    EXPECT_TRUE(redrawn.headers);
    EXPECT_EQ(redrawn.rows, (Rows{0, 1, 2, 3, 4}));
    EXPECT_EQ(view->StatusText(), Translate(CTW_ID_EDIT_TIME_INTERVALS_AS_DHMS));
}

TEST_F(TableViewTest, SerialViewDrawsNewLinesInTheirRowsAndSwitchesTroubleshootingOffWhenClosed) {
    PushLines(0, 120);
    auto* view = new SerView(frame_, Document());
    Show(view);
    Rows all(120);
    for (unsigned i = 0; i < 120; ++i) all[i] = i;
    // The frame is far too low to show 120 rows, yet a full paint reports them all: the record is
    // not cut to what is in sight.
    EXPECT_EQ(view->LastPaint().rows, all);
    EXPECT_FALSE(view->LastPaint().headers);
    Keep(*frame_, "serial_view");

    // The newest rows at the bottom are in sight once scrolled to.
    view->Scroll(0, view->GetVirtualSize().y);
    RunPendingEvents();
    const auto append = [&] {
        PushLines(120, 121);
        IStd().EmitSignal(0, dsSrLogLine);
    };
    EXPECT_EQ(PaintAfter(*view, append).rows, (Rows{119, 120}));
    Keep(*frame_, "serial_view_bottom");

    // Troubleshooting is switched on while the view is open, so finding it off afterwards shows
    // that closing did it. The events must run first, because the view goes only when the frame is
    // really deleted.
    TroubleshootSCommSet(*IStd().PINO(), true);
    frame_->Destroy();
    frame_ = nullptr;
    RunPendingEvents();
    EXPECT_FALSE(TroubleshootSComm(*IStd().PINOC()));
}

TEST_F(TableViewTest, AFullSerialLogRepaintsTheNewestAndTheOverwrittenRowOnly) {
    PushLines(0, 10000);
    // The log has to be exactly full here: the next push is then the first one that drops a line.
    ASSERT_EQ(IStd().SrLogSize(), 10000u);
    auto* view = new SerView(frame_, Document());
    Show(view);
    EXPECT_EQ(view->LastPaint().rows.size(), 10000u);
    // head_ is the row of the newest line. The 10001st line wraps round to row 0 and overwrites
    // the oldest, so head_ goes from 9999 to 0 and those two rows are repainted.
    EXPECT_EQ(view->Cursor().head_, 9999u);

    EXPECT_TRUE(PushLines(10000, 10001));
    EXPECT_EQ(PaintAfter(*view, [&] { IStd().EmitSignal(0, dsSrLogDropped); }).rows, (Rows{0, 9999}));
    EXPECT_EQ(view->Cursor().head_, 0u);
}

TEST_F(TableViewTest, SerialPagesHoldTheLogOnceInItsOrder) {
    PushLines(0, 25);
    auto* view = new SerView(frame_, Document());
    Show(view);
    const std::vector<Rows> pages = PrintedPages(*view);
    ASSERT_EQ(pages.size(), 3u);
    // Each page starts at row 0 of its drawing area.
    const Rows ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 25 lines fill pages of 10, 10 and 5. The numbers restart on each page here, while the status
    // view's numbers run on from page to page.
    EXPECT_EQ(pages[0], ten);
    EXPECT_EQ(pages[1], ten);
    EXPECT_EQ(pages[2], (Rows{0, 1, 2, 3, 4}));
}

TEST_F(TableViewTest, ThirtyActiveStatusRowsPrintOnThreePagesWithTheirFooters) {
    const Node model = Net().GetPresent(3);
    // 10 to 46 are 37 addresses, of which 12 (12, 15, ... 45) divide by 3 and are made inactive.
    // That leaves 25.
    for (int add = 10; add <= 46; ++add) {
        Node node = model;
        NodeOpt options = node.NOpt();
        options.act_ = add % 3 != 0;
        node.NOpt(options);
        Net().InsertNew(add, node);
    }
    // Active: 3, 7, 7/1, 7/5 and 9, and 25 of the 37 added.
    const unsigned active = ActiveNetAndSubSize(Net());
    ASSERT_EQ(active, 30u);
    auto* view = new StsView(frame_, Document());
    Show(view);
    const std::vector<Rows> pages = PrintedPages(*view);
    ASSERT_EQ(pages.size(), 3u);
    std::vector<unsigned> printed;
    for (const Rows& page : pages) {
        EXPECT_LE(page.size(), 10u);
        printed.insert(printed.end(), page.begin(), page.end());
    }
    EXPECT_EQ(printed.size(), active);
    // Finding no neighbour that is greater or equal means the numbers rise strictly across all
    // pages: no row is repeated or out of order.
    EXPECT_TRUE(std::adjacent_find(printed.begin(), printed.end(), std::greater_equal<>()) == printed.end());

    const std::string path = ArtefactPath("status_view.ps");
    ASSERT_TRUE(PrintToPostScript(*view, std::wstring(path.begin(), path.end())));
    const std::string postScript = ReadFile(path);
    // The colon keeps the document's "%%Pages:" total from being counted as a page. The marks are
    // counted because the paper need not hold ten rows like the bitmap page above.
    const std::regex pageMark("%%Page:");
    const auto marks = std::distance(std::sregex_iterator(postScript.begin(), postScript.end(), pageMark),
                                     std::sregex_iterator());
    ASSERT_GE(marks, 1);
    const std::string page = wxString(Translate(CTW_Page)).utf8_string();
    for (long p = 1; p <= marks; ++p) {
        const std::string footer = page + " " + std::to_string(p) + " / " + std::to_string(marks);
        EXPECT_NE(postScript.find(footer), std::string::npos) << footer;
    }
}

}  // namespace
}  // namespace Dravenco::Testing

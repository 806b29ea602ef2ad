// The graph view on a real window: its rows, title and time axis, the
// read-out and zooming by mouse and keys, its signals with a counting fake
// history, printing into a PostScript file and closing itself safely.
#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>

#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "core/Assertion.h"
#include "core/Clock.h"
#include "core/UserPrompts.h"
#include "network/InstrNetOpt.h"
#include "platform/plot/PlotDraw.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/views/gui/TableViewFixture.h"
#include "views/GphEvent.h"
#include "views/GphView.h"
#include "views/GphViewImpl.h"
#include "views/GraphPlot.h"

namespace Dravenco::Testing {
namespace {

// A history of `samples` minute samples of three parameters, counted per read.
struct FakeHistory {
    // Counts failing reads too, as it is raised before the throw.
    int reads = 0;
    int samples = 100;
    int spacing = 60;  // seconds between two samples
    bool fails = false;
    // Ignores the address and span asked for. The times start at 0 and end at (samples - 1) *
    // spacing, so 100 minute samples end at 5940 whatever the window.
    LogSeries operator()(int, int, time_t, time_t) {
        ++reads;
        if (fails) throw std::runtime_error("Unreadable history");
        LogSeries series;
        const wchar_t* labels[] = {L"T1", L"T2", L"T3"};
        series.values.resize(3);
        for (int i = 0; i < samples; ++i) {
            series.times.push_back(spacing * i);
            // Sine waves about 0, 10 and 20 with a swing of 5, so the three curves differ in both
            // height and phase.
            for (int p = 0; p < 3; ++p) series.values[p].push_back(10 * p + 5 * std::sin(i / 8.0 + p));
        }
        for (const wchar_t* label : labels) series.options.push_back({label, true});
        return series;
    }
};

// The time of day stands still; the document's threads still pause for real.
class StoppedClock final : public Clock {
public:
    // Installs itself as the clock for as long as the object lives, so a test keeps it in a local
    // variable beside the graph it drives.
    explicit StoppedClock(time_t now) : now_(now) { SetClock(this); }
    ~StoppedClock() override { SetClock(nullptr); }
    time_t Now() override { return now_; }
    MonotonicTime Monotonic() override { return SystemClock().Monotonic(); }
    void SleepMilliseconds(long milliseconds) override { wxMilliSleep(milliseconds); }

private:
    time_t now_;
};

// Graphs come about in two ways: Shown() puts one directly into the fixture's frame, while
// NewGraphic and PrintGraphic go through the two hooks installed in SetUp. Either way the graph
// gets its title, options and history from Document(), and a test drives it with signals, mouse
// and key events and then reads its regions and axes.
class GraphViewTest : public TableViewTest {
protected:
    void SetUp() override {
        // Has to run first, since Document() relies on what the base fixture sets up.
        TableViewTest::SetUp();
        InstalledGraphWindows().openFrame = [this](DviDocIStd&, const GphView::MoreInfo& info) -> wxWindow* {
            ++framesOpened_;
            auto* frame = new wxFrame(nullptr, wxID_ANY, L"", wxDefaultPosition, wxSize(900, 600));
            frame->CreateStatusBar();
            // The frame is the parent and so owns the view; nothing here deletes it.
            new GphView(frame, Document(), info);
            // A graph made only for printing stays hidden.
            if (!info.isPrint_) frame->Show();
            return frame;
        };
        // Prints into a file in the test's temporary folder in place of a printer.
        InstalledGraphWindows().print = [this](GphView& view) { return PrintToPostScript(view, printPath_, wxLANDSCAPE); };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are taken out before anything of it goes.
        InstalledGraphWindows() = {};
        // Closes the frames a test left open but keeps frame_, which belongs to the base fixture.
        // Destroying a top-level window only schedules its deletion, so the list does not change
        // during the loop.
        for (wxWindow* frame : wxTopLevelWindows)
            if (frame != frame_) frame->Destroy();
        TableViewTest::TearDown();
    }

    GraphDocument Document() {
        GraphDocument document;
        document.document = &IStd();
        document.title = [] { return std::wstring(L"plant.xml"); };
        // The functions capture the fixture and not copies of its members, so options or history
        // changed in mid-test take effect at the next read, and the read count is the one the test
        // sees.
        document.options = [this] { return options_; };
        document.readHistory = [this](int add, int sad, time_t from, time_t to) {
            return history_(add, sad, from, to);
        };
        return document;
    }

    // A graph in the fixture's frame, drawn once.
    GphView& Shown(int add, int sad, time_t from, time_t to, bool periodic = false) {
        view_ = new GphView(frame_, Document(), {add, sad, from, to, periodic, false});
        frame_->Show();
        // A region exists only after the first drawing, and busy_ is off again only when that
        // drawing has ended; before then a test would find nothing to inspect.
        EXPECT_TRUE(RunEventsUntil([this] { return view_->GetRegion() != nullptr && !view_->Graph().busy_; }));
        RunPendingEvents();
        return *view_;
    }

    // Paints at once and waits for it.
    void Paint() {
        // Refresh() only marks the window as needing paint; Update() carries the painting out at
        // once.
        view_->Refresh();
        view_->Update();
        RunPendingEvents();
    }

    PlotRegion& Row(size_t i) { return *view_->GetRegion()->GetChild(i); }
    Extent Limits(size_t row = 0) { return Row(row).Axis().limits; }
    // A point at the given fraction of the plot area's width and half its height, in the view's
    // client pixels.
    wxPoint InRow(size_t row, double fraction) {
        const PlotRect area = Row(row).PlotArea();
        return {area.x + int(area.width * fraction), area.y + area.height / 2};
    }
    void Mouse(wxEventType type, wxPoint at, int wheel = 0) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = wheelNotch;
        event.SetEventObject(view_);
        // Goes straight to the view's handlers, so the real pointer's position plays no part.
        view_->ProcessWindowEvent(event);
    }
    void Key(int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(view_);
        view_->ProcessWindowEvent(event);
    }
    // The reference cast throws if the view carries another kind of event object, so a wrong one
    // cannot go unnoticed.
    GphEvent& Event() { return dynamic_cast<GphEvent&>(*view_->GetEvent()); }

    FakeHistory history_;
    GraphOptions options_;
    GphView* view_ = nullptr;
    int framesOpened_ = 0;
    TempFolder folder_;
    // Built from folder_ and therefore declared after it, because members are initialised in order
    // of declaration.
    std::wstring printPath_ = (folder_.Path() / "graph.ps").wstring();
};

TEST_F(GraphViewTest, ThreeParametersDrawThreeRowsTitleOnTopTimeAxisBelow) {
    GphView& view = Shown(3, 0, 1458036000, 1458036000 + 6000);
    const PlotRegion& all = *view.GetRegion();
    EXPECT_EQ(all.Name(), L"Dravel Plot");
    ASSERT_EQ(all.GetNChildren(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const PlotAxis& axis = all.GetChild(i)->Axis();
        EXPECT_EQ(all.GetChild(i)->Name(), L"My Child " + std::to_wstring(i));
        // The title belongs to the top row only, and the time numbers to the bottom row only.
        EXPECT_EQ(axis.title.visible, i == 0);
        EXPECT_EQ(axis.bottomNumbers.visible, i == 2);
        EXPECT_EQ(axis.leftLabel.text, std::wstring(L"T") + wchar_t(L'1' + i));
        EXPECT_EQ(all.GetChild(i)->Line()->PointCount(), 100u);
        EXPECT_EQ(axis.limits.xMin, 0);
        // The last of 100 samples lies at 99 * 60 = 5940 s, short of the 6000 s asked for: the
        // axis ends with the data.
        EXPECT_EQ(axis.limits.xMax, 5940);
    }
    EXPECT_NE(view.Graph().FrameTitle().find(L"plant.xml"), std::wstring::npos);
    EXPECT_NE(all.GetChild(0)->Axis().title.text.find(L"Cold room 1"), std::wstring::npos);
    // The rows stack downwards, the bottom one the tallest (it holds the time axis).
    EXPECT_LT(all.GetChild(0)->Frame().y, all.GetChild(1)->Frame().y);
    EXPECT_GT(all.GetChild(2)->Frame().height, all.GetChild(1)->Frame().height);
    // One read of the history serves all three rows.
    EXPECT_EQ(history_.reads, 1);
    Keep(*frame_, "graph-three-rows");
}

TEST_F(GraphViewTest, MovingTheMouseReadsOutTheNearestSampleOfEveryRow) {
    Shown(3, 0, 1458036000, 1458036000 + 6000);
    Mouse(wxEVT_MOTION, InRow(1, 0.5));
    const std::wstring text = view_->Graph().StatusText();
    // The whole text must match: two integers, then seconds with a sample number and a value, then
    // a time followed by one value for each row.
    EXPECT_TRUE(std::regex_match(text, std::wregex(LR"re(\(\d+,\d+\)\(\d+s,nr\.\d+,[-0-9.e]+\)\(.+,T1=[-0-9.e]+,T2=[-0-9.e]+,T3=[-0-9.e]+\))re")))
        << text;
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).ToStdWstring(), text);
    // The pointer itself, moved by the display.
    wxUIActionSimulator pointer;
    // The simulator works in screen coordinates, hence the conversion from the view's own.
    pointer.MouseMove(view_->ClientToScreen(InRow(2, 0.25)));
    // The simulated move arrives later as an event, so the test waits until the text changes.
    EXPECT_TRUE(RunEventsUntil([&] { return view_->Graph().StatusText() != text; }));
    EXPECT_NE(view_->Graph().StatusText().find(L",T3="), std::wstring::npos);
    // A busy graph leaves the status bar alone.
    const std::wstring moved = view_->Graph().StatusText();
    view_->Graph().busy_ = true;
    Mouse(wxEVT_MOTION, InRow(1, 0.1));
    EXPECT_EQ(view_->Graph().StatusText(), moved);
    view_->Graph().busy_ = false;
}

TEST_F(GraphViewTest, PlusNarrowsAboutThePressMinusWidensAboutTheMiddleZeroShowsAll) {
    // 999 intervals of 60 s.
    history_.samples = 1000;  // x 0 .. 59940
    Shown(3, 0, 1458036000, 1458036000 + 60000);
    // The press fixes the point that plus zooms about, held in press as seconds on the x axis.
    Mouse(wxEVT_LEFT_DOWN, InRow(0, 0.5));
    const double press = Event().PixelToX(InRow(0, 0.5).x, 0);
    Key('-');  // all shown: nothing to widen
    // The y limits are compared with themselves, so only the x range is tested.
    EXPECT_EQ(Limits(), (Extent{0, 59940, Limits().yMin, Limits().yMax}));
    for (int plus : {int('+'), int('='), int(WXK_NUMPAD_ADD)}) {
        const double before = Limits().xMax - Limits().xMin;
        Key(plus);
        // Each plus halves the window: 59940, 29970, 14985, about 7492. The tolerance of 120 s is
        // two samples, since a window begins and ends on samples.
        EXPECT_NEAR(Limits().xMax - Limits().xMin, before / 2, 120) << plus;
        EXPECT_NEAR((Limits().xMax + Limits().xMin) / 2, press, 120);
    }
    // Every row shows the same window.
    EXPECT_EQ(Limits(1).xMin, Limits(0).xMin);
    EXPECT_EQ(Limits(2).xMax, Limits(0).xMax);
    double width = Limits().xMax - Limits().xMin;
    double middle = (Limits().xMax + Limits().xMin) / 2;
    Key('-');
    // One minus step widens by 2^0.25, about 1.19, so four steps undo one plus.
    EXPECT_NEAR(Limits().xMax - Limits().xMin, width * std::pow(2.0, 0.25), 120);
    EXPECT_NEAR((Limits().xMax + Limits().xMin) / 2, middle, 60);
    width = Limits().xMax - Limits().xMin;
    middle = (Limits().xMax + Limits().xMin) / 2;
    // Fourteen repeats count as ten, a factor of 2^2.5, about 5.66: from about 8910 s to about
    // 50400 s. That is still below the full 59940, so it is the cap on steps that is seen here and
    // not the end of the data.
    Event().OnKeyDown(keyMinus, 14, 0);  // held down: at most ten steps at once
    EXPECT_NEAR(Limits().xMax - Limits().xMin, width * std::pow(2.0, 2.5), 120);
    EXPECT_NEAR((Limits().xMax + Limits().xMin) / 2, middle, 60);
    // A wheel notch forward widens by one step.
    width = Limits().xMax - Limits().xMin;
    Mouse(wxEVT_MOUSEWHEEL, InRow(0, 0.5), wheelNotch);
    // The widening may reach the full range, so the expected width is limited to it.
    EXPECT_NEAR(Limits().xMax - Limits().xMin, std::min(59940.0, width * std::pow(2.0, 0.25)), 120);
    // Two samples are the narrowest window.
    SetIndexWindow(*view_->GetRegion(), 500, 501, true);
    // Half of a single interval would hold no second sample, so the window stays at samples 500
    // and 501, which are 30000 and 30060 s.
    Key('+');
    EXPECT_EQ(Limits().xMin, 30000);
    EXPECT_EQ(Limits().xMax, 30060);
    Key('0');
    for (size_t row = 0; row < 3; ++row) EXPECT_EQ(Limits(row).xMax - Limits(row).xMin, 59940) << row;
}

TEST_F(GraphViewTest, RestylingKeepsTheZoomWindowAndOptionsChangesReadNoHistory) {
    Shown(3, 0, 1458036000, 1458036000 + 6000);
    // Samples 10 to 20 of the minute data, that is 600 to 1200 s.
    SetIndexWindow(*view_->GetRegion(), 10, 20, true);
    view_->Graph().OnSignal(0, dsGraphOptions);
    Paint();
    // A change of options redraws from the samples already held.
    EXPECT_EQ(history_.reads, 1);
    EXPECT_EQ(Limits().xMin, 600);
    EXPECT_EQ(Limits().xMax, 1200);
    // An edit of the instrument shown may change its data, so this one does read again.
    view_->Graph().OnSignal(3, dsEdited);
    Paint();
    EXPECT_EQ(history_.reads, 2);
    view_->Graph().OnSignal(9, dsEdited);  // an unrelated instrument
    Paint();
    EXPECT_EQ(history_.reads, 2);
}

TEST_F(GraphViewTest, APeriodicGraphDueAtHalfPastThreeShowsTheTwoHoursBefore) {
    // The graph spans ten - eight = 7200 s, and the present lies well past its end.
    const int eight = 1458028800, ten = eight + 7200, halfPastThree = eight + 7 * 3600 + 1800;
    StoppedClock clock(halfPastThree);
    Shown(3, 0, eight, ten, true);
    view_->Graph().OnSignal(AdSFromAddSad(3, 0), dsViewDue);
    Paint();
    // The span is kept and its end moves to the present.
    EXPECT_EQ(view_->Graph().from_, halfPastThree - 7200);
    EXPECT_EQ(view_->Graph().to_, halfPastThree);
    // One read for the first drawing and one for the moved window.
    EXPECT_EQ(history_.reads, 2);
    // A graph that does not follow the present stays where it is.
    view_->Destroy();
    Shown(3, 0, eight, ten, false);
    view_->Graph().OnSignal(AdSFromAddSad(3, 0), dsViewDue);
    Paint();
    EXPECT_EQ(view_->Graph().to_, ten);
}

// Times past 2038 stay whole from the window to the axis, and a graph that
// follows the present moves to a present of 2040.
TEST_F(GraphViewTest, AGraphFrom2039To2040Draws) {
    // Both lie above 2147483647, the largest signed 32-bit time, and are 31536000 s or 365 days
    // apart.
    const time_t from = 2177452800, to = 2208988800;  // 2039-01-01 and 2040-01-01, 00:00 UTC
    history_.spacing = 315000;  // a hundred samples over the year
    GphView& view = Shown(3, 0, from, to, true);
    EXPECT_EQ(view.Graph().from_, from);
    EXPECT_EQ(view.Graph().to_, to);
    const PlotAxis& axis = Row(0).Axis();
    // The axis keeps the start as its origin and the samples as offsets from it, so the limits run
    // from 0 to 31185000 and not over absolute times.
    EXPECT_EQ(axis.timeOrigin, from);
    EXPECT_EQ(Row(2).Line()->PointCount(), 100u);
    EXPECT_EQ(Limits().xMax, 99 * 315000);
    EXPECT_NE(axis.title.text.find(view.Graph().DateText(from)), std::wstring::npos);
    EXPECT_NE(axis.title.text.find(view.Graph().DateText(to)), std::wstring::npos);
    // 4294967296 is 2^32: times cut to 32 bits would make these two texts equal.
    EXPECT_NE(view.Graph().DateText(from), view.Graph().DateText(from - 4294967296LL));
    Paint();
    Keep(*frame_, "graph-2039-2040");

    const time_t midsummer = 2223936000;  // 2040-06-22
    // Set only now, after the graph has been drawn with its own span.
    StoppedClock clock(midsummer);
    view.Graph().OnSignal(AdSFromAddSad(3, 0), dsViewDue);
    Paint();
    EXPECT_EQ(view.Graph().to_, midsummer);
    EXPECT_EQ(view.Graph().from_, midsummer - (to - from));
}

TEST_F(GraphViewTest, ADuePlotTaskPostsThePlotSignalWithTheGraphsOwnAddress) {
    StoppedClock clock(1458036000 + 7200);
    // A reference into the network, so the options set below reach the instrument the graph will
    // show.
    MBNd& meter = GetPresent(Net().GetPresent(7).SubMBNet(), 5)->second;
    MBNdOpt options = meter.NOpt();
    options.vr_ = true, options.vs_ = 30;
    meter.NOpt(options);
    RxEn(*IStd().PINO(), true);
    std::vector<std::pair<int, DocSignal>> posted;
    // The scoped connection ends with the test. It is declared after posted and so is gone before
    // the vector it writes to.
    boost::signals2::scoped_connection recorder = IStd().Connect(ConnFun{[&posted](int adS, DocSignal s) {
        // Other signals, the redraw sent below among them, are not recorded.
        if (s == dsViewDue || s == dsMbViewDue) posted.emplace_back(adS, s);
    }}).conn_;
    Shown(7, 5, 1458036000, 1458036000 + 3600, true);
    // The redraw signal is what makes the graph look whether its plot is due.
    view_->Graph().OnSignal(0, dsRedraw);
    ASSERT_TRUE(RunEventsUntil([&posted] { return !posted.empty(); }));
    // A sub-instrument's graph posts dsMbViewDue, not dsViewDue, with both addresses packed into
    // one number.
    EXPECT_EQ(posted.front(), std::make_pair(AdSFromAddSad(7, 5), dsMbViewDue));
    Paint();
    // Nobody called the graph directly: the signal it posted came back to it through the document
    // and moved its end to the present.
    EXPECT_EQ(view_->Graph().to_, 1458036000 + 7200);
    // Not due again within its period.
    view_->Graph().OnSignal(0, dsRedraw);
    RunPendingEvents();
    EXPECT_EQ(posted.size(), 1u);
    // Undoes the switch made above before the fixture is taken down.
    RxEn(*IStd().PINO(), false);
}

TEST_F(GraphViewTest, RemovingTheNodeClosesItsSubInstrumentsGraphOnly) {
    // The graph shown is of 7/1. The same sub address under node 3 or another sub address under
    // node 7 leaves it open; only node 7 itself or 7/1 closes it.
    const struct {
        int adS;
        DocSignal signal;
        bool closes;
    } cases[] = {{AdSFromAddSad(3, 0), dsRemoved, false},
                 {AdSFromAddSad(3, 1), dsMbRemoved, false},
                 {AdSFromAddSad(7, 5), dsMbRemoved, false},
                 {AdSFromAddSad(7, 0), dsRemoved, true},
                 {AdSFromAddSad(7, 1), dsMbRemoved, true}};
    for (const auto& c : cases) {
        GphView* view = NewGraphic(7, 1, &IStd(), 1458036000, 1458036000 + 6000, false, false);
        ASSERT_NE(view, nullptr);
        // Turns null when the frame is deleted, so it can be asked afterwards, when the view
        // pointer may no longer be used.
        wxWeakRef<wxWindow> frame = wxGetTopLevelParent(view);
        RunEventsUntil([view] { return view->GetRegion() != nullptr; });
        view->Graph().OnSignal(c.adS, c.signal);
        // The graph closes only when the pending events run, not within OnSignal.
        RunPendingEvents();
        EXPECT_EQ(frame.get() == nullptr, c.closes) << c.adS << " " << c.signal;
        // A graph that rightly stayed open is removed here, so the next case starts without it.
        if (frame) frame->Destroy();
        RunPendingEvents();
    }
}

TEST_F(GraphViewTest, PrintGraphicWritesAPostScriptFileAndClosesTheHiddenGraph) {
    LogCapture logs;
    // Taken before printing, so that a hidden frame left over would show up as a higher count.
    const size_t windows = wxTopLevelWindows.size();
    EXPECT_TRUE(PrintGraphic(7, 5, &IStd(), 1458036000, 1458036000 + 6000));
    std::ifstream printed{std::filesystem::path(printPath_)};
    std::string head(4, '\0');
    // A PostScript file begins with these four characters, so this tells a real print from an
    // empty file.
    printed.read(head.data(), 4);
    EXPECT_EQ(head, "%!PS");
    // The frame's deletion is still pending when PrintGraphic returns.
    RunPendingEvents();
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
    EXPECT_EQ(logs.Error(), "");
    // Without a way to print the result is false, and the graph goes too.
    InstalledGraphWindows().print = nullptr;
    EXPECT_FALSE(PrintGraphic(7, 5, &IStd(), 1458036000, 1458036000 + 6000));
    RunPendingEvents();
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
}

TEST_F(GraphViewTest, ABusyGraphAbortsItsPrint) {
    Shown(3, 0, 1458036000, 1458036000 + 6000);
    // Makes the graph look as if a drawing were under way.
    view_->Graph().busy_ = true;
    EXPECT_FALSE(PrintToPostScript(*view_, printPath_, wxLANDSCAPE));
    EXPECT_TRUE(view_->Graph().busy_) << "the refused print leaves the guard to its holder";
    view_->Graph().busy_ = false;
    EXPECT_TRUE(PrintToPostScript(*view_, printPath_, wxLANDSCAPE));
    EXPECT_FALSE(view_->Graph().busy_);
    // A print leaves a restyle pending, so the next paint sets the styles up again.
    EXPECT_TRUE(view_->Graph().restyle_);
}

TEST_F(GraphViewTest, AnEmptySpanIsRefusedBeforeAnyFrameIsMade) {
    LogCapture logs;
    // The end lies one second before the start. The throw comes before the openFrame hook is
    // called, so no frame is left to tidy away.
    EXPECT_THROW(NewGraphic(3, 0, &IStd(), 1458036000, 1458036000 - 1, false, false), std::runtime_error);
    EXPECT_EQ(framesOpened_, 0);
    // The log names the condition that failed.
    EXPECT_NE(logs.Error().find("!from_<=to_"), std::string::npos);
}

TEST_F(GraphViewTest, TooFewSamplesShowAnEmptyPlotThatStaysOpen) {
    LogCapture logs;
    history_.samples = 2;
    Shown(3, 0, 1458036000, 1458036000 + 6000);
    ASSERT_NE(view_->GetRegion(), nullptr);
    // Two samples are too few for the usual rows, so a single one without a line stands in for
    // them and carries both the title and the time numbers.
    EXPECT_EQ(view_->GetRegion()->GetNChildren(), 1u);
    EXPECT_EQ(Row(0).Line(), nullptr);
    EXPECT_TRUE(Row(0).Axis().title.visible);
    EXPECT_TRUE(Row(0).Axis().bottomNumbers.visible);
    EXPECT_FALSE(view_->IsClosing());
    EXPECT_EQ(logs.Error(), "");
    // A periodic graph fills as samples arrive.
    history_.samples = 50;
    // The edit signal makes the graph read again, and with 50 samples the three rows replace the
    // empty one.
    view_->Graph().OnSignal(3, dsEdited);
    Paint();
    EXPECT_EQ(view_->GetRegion()->GetNChildren(), 3u);
}

TEST_F(GraphViewTest, ADrawingThatThrowsClosesTheGraphAfterItsHandler) {
    LogCapture logs;
    history_.fails = true;
    GphView* view = NewGraphic(3, 0, &IStd(), 1458036000, 1458036000 + 6000, false, false);
    ASSERT_NE(view, nullptr);
    // The graph destroys itself during the wait below, so only a weak reference may outlive it
    // here.
    wxWeakRef<wxWindow> frame = wxGetTopLevelParent(view);
    // The frame goes some time after the failed paint, so the test waits for it; the reason has
    // been logged by then.
    EXPECT_TRUE(RunEventsUntil([&frame] { return frame.get() == nullptr; }));
    EXPECT_NE(logs.Error().find("Error in CPGLView::OnDraw(CDC* pDC): Unreadable history\n"), std::string::npos);
}

TEST_F(GraphViewTest, ARefusedNumberFormatNeverReachesTheFormatter) {
    LogCapture logs;
    GraphDocument document = Document();
    document.options = [] {
        GraphOptions options;
        // Neither %s nor %n suits a single number. The axis gets "%5.1f" instead, and the refused
        // text is logged.
        options.gphNFm_ = std::wstring(L"%s%n");
        return options;
    };
    // Built by hand because Shown() would use the unchanged Document().
    view_ = new GphView(frame_, document, {3, 0, 1458036000, 1458036000 + 6000, false, false});
    frame_->Show();
    RunEventsUntil([this] { return view_->GetRegion() != nullptr; });
    RunPendingEvents();
    EXPECT_EQ(Row(0).Axis().numberFormat, L"%5.1f");
    EXPECT_NE(logs.Error().find("%s%n"), std::string::npos);
}

// A plot drawn into a fresh white picture of that size.
wxImage PlotPicture(PlotRegion& all, int width, int height) {
    wxBitmap bitmap(width, height, 24);
    {
        // The inner block ends the graphics context and then the device context before the bitmap
        // is read, so the drawing is complete and the bitmap no longer selected.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        DrawPlot(*gc, all, {0, 0, width, height});
    }
    return bitmap.ConvertToImage();
}

// A red pixel in the columns [x0, x1] a little below the row's pixel y.
bool RedBelow(const wxImage& image, int x0, int x1, int top) {
    // Columns are limited to the picture, so a caller may pass a range that runs over its edge;
    // the 20 pixel rows from top down have to lie inside it.
    for (int x = std::max(0, x0); x <= std::min(image.GetWidth() - 1, x1); ++x)
        for (int y = top; y < top + 20; ++y)
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80) return true;
    return false;
}

// A flat red line of a year of minute samples with one spike to 100.
std::unique_ptr<PlotLine> SpikeAt(long spikeAt) {
    // 525600 is 365 * 1440 minutes. The x values are seconds from the start of the year.
    auto line = std::make_unique<PlotLine>();
    for (long i = 0; i < 525600; ++i) line->x.push_back(60 * i), line->y.push_back(i == spikeAt ? 100.0 : 0.0);
    line->colour = {1, 0, 0, 1};
    return line;
}

// A repaint strokes the points the last drawing reduced only while they still
// hold: after a zoom, a new line or in another size the line is reduced again.
TEST(PlotDrawing, ARepaintDrawsTheLineAsItIsAfterAZoomANewLineOrAnotherSize) {
    auto all = std::make_shared<PlotRegion>();
    // One empty series gives one row, which then gets its line directly.
    all->Layout(LayoutText(LogSeries{{}, std::vector<std::vector<double>>(1), {}}));
    PlotRegion& row = *all->GetChild(0);
    row.SetLine(SpikeAt(200000));
    all->ZoomAll(true);
    // Converts with the row's present zoom and layout, so it has to be asked anew after each zoom
    // or change of size, and after the picture that lays the row out.
    const auto spikeColumn = [&](long at) { return int(std::lround(row.WorldToPixelX(60.0 * at))); };
    const auto spikeTop = [&] { return int(std::lround(row.WorldToPixelY(100.0))); };
    wxImage picture = PlotPicture(*all, 1600, 1000);  // lays the row out
    ASSERT_TRUE(RedBelow(picture, spikeColumn(200000) - 1, spikeColumn(200000) + 1, spikeTop()));

    const Extent whole = row.Axis().limits;
    // The window ends at minute 150000, before the spike at 200000. Points kept from the last
    // drawing would still show red at its height.
    row.ZoomRegion({whole.xMin, 60.0 * 150000, whole.yMin, whole.yMax});
    picture = PlotPicture(*all, 1600, 1000);
    EXPECT_FALSE(RedBelow(picture, 0, 1599, spikeTop())) << "the spike beyond the window shown";

    // The new line has as many points and the same x values as the old one, so only its y values
    // tell the two apart.
    row.SetLine(SpikeAt(400000));
    all->ZoomAll(true);
    picture = PlotPicture(*all, 1600, 1000);
    EXPECT_TRUE(RedBelow(picture, spikeColumn(400000) - 1, spikeColumn(400000) + 1, spikeTop()));
    // The old spike must be gone from its former place, with a few columns to spare on either
    // side.
    EXPECT_FALSE(RedBelow(picture, spikeColumn(200000) - 3, spikeColumn(200000) + 3, spikeTop()));

    // Half the size with nothing else changed, so points reduced for 1600 columns no longer fit.
    picture = PlotPicture(*all, 800, 500);
    EXPECT_TRUE(RedBelow(picture, spikeColumn(400000) - 1, spikeColumn(400000) + 1, spikeTop()));
}

// A year of minute samples, flat but for one: its pixel column shows it.
TEST(PlotDrawing, ASingleSpikeAmongAYearOfSamplesIsVisibleInItsColumn) {
    auto all = std::make_shared<PlotRegion>();
    all->Layout(LayoutText(LogSeries{{}, std::vector<std::vector<double>>(1), {}}));
    PlotRegion& row = *all->GetChild(0);
    auto line = std::make_unique<PlotLine>();
    // With 525600 samples on at most 1600 columns, over 328 samples share each one. Drawing only
    // every so many samples would most likely miss this one.
    const long spikeAt = 200000;
    for (long i = 0; i < 525600; ++i) line->x.push_back(60 * i), line->y.push_back(i == spikeAt ? 100.0 : 0.0);
    line->colour = {1, 0, 0, 1};
    row.SetLine(std::move(line));
    all->ZoomAll(true);
    wxBitmap bitmap(1600, 1000, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        DrawPlot(*gc, *all, {0, 0, 1600, 1000});
    }
    const wxImage image = bitmap.ConvertToImage();
    const int column = int(std::lround(row.WorldToPixelX(60.0 * spikeAt)));
    const int top = int(std::lround(row.WorldToPixelY(100.0)));
    bool red = false;
    // One column to either side allows for rounding and for the width of the stroke.
    for (int x = column - 1; x <= column + 1; ++x)
        for (int y = top; y < top + 20; ++y)
            red |= image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
    EXPECT_TRUE(red) << "column " << column << " top " << top;
}

}  // namespace
}  // namespace Dravenco::Testing

namespace Dravenco::Testing {
namespace {

// A dark pixel (text or line) in the column or row of the picture.
bool InkAlong(const wxImage& picture, bool column, int at) {
    // A column is followed down the height and a row across the width.
    const int length = column ? picture.GetHeight() : picture.GetWidth();
    for (int i = 0; i < length; ++i) {
        const int x = column ? at : i, y = column ? i : at;
        // The three channels must average below 100, which leaves out the white ground and pale
        // lines.
        if (picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 100) return true;
    }
    return false;
}

// However the time labels are turned and aligned, the first and the last lie
// whole inside the graph; every text is at least the desktop's normal size.
TEST_F(GraphViewTest, TimeLabelsStayWholeInsideTheGraphAndTextsAreReadable) {
    // The desktop's normal font, its points at the screen's resolution.
    const int normal = int(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFractionalPointSize() *
                           wxGetDisplayPPI().y / 72.0);
    // Labels level, tilted either way and upright, as each lets its ends stick out differently.
    const struct {
        float angle;
        bool rightAligned;
    } cases[] = {{0, false}, {0, true}, {20, true}, {20, false}, {-30, false}, {90, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + (c.rightAligned ? " right" : " centred"));
        // Set before the graph is made, which reads them through Document().
        options_.gphDAg_ = c.angle;
        options_.gphDRA_ = c.rightAligned;
        if (view_) view_->Destroy();
        Shown(3, 0, 1458036000, 1458036000 + 6000);
        // Fills the whole client area, so the edges of the picture are the edges the user sees.
        view_->SetSize(frame_->GetClientSize());
        Paint();
        const wxImage picture = WindowPixels(*view_);
        // Ink in the two outermost pixel columns on either side would mean a label touching the
        // border or cut off by it. Below, the two lowest rows are tested in the same way.
        for (int edge : {0, 1, picture.GetWidth() - 2, picture.GetWidth() - 1}) EXPECT_FALSE(InkAlong(picture, true, edge)) << edge;
        for (int edge : {picture.GetHeight() - 2, picture.GetHeight() - 1}) EXPECT_FALSE(InkAlong(picture, false, edge)) << edge;
        // The bottom row is the one that carries the time labels.
        const PlotAxis& axis = Row(2).Axis();
        for (const PlotText* text : {&axis.title, &axis.leftLabel, &axis.leftNumbers, &axis.bottomNumbers, &axis.bottomLabel})
            EXPECT_GE(text->font.pixelHeight, normal);
    }
}

}  // namespace
}  // namespace Dravenco::Testing

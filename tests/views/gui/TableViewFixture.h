#pragma once
// A headless plant document holding the demo plant, and a frame with a
// status bar in which a test puts one text-table view.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "network/InstrNetOpt.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/Screenshot.h"
#include "views/TextTableView.h"

namespace Dravenco::Testing {

class TableViewTest : public testing::Test {
protected:
    void SetUp() override {
        const auto plant = DemoPlant();
        doc_.Open();
        for (int add : {3, 7, 9}) Net().InsertNew(add, plant->GetPresent(add));
        frame_ = new wxFrame(nullptr, wxID_ANY, L"", wxDefaultPosition, wxSize(900, 400));
        frame_->CreateStatusBar();
    }
    void TearDown() override {
        if (frame_) frame_->Destroy();
        RunPendingEvents();
        doc_.Close();
    }

    DviDocIStd& IStd() { return doc_.IStd(); }
    InstrNet& Net() { return IStd().PINO()->NCPIN(); }
    TableDocument Document() {
        TableDocument document;
        document.document = &IStd();
        document.title = [] { return std::wstring(L"plant.xml"); };
        return document;
    }

    // Lines numbered [first, last) into the serial log, each opening its own
    // line; true when the oldest had to go.
    bool PushLines(int first, int last) {
        bool dropped = false;
        for (int i = first; i < last; ++i)
            dropped = IStd().SrLogPushMessage((i == 0 ? L"" : L"\n") + (L"line " + std::to_wstring(i))) || dropped;
        return dropped;
    }

    template <typename View> View& Show(View* view) {
        frame_->Show();
        RunPendingEvents();
        EXPECT_TRUE(RunEventsUntil([view] { return view->LastPaint().headers || !view->LastPaint().rows.empty(); }));
        // The first drawing sets the scrollbars, which repaint once more: wait
        // until a round of events paints nothing, so that a signal's repaint
        // is not merged with those.
        for (int round = 0; round < 50; ++round) {
            view->RecordPaints();
            RunPendingEvents();
            wxMilliSleep(20);
            RunPendingEvents();
            if (view->RecordedPaints().empty()) break;
        }
        return *view;
    }

    // Runs the action, then events until a paint drew something (the status
    // bar's own repaint may paint the view at once); returns what the first
    // such paint drew.
    template <typename Action> DrawnRows PaintAfter(TextTableView& view, Action action) {
        view.RecordPaints();
        action();
        const auto drew = [&view] {
            for (const DrawnRows& paint : view.RecordedPaints())
                if (paint.headers || !paint.rows.empty()) return &paint;
            return static_cast<const DrawnRows*>(nullptr);
        };
        RunEventsUntil([&] { return drew() != nullptr; });
        return drew() ? *drew() : DrawnRows();
    }

    static void Keep(wxWindow& window, const std::string& name) {
        setenv("X571M_SCREENSHOT_DIR", VIEWS_ARTEFACT_DIR, 0);
        SaveScreenshot(window, name);
    }
    static std::string ArtefactPath(const std::string& name) { return std::string(VIEWS_ARTEFACT_DIR) + "/" + name; }

    HeadlessDoc doc_;
    wxFrame* frame_ = nullptr;
};

}  // namespace Dravenco::Testing

// The tabs of the program's main window as the operator meets them: every
// kind of child frame (options and status views, both instrument windows, a
// graph) closes by its tab's button, by Ctrl+F4 and by the Window menu, and
// the Window menu opens another window of the active one; the File menu is
// the same on every tab; an instrument window rebuilt in another language
// keeps what the operator typed and its tab's place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/FrameCreation.h"
#include "app/GraphViews.h"
#include "app/PrgDocView.h"
#include "app/TabCloseButton.h"
#include "app/TableViews.h"
#include "document/DviDocIStd.h"
#include "editors/DlgForm.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/DemoPlant.h"
#include "ui/StringClass.h"
#include "views/PrgView.h"
#include "views/GphViewImpl.h"

namespace Dravenco::Testing {
namespace {

// A plant of the demo's nodes 3 (older network) and 7 (with its Modbus
// instruments 1 and 5), open in the program's frames with its instrument
// windows installed.
class ChildWindows : public ShellFixture {
public:
    DviDocIStd& IStd() { return Document()->IStd(); }

protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        Settle();
        const auto plant = DemoPlant();
        for (int add : {3, 7}) IStd().PINO()->NCPIN().InsertNew(add, plant->GetPresent(add));
    }

    std::vector<ChildFrm*> Frames() const {
        std::vector<ChildFrm*> frames;
        for (wxView* view : Document()->GetViewsVector())
            if (auto* frame = wxDynamicCast(view->GetFrame(), ChildFrm)) frames.push_back(frame);
        return frames;
    }
    ChildFrm* Active() const { return wxDynamicCast(frame_->GetActiveChild(), ChildFrm); }
    size_t ViewsOf(wxClassInfo* kind) const {
        size_t count = 0;
        for (wxView* view : Document()->GetViewsVector()) count += view->GetClassInfo() == kind;
        return count;
    }

    // The kinds of child frame, each opened as the program opens it; the
    // frame opened is active.
    struct Kind {
        const char* name;
        wxClassInfo* view;
        std::function<void(ChildWindows&)> open;
    };
    static std::vector<Kind> Kinds() {
        return {
            {"options", wxCLASSINFO(OptDocView), [](ChildWindows& t) { t.Command(Cmd::ViewOptions); }},
            {"status", wxCLASSINFO(StsDocView), [](ChildWindows& t) { t.Command(Cmd::ViewStatus); }},
            {"modbus-window", wxCLASSINFO(PrgDocView), [](ChildWindows& t) { OpenIXFrm(t.IStd(), 7, 5, false); }},
            {"older-window", wxCLASSINFO(PrgDocView), [](ChildWindows& t) { OpenIWFrm(t.IStd(), 3, false); }},
            {"graph", wxCLASSINFO(GphDocView),
             [](ChildWindows& t) { NewGraphicMB(7, 5, t.IStd(), 1458036000, 1458039600, false, false); }},
        };
    }

    ChildFrm* Open(const Kind& kind) {
        const size_t before = Frames().size();
        kind.open(*this);
        Settle();
        EXPECT_EQ(Frames().size(), before + 1) << kind.name;
        ChildFrm* active = Active();
        EXPECT_NE(active, nullptr) << kind.name;
        EXPECT_EQ(active ? active->GetView()->GetClassInfo() : nullptr, kind.view) << kind.name;
        return active;
    }

    InstrumentWindowsInstalled windows_;
};

// The pointer enters the button before it presses it, as a hand moves it.
void ClickAt(const wxRect& where) {
    wxUIActionSimulator input;
    const wxPoint middle = where.GetPosition() + where.GetSize() / 2;
    input.MouseMove(middle - wxPoint(where.width, 0));
    Settle();
    input.MouseMove(middle);
    Settle();
    input.MouseDown();
    Settle();
    input.MouseUp();
    Settle();
}

// The frame's popup at the position given, opened as a hand opens it (a click
// on the first title, then the arrow keys), kept as a picture and closed.
void LookAtTheOpenMenu(ChildFrm& frame, int position, const std::string& picture) {
    frame.Activate();
    Settle();
    wxUIActionSimulator input;
    wxMenuBar* bar = frame.GetMenuBar();
    input.MouseMove(bar->GetScreenRect().GetPosition() + wxPoint(15, bar->GetSize().y / 2));
    Settle();
    input.MouseClick();
    for (int i = 0; i < 10; ++i) Settle();
    for (int i = 0; i < position; ++i) {
        input.Char(WXK_RIGHT);
        for (int j = 0; j < 3; ++j) Settle();
    }
    for (int i = 0; i < 5; ++i) Settle();
    KeepScreenScreenshot(picture);
    input.Char(WXK_ESCAPE);
    for (int i = 0; i < 5; ++i) Settle();
}

TEST_F(ChildWindows, EveryKindClosesByItsTabButtonByCtrlF4AndByTheWindowMenu) {
    const struct {
        const char* name;
        std::function<void(ChildWindows&, ChildFrm&)> close;
    } ways[] = {
        {"tab button",
         [](ChildWindows&, ChildFrm& frame) {
             // The tabs settle (a long row scrolls to the active one) before a hand aims.
             wxRect button;
             for (int i = 0; i < 20; ++i) {
                 Settle();
                 const wxRect now = TabCloseButtonRect(frame);
                 if (!now.IsEmpty() && now == button) break;
                 button = now;
             }
             ASSERT_FALSE(button.IsEmpty());
             ClickAt(button);
         }},
        {"Ctrl+F4",
         [](ChildWindows& t, ChildFrm& frame) {
             // Keys go to the window under the pointer on a display without a window manager.
             wxUIActionSimulator input;
             input.MouseMove(frame.GetScreenRect().GetPosition() + wxPoint(40, 60));
             Settle();
             input.KeyDown(WXK_F4, wxMOD_CONTROL);
             input.KeyUp(WXK_F4, wxMOD_CONTROL);
             Settle();
             (void)t;
         }},
        {"Window menu", [](ChildWindows& t, ChildFrm&) { EXPECT_TRUE(t.Command(Cmd::WindowClose)); }},
    };
    for (const Kind& kind : Kinds())
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + " by " + way.name);
            ChildFrm* frame = Open(kind);
            ASSERT_NE(frame, nullptr);
            const size_t before = Frames().size();
            wxWeakRef<wxWindow> opened = frame;
            way.close(*this, *frame);
            for (int i = 0; i < 5 && opened; ++i) Settle();
            EXPECT_FALSE(opened);
            ASSERT_NE(Document(), nullptr);
            EXPECT_EQ(Frames().size(), before - 1);
        }
}

TEST_F(ChildWindows, TheWindowMenuOpensAnotherWindowOfTheActiveOne) {
    wxMenu* window = Frames().front()->GetMenuBar()->GetMenu(3);
    ASSERT_EQ(window->GetMenuItemCount(), 2u);
    EXPECT_EQ(window->FindItemByPosition(0)->GetId(), Cmd::WxId(Cmd::WindowNew));
    EXPECT_EQ(window->FindItemByPosition(1)->GetId(), Cmd::WxId(Cmd::WindowClose));
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        ChildFrm* original = Open(kind);
        ASSERT_NE(original, nullptr);
        const std::wstring title = original->GetTitle().ToStdWstring();
        const size_t views = ViewsOf(kind.view);
        EXPECT_TRUE(Command(Cmd::WindowNew));
        EXPECT_EQ(ViewsOf(kind.view), views + 1);
        ASSERT_NE(Active(), original);
        EXPECT_EQ(Active()->GetTitle().ToStdWstring(), title);
        if (kind.view == wxCLASSINFO(GphDocView)) {
            KeepScreenshot(*frame_, "window-menu-new-window-of-a-graph");
            LookAtTheOpenMenu(*Active(), 3, "window-menu-on-a-graph-tab");
        }
    }
}

// A graph command whose frame came without its graph leaves no empty tab:
// here the program's options frame stands for a graph frame that failed.
TEST_F(ChildWindows, AGraphFrameWithoutItsGraphIsClosed) {
    const GraphWindows installed = InstalledGraphWindows();
    wxWeakRef<wxWindow> opened;
    InstalledGraphWindows().openFrame = [&](DviDocIStd&, const GphView::MoreInfo&) -> wxWindow* {
        Command(Cmd::ViewOptions);
        opened = Active();
        return opened;
    };
    const size_t before = Frames().size();
    EXPECT_EQ(NewGraphicMB(7, 5, IStd(), 1458036000, 1458039600, false, false), nullptr);
    InstalledGraphWindows() = installed;
    for (int i = 0; i < 5 && opened; ++i) Settle();
    EXPECT_FALSE(opened);
    EXPECT_EQ(Frames().size(), before);
    ASSERT_NE(Document(), nullptr);
}

// The labels, shortcuts and recent files of the File menu as each tab shows it.
std::vector<std::wstring> FileMenuOf(ChildFrm& frame) {
    frame.Activate();
    Settle();
    wxMenuBar* bar = frame.GetMenuBar();
    bar->UpdateMenus();
    std::vector<std::wstring> labels;
    wxMenu* file = bar->GetMenu(0);
    for (size_t i = 0; i < file->GetMenuItemCount(); ++i)
        labels.push_back(file->FindItemByPosition(i)->GetItemLabel().ToStdWstring());
    return labels;
}
// What the operator sees of an edit: its text and its colours.
struct EditLook {
    wxString text;
    wxColour foreground, background;
    bool operator==(const EditLook&) const = default;
};
std::ostream& operator<<(std::ostream& out, const EditLook& look) {
    return out << look.text << " " << look.foreground.GetAsString(wxC2S_HTML_SYNTAX) << " on "
               << look.background.GetAsString(wxC2S_HTML_SYNTAX);
}

TEST_F(ChildWindows, AChangeOfLanguageKeepsWhatTheOperatorTypedAndTheTabsPlace) {
    const struct {
        const char* name;
        std::function<void(ChildWindows&)> open;
    } windows[] = {
        {"modbus-window", [](ChildWindows& t) { OpenIXFrm(t.IStd(), 7, 5, false); }},
        {"older-window", [](ChildWindows& t) { OpenIWFrm(t.IStd(), 3, false); }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        window.open(*this);
        Settle();
        ChildFrm* frame = Active();
        ASSERT_NE(frame, nullptr);
        const int place = TabPlace(*frame);
        Command(Cmd::ViewStatus);  // a tab after the window's
        ASSERT_LT(place, TabPlace(*Active()));

        // The window's frame wherever it is now, and its settable edits.
        const auto programFrame = [&]() -> ChildFrm* {
            for (ChildFrm* child : Frames())
                if (TabPlace(*child) == place) return child;
            return nullptr;
        };
        const auto edits = [&] {
            std::vector<wxTextCtrl*> found;
            auto* view = programFrame() ? dynamic_cast<PrgDocView*>(programFrame()->GetView()) : nullptr;
            if (!view || !view->Page() || !view->Page()->Form()) return found;
            for (wxWindow* child : view->Page()->Form()->GetChildren())
                if (auto* edit = wxDynamicCast(child, wxTextCtrl); edit && edit->IsEditable()) found.push_back(edit);
            return found;
        };
        const auto looks = [&] {
            std::vector<EditLook> seen;
            for (wxTextCtrl* edit : edits())
                seen.push_back({edit->GetValue(), edit->GetForegroundColour(), edit->GetBackgroundColour()});
            return seen;
        };

        programFrame()->Activate();
        Settle();
        std::vector<wxTextCtrl*> typed = edits();
        ASSERT_GE(typed.size(), 2u);
        // Typed as a hand types them; the second is left by the Tab key.
        wxUIActionSimulator input;
        for (const auto& [edit, text] : {std::pair{typed[0], "3.5"}, std::pair{typed[1], "85"}}) {
            ClickAt(edit->GetScreenRect());
            edit->SelectAll();
            input.Text(text);
            Settle();
        }
        input.Char(WXK_TAB);
        Settle();
        const std::vector<EditLook> before = looks();
        ASSERT_EQ(before[0].text, "3.5");
        ASSERT_EQ(before[1].text, "85");

        struct EnglishAgain {
            ChildWindows& test;
            ~EnglishAgain() { test.IStd().LngSet(0); }
        } englishAgain{*this};
        for (unsigned language : {1u, 0u}) {
            IStd().LngSet(language);
            for (int i = 0; i < 3; ++i) Settle();
            ASSERT_NE(programFrame(), nullptr) << language;
            EXPECT_NE(dynamic_cast<PrgDocView*>(programFrame()->GetView()), nullptr) << language;
            EXPECT_EQ(Active(), programFrame()) << language;
            EXPECT_EQ(looks(), before) << language;
            if (language == 1) KeepScreenshot(*programFrame(), std::string(window.name) + "-after-a-language-change-it");
        }
        programFrame()->Close(true);
        Active()->Close(true);
        Settle();
    }
}

TEST_F(ChildWindows, TheFileMenuIsTheSameOnEveryTab) {
    // Two recent documents in other folders than each other.
    manager_->AddFileToHistory(WStrToCString(folder_.Wide("older/other.dvid")));
    manager_->AddFileToHistory(WStrToCString(Document()->PathName()));
    for (const Kind& kind : Kinds()) Open(kind);
    const std::vector<ChildFrm*> frames = Frames();
    const std::vector<std::wstring> first = FileMenuOf(*frames.front());
    EXPECT_NE(std::find(first.begin(), first.end(), L"&1 plant.dvid"), first.end());
    for (ChildFrm* frame : frames) {
        SCOPED_TRACE(frame->GetTitle().ToStdString());
        EXPECT_EQ(FileMenuOf(*frame), first);
    }
    // As the operator sees it on an instrument window's tab and on a graph's.
    LookAtTheOpenMenu(*frames[frames.size() - 2], 0, "file-menu-on-a-program-tab");
    LookAtTheOpenMenu(*frames.back(), 0, "file-menu-on-a-graph-tab");
}

}  // namespace
}  // namespace Dravenco::Testing

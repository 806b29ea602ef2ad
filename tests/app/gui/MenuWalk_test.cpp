// Every item of every menu, and every toolbar button, does something: the
// items are chosen as the operator chooses them (the menu sends its own
// command) with each kind of tab active, and with no document open; an item
// that nobody takes fails. Dialogs the commands open are cancelled, windows
// they open are closed again, so that the next item starts from the same
// place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/GraphViews.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ScopedVariable.h"
#include "ui/StringClass.h"
#include "views/WindowPrinting.h"

namespace Dravenco::Testing {
namespace {

// Cancels each dialog as soon as it shows.
class CancelEveryDialog final : public wxEventFilter {
public:
    CancelEveryDialog() { wxEvtHandler::AddFilter(this); }
    ~CancelEveryDialog() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_INIT_DIALOG)
            if (auto* dialog = wxDynamicCast(event.GetEventObject(), wxDialog)) {
                ++shown;
                wxWeakRef<wxDialog> weak = dialog;
                dialog->CallAfter([weak] {
                    if (weak && weak->IsModal()) weak->EndModal(wxID_CANCEL);
                });
            }
        return Event_Skip;
    }
    int shown = 0;
};

// What one item did not do.
struct Unhandled {
    std::string where;
    int id;
    std::wstring label;
};

class MenuWalk : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ProgramPrintData().SetPrintMode(wxPRINT_MODE_FILE);
        ProgramPrintData().SetFilename(folder_.Path().string() + "/printed.ps");
        ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        Settle();
        const auto plant = DemoPlant();
        for (int add : {3, 7}) Document()->IStd().PINO()->NCPIN().InsertNew(add, plant->GetPresent(add));
        manager_->AddFileToHistory(WStrToCString(folder_.Wide("other.dvid")));
    }
    void TearDown() override {
        ShellFixture::TearDown();
        ProgramPrintData() = savedPrintData_;
    }

    std::set<wxWindow*> Windows() const {
        std::set<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        if (frame_)
            for (wxWindow* child : frame_->GetClientWindow()->GetChildren()) windows.insert(child);
        return windows;
    }
    // Closes the windows, tabs included, that the item opened, but the one kept.
    void CloseOpened(const std::set<wxWindow*>& before, wxWindow* kept = nullptr) {
        bool closed = false;
        for (wxWindow* window : Windows())
            if (!before.count(window) && window != kept && !window->IsBeingDeleted()) closed = window->Close(true);
        for (int i = 0; closed && i < 3; ++i) Settle();
    }

    // The item of the bar with the id, and the menu that holds it; submenus opened.
    static std::pair<wxMenu*, wxMenuItem*> Find(wxMenuBar& bar, int id) {
        wxMenu* holder = nullptr;
        wxMenuItem* item = bar.FindItem(Cmd::WxId(id), &holder);
        return {holder, item};
    }
    static std::vector<int> Ids(wxMenuBar& bar) {
        std::vector<int> ids;
        std::vector<wxMenu*> menus;
        for (size_t i = 0; i < bar.GetMenuCount(); ++i) menus.push_back(bar.GetMenu(i));
        for (size_t m = 0; m < menus.size(); ++m)
            for (wxMenuItem* item : menus[m]->GetMenuItems()) {
                if (item->IsSubMenu()) menus.push_back(item->GetSubMenu());
                else if (!item->IsSeparator()) ids.push_back(Cmd::ProgramId(item->GetId()));
            }
        return ids;
    }

    // Chooses each enabled item of the frame's menu as the menu sends it, but
    // the skipped ones; those that close the frame come last, in their order.
    // A window that opens again in a new frame (an instrument window after a
    // login) is walked on in its new frame.
    void Walk(const std::string& where, wxFrame* frame, const std::vector<int>& skipped, const std::vector<int>& closing) {
        const auto listed = [](const std::vector<int>& ids, int id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        std::vector<int> order;
        for (int id : Ids(*frame->GetMenuBar()))
            if (!listed(skipped, id) && !listed(closing, id)) order.push_back(id);
        order.insert(order.end(), closing.begin(), closing.end());
        wxClassInfo* kind = frame->GetClassInfo();
        if (auto* child = wxDynamicCast(frame, ChildFrm)) kind = child->GetView()->GetClassInfo();
        wxWeakRef<wxFrame> walked = frame;
        for (int id : order) {
            wxMenuBar& bar = *walked->GetMenuBar();
            const auto [menu, item] = Find(bar, id);
            if (!item) continue;
            bar.UpdateMenus();
            if (!item->IsEnabled()) continue;
            const std::set<wxWindow*> before = Windows();
            if (!menu->SendEvent(item->GetId(), item->IsCheckable() ? !item->IsChecked() : -1))
                unhandled_.push_back({where, id, item->GetItemLabelText().ToStdWstring()});
            Settle();
            if (listed(closing, id)) {
                if (!walked) return;
                continue;
            }
            if (!walked) walked = OpenedAgain(before, kind);
            if (!walked) return ADD_FAILURE() << where << ": " << id << " closed the window";
            CloseOpened(before, walked);
        }
    }

    // The new frame of a view of that kind.
    ChildFrm* OpenedAgain(const std::set<wxWindow*>& before, wxClassInfo* kind) const {
        for (wxWindow* window : Windows())
            if (auto* child = wxDynamicCast(window, ChildFrm); child && !before.count(window) && child->GetView() &&
                                                               child->GetView()->GetClassInfo() == kind)
                return child;
        return nullptr;
    }

    std::vector<Unhandled> unhandled_;
    CancelEveryDialog dialogs_;
    InstrumentWindowsInstalled windows_;
    ScopedVariable noLine_{"X571M_SERIAL_PORT", "/nonexistent/x571m-line"};
    ScopedVariable editor_{"VISUAL", "true"};
    wxPrintData savedPrintData_ = ProgramPrintData();
};

std::string Listed(const std::vector<Unhandled>& items) {
    std::string text;
    for (const Unhandled& item : items)
        text += item.where + ": " + std::to_string(item.id) + " " + wxString(item.label).ToStdString() + "\n";
    return text;
}

TEST_F(MenuWalk, EveryItemOfEveryFrameKindAndEveryToolbarButtonIsTaken) {
    DviDocIStd& document = Document()->IStd();
    struct Kind {
        const char* name;
        std::function<void()> open;
    };
    const Kind kinds[] = {
        {"options", [this] { Command(Cmd::ViewOptions); }},
        {"status", [this] { Command(Cmd::ViewStatus); }},
        {"serial log", [this] { Command(Cmd::EditTroubleshootSComm); }},
        {"modbus window", [&] { OpenIXFrm(document, 7, 5, false); }},
        {"older window", [&] { OpenIWFrm(document, 3, false); }},
        {"graph", [&] { NewGraphicMB(7, 5, document, 1458036000, 1458039600, false, false); }},
    };
    for (const Kind& kind : kinds) {
        kind.open();
        Settle();
        auto* frame = wxDynamicCast(frame_->GetActiveChild(), ChildFrm);
        ASSERT_NE(frame, nullptr) << kind.name;
        wxToolBar* toolbar = frame_->GetToolBar();
        for (size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
            if (tool->IsSeparator()) continue;
            const std::set<wxWindow*> before = Windows();
            if (!Command(Cmd::ProgramId(tool->GetId())))
                unhandled_.push_back({std::string(kind.name) + " toolbar", Cmd::ProgramId(tool->GetId()), L""});
            CloseOpened(before);
        }
        // Close status closes the status view, Close Window any: they come last.
        Walk(kind.name, frame, {Cmd::AppExit, Cmd::FileClose}, {Cmd::ViewCloseStatus, Cmd::WindowClose});
    }
    ASSERT_NE(Document(), nullptr);
    // The document closes from its own menu, and the main frame's menu is walked.
    wxMenu* file = wxDynamicCast(frame_->GetActiveChild(), ChildFrm)->GetMenuBar()->GetMenu(0);
    EXPECT_TRUE(file->SendEvent(Cmd::WxId(Cmd::FileClose)));
    Settle();
    EXPECT_EQ(OpenDocuments(), 0u);
    Walk("main frame", frame_, {}, {Cmd::AppExit});
    EXPECT_FALSE(frame_);  // Exit, chosen last, ended the program's window
    EXPECT_TRUE(unhandled_.empty()) << Listed(unhandled_);
    EXPECT_GT(dialogs_.shown, 0);
}

}  // namespace
}  // namespace Dravenco::Testing

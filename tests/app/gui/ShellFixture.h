#pragma once
// The program's shell on the display without its start-up: the dictionary,
// the document manager with the templates, the main frame, a fake for the
// messages, and a stand-in for the document file format that reads "plant"
// files and throws on anything else.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include <wx/app.h>
#include <wx/weakref.h>

#include "app/CommandIds.h"
#include "app/DocFiles.h"
#include "app/DocTemplates.h"
#include "app/DviDoc.h"
#include "app/FrameCreation.h"
#include "app/GraphViews.h"
#include "app/MainFrame.h"
#include "app/TheApp.h"
#include "catalogue/LoadXMLResources.h"
#include "core/FileHelpers.h"
#include "core/Utf8WStreamBuf.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrPrograms.h"
#include "network/PeriodicPrints.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/TempFolder.h"

namespace Dravenco::Testing {

inline void Settle() {
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
}

// The program's instrument windows, installed as the program installs them
// for the life of the object; what was installed before comes back after.
class InstrumentWindowsInstalled {
public:
    InstrumentWindowsInstalled() : services_(InstalledIXFrmServices()), olderServices_(InstalledIWFrmServices()) {
        InstallInstrumentWindows();
    }
    ~InstrumentWindowsInstalled() {
        SetInstrProgramHook({});
        SetInsMBProgramHook({});
        SetPrgFrameOpener({});
        InstalledIXFrmServices() = services_;
        InstalledIWFrmServices() = olderServices_;
    }
    InstrumentWindowsInstalled(const InstrumentWindowsInstalled&) = delete;
    InstrumentWindowsInstalled& operator=(const InstrumentWindowsInstalled&) = delete;

private:
    IXFrmServices services_;
    IWFrmServices olderServices_;
};

class ShellFixture : public testing::Test {
public:
    // A command sent to the main frame as the menus, keys and toolbar send it;
    // whether anything took it.
    bool Command(int programId) {
        wxCommandEvent event(wxEVT_MENU, Cmd::WxId(programId));
        event.SetEventObject(frame_);
        const bool handled = frame_->GetEventHandler()->ProcessEvent(event);
        Settle();
        return handled;
    }

protected:
    void SetUp() override {
        ASSERT_EQ(LoadXMLResources(Utf8ToWide(X571M_SOURCE_DIR), false), L"");
        manager_ = MakeDocManager();
        parts_ = std::make_unique<TheAppIMFC>(*manager_);
        SetTheTemplates(parts_.get());
        InstallDocumentOpenAction();
        InstallGraphWindows();
        savedFormats_ = InstalledDocFileFormats();
        savedPermission_ = InstalledClosePermission();
        InstalledDocFileFormats().portable = [](DviDocF&, const std::wstring& path, bool save) {
            if (save) return true;
            std::ifstream in(WidePath(path));
            std::string first;
            in >> first;
            if (first != "plant") throw std::runtime_error("not a plant document");
            return true;
        };
        frame_ = new MainFrame(manager_, "x571m");
        wxTheApp->SetTopWindow(frame_);
        frame_->SetSize(1024, 700);
        frame_->Show();
        Settle();
    }

    void TearDown() override {
        InstalledClosePermission() = savedPermission_;
        manager_->CloseDocuments(true);
        if (frame_) frame_->Destroy();
        Settle();
        SetTheTemplates(nullptr);
        parts_.reset();
        delete manager_;
        InstalledDocFileFormats() = savedFormats_;
        InstalledGraphWindows() = {};
        InstalledGraphActions() = {};
    }

    std::wstring PlantFile(const std::string& name, const std::string& content = "plant\n") const {
        return Utf8ToWide(folder_.Write(name, content).string());
    }
    size_t OpenDocuments() const { return manager_->GetDocumentsVector().size(); }
    DviDoc* Document() const {
        return OpenDocuments() == 1 ? wxDynamicCast(manager_->GetDocumentsVector().front(), DviDoc) : nullptr;
    }

    TempFolder folder_;
    FakePrompts prompts_;
    wxDocManager* manager_ = nullptr;
    std::unique_ptr<TheAppIMFC> parts_;
    wxWeakRef<MainFrame> frame_;
    DocFileFormats savedFormats_;
    ClosePermission savedPermission_;
};

}  // namespace Dravenco::Testing

/*
 * Sets up the application around RunStartUp: OnInit supplies the steps, and BuildWindows creates
 * the document manager, settings, templates, hooks and main frame before it opens the first
 * document. OnExit takes these down in reverse, saving the recent files on the way. The manager
 * and the templates are held here, while other code reaches the templates through the pointer
 * given to SetTheTemplates.
 */
#include "app/TheApp.h"

#include <cstdlib>
#include <ctime>
#include <exception>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/AppLogs.h"
#include "app/AppName.h"
#include "app/AppPaths.h"
#include "app/CommandIds.h"
#include "app/CommandLine.h"
#include "app/DviDoc.h"
#include "app/FrameCreation.h"
#include "app/GraphViews.h"
#include "app/MainFrame.h"
#include "app/RecentFiles.h"
#include "app/ScriptDialogs.h"
#include "app/Splash.h"
#include "app/StartUp.h"
#include "app/Termination.h"
#include "catalogue/LoadXMLResources.h"
#include "core/AppState.h"
#include "core/CaughtException.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"
#include "ui/StringClass.h"
#include "scripting/EventHooks.h"

namespace Dravenco {
namespace {

class DocManager final : public wxDocManager {
public:
    // Initialize is called here and not by the base constructor, because a virtual call made there
    // would not reach the OnCreateFileHistory below.
    DocManager() : wxDocManager(0, false) { Initialize(); }
    wxFileHistory* OnCreateFileHistory() override { return new RecentFiles(Cmd::kRecentFiles, WxId(Cmd::RecentFile1)); }
};

}  // namespace

wxDocManager* MakeDocManager() { return new DocManager; }

void InstallDocumentOpenAction() {
    // A script's pointer that yields no document gives 0 and nothing is opened.
    Python::OpenDocumentDoAction::Install([](Python::OnOpenDocumentDoArgs args) {
        DviDoc* document = DviDoc::FromPtr(args.dPtr_);
        return document ? DviDoc::OnOpenDocumentDo(*document, args.fPath_) : 0;
    });
}

std::vector<std::wstring> TheApp::Arguments() const {
    std::vector<std::wstring> arguments;
    // Counting starts at 1 to leave out the program's own name: with argc 3 the result holds
    // argv[1] and argv[2].
    for (int i = 1; i < argc; ++i) arguments.push_back(CStringToWStr(argv[i]));
    return arguments;
}

// The checker is made once and kept in a member, since its lock lasts only as long as the object
// does. The user id in the name lets different users each run the program.
bool TheApp::CheckSingleInstance() {
    if (!instance_) {
        instance_ = std::make_unique<wxSingleInstanceChecker>();
        instance_->Create(wxString("X571M_Application_Is_Already_Running-") + wxGetUserId(),
                          WStrToCString(GetLockFolder()));
    }
    return instance_->IsAnotherRunning();
}

bool TheApp::OnInit() {
    InstallSignalDispositions();
    SetAppName(WStrToCString(ApplicationNameText()));
    SetVendorName("Dravel Korvan");
    // The prompts must be in place before RunStartUp, which reports its failures through them.
    InstallPrompts(&prompts_);
    wxInitAllImageHandlers();
    const std::wstring programFolder = GetProgramFolder();
    StartUpSteps steps;
    steps.anotherInstanceRuns = [this] { return CheckSingleInstance(); };
    // Capturing the local folder by reference works because RunStartUp calls the steps before
    // OnInit returns.
    steps.openLogs = [&programFolder] {
        OpenLogFiles(GetLogFolder(), programFolder);
        setenv("X571M_appPath", WidePath(programFolder).c_str(), 1);
    };
    steps.modulePath = GetModulePath;
    steps.startSplash = [this] { StartSplash(Arguments()); };
    steps.loadResources = [&programFolder] { return LoadXMLResourcesCatch(programFolder, false); };
    steps.buildWindows = [this] { return BuildWindows(); };
    steps.showMainWindow = [] {
        TheMainFrame()->Maximize();
        TheMainFrame()->Show();
        TheMainFrame()->Update();
    };
    steps.now = [] { return std::time(nullptr); };
    return RunStartUp(steps);
}

bool TheApp::BuildWindows() {
    manager_ = MakeDocManager();
    // Set returns the previous configuration, which the caller must delete; deleting null is
    // harmless. This comes before FileHistoryLoad so that the recent files are read from the
    // chosen settings file.
    if (const std::wstring settings = GetSettingsFile(); !settings.empty())
        delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, WStrToCString(settings), wxEmptyString,
                                                  wxCONFIG_USE_LOCAL_FILE));
    manager_->FileHistoryLoad(*wxConfigBase::Get());
    parts_ = std::make_unique<TheAppIMFC>(*manager_);
    // The templates, hooks and window openers are installed before the first document opens at the
    // end of this method.
    SetTheTemplates(parts_.get());
    Python::InstallPostSignalHook();
    Python::InstallSendAlarmHook();
    InstallDocumentOpenAction();
    InstallInstrumentWindows();
    InstallScriptDialogs();
    InstallGraphWindows();
    auto* frame = new MainFrame(manager_, WStrToCString(Translate(L"CTW_MAIN_FRAME_TITLE")));
    SetTopWindow(frame);
    frame->DragAcceptFiles(true);
    frame->Bind(wxEVT_DROP_FILES, [](wxDropFilesEvent& event) {
        // Only the first file of a drop is opened, so dropping three opens one.
        if (event.GetNumberOfFiles() > 0) OpenDocumentFile(CStringToWStr(event.GetFiles()[0]));
    });
    const std::wstring path = CommandLineInfoEx::Parse(Arguments()).FileName();
    // Without a file name a new document is made; a null result from either call makes start-up
    // fail.
    return (path.empty() ? NewDocument() : OpenDocumentFile(path)) != nullptr;
}

int TheApp::OnExit() {
    // The shared pointer is cleared before the object it points to is destroyed, and that object
    // goes before the manager it was built on.
    SetTheTemplates(nullptr);
    parts_.reset();
    if (manager_) {
        // The manager owns the file history, so the list is saved before the manager is deleted.
        manager_->FileHistorySave(*wxConfigBase::Get());
        delete manager_;
        manager_ = nullptr;
    }
    WriteStopLine();
    InstallPrompts(nullptr);
    return wxApp::OnExit();
}

// A command that fails is logged and the program goes on.
bool TheApp::OnExceptionInMainLoop() {
    // wxWidgets calls this from its catch handler, so the exception is still current while its
    // text is read.
    ErrorLogStream << LogTimeStamp() + L" Error in TheApp::Run(): " + CaughtExceptionText() + L"\n";
    Prompts().Beep(BeepKind::simple);
    return true;
}

}  // namespace Dravenco

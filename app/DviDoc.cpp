#include "app/DviDoc.h"

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <exception>
#include <stdexcept>

#include "core/UserPrompts.h"
#include "app/ClipboardCommands.h"
#include "app/CommandIds.h"
#include "app/CommandStates.h"
#include "app/DocCommands.h"
#include "app/DocFiles.h"
#include "app/DocPaths.h"
#include "app/DocTemplates.h"
#include "app/MainFrame.h"
#include "app/TableViews.h"
#include "app/Menus.h"
#include "ui/StringClass.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "document/Passwords.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/DocSignal.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNetOpt.h"
#include "network/PeriodicPrints.h"
#include "scripting/EventHooks.h"

namespace Dravenco {

wxIMPLEMENT_DYNAMIC_CLASS(DviDoc, wxDocument);

namespace {

void LogLifecycle(const std::wstring& text) { ActivityLogStream << L"\n" + LogTimeStamp() + L" " + text; }

// Things a document does beyond itself: the file history and the views, which
// belong to the application's parts.
void AddToHistory(const wxString& path) {
    if (wxDocManager* manager = wxDocManager::GetDocumentManager()) manager->AddFileToHistory(path);
}

// The main window's message pane, painted at once: the window thread is
// about to wait.
void ShowInMessagePane(const std::wstring& text) {
    wxFrame* frame = TheMainFrame();
    if (!frame || !frame->GetStatusBar()) return;
    frame->SetStatusText(text.empty() ? wxString(Translate(L"CTW_STB_READY")) : wxString(text), 0);
    frame->GetStatusBar()->Update();
}

std::wstring FormatSeconds(double seconds) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.1f", seconds);
    return text;
}

}  // namespace

ClosePermission& InstalledClosePermission() {
    static ClosePermission permission = AskForPassIfNotLogged;
    return permission;
}

DviDoc::DviDoc() {
    for (int id : DocCommandIds()) Bind(wxEVT_MENU, &DviDoc::OnCommand, this, WxId(id));
    for (const CommandItem& label : DocCommandItems()) Bind(wxEVT_UPDATE_UI, &DviDoc::OnUpdateCommand, this, WxId(label.id));
}

DviDoc::~DviDoc() = default;

void DviDoc::OnCommand(wxCommandEvent& event) {
    if (!ShowsContent()) return event.Skip();
    RunDocCommand(ProgramId(event.GetId()), IStd());
}

// The item's text each time its state is asked for. An update handled here
// ends its way (the toolkit applies a state only from a handler that takes
// the event), so the bars' check marks, which the main frame keeps, are set
// here too; other check marks and enabled states stay as they are.
void DviDoc::OnUpdateCommand(wxUpdateUIEvent& event) {
    if (!ShowsContent()) return event.Skip();
    const int id = ProgramId(event.GetId());
    const auto& items = DocCommandItems();
    const auto found = std::find_if(items.begin(), items.end(), [id](const CommandItem& item) { return item.id == id; });
    if (found == items.end()) return event.Skip();
    const size_t documents = GetDocumentManager() ? GetDocumentManager()->GetDocumentsVector().size() : 1;
    const CommandState state = DocCommandState(*found, IStd(), documents);
    const auto* menu = wxDynamicCast(event.GetEventObject(), wxMenu);
    const wxMenuItem* item = menu ? menu->FindItem(event.GetId()) : nullptr;
    event.SetText(item ? LabelKeepingShortcut(state.text, item->GetItemLabel()) : wxString(WStrToCString(state.text)));
    if (state.check) event.Check(*state.check);
    if (state.enable) event.Enable(*state.enable);
    if (const std::optional<bool> shown = BarShown(id)) event.Check(*shown);
    if (const std::optional<bool> possible = ClipboardCommandPossible(id)) event.Enable(*possible);
    // Only the status view closes itself from the menu.
    if (id == Cmd::ViewCloseStatus)
        event.Enable(GetDocumentManager() && wxDynamicCast(GetDocumentManager()->GetCurrentView(), StsDocView));
}

// A new document is named by its template's document name in the language
// shown now, numbered as the template numbers them; a saved one by its file.
wxString DviDoc::GetUserReadableName() const {
    if (GetDocumentSaved()) return wxFileNameFromPath(GetFilename());
    auto* docTemplate = dynamic_cast<const MyCMultiDocTemplate*>(GetDocumentTemplate());
    if (untitled_ && docTemplate) return WStrToCString(docTemplate->docName_ + std::to_wstring(untitled_));
    return wxDocument::GetUserReadableName();
}

std::wstring DviDoc::PathName() const { return GetDocumentSaved() ? GetFilename().ToStdWstring() : L""; }

DviDocIStd& DviDoc::IStd() { return *content_->GetPIStd(); }

bool DviDoc::AnotherDocumentIsOpen() const {
    const wxDocManager* manager = GetDocumentManager();
    return manager && manager->GetDocumentsVector().size() > 1;
}

void DviDoc::CreateDocF() {
    DropContent();
    content_.reset(new DviDocF(*this));
    UpdateAllViews();
}

void DviDoc::DropContent() {
    if (!HasContent()) return;
    dropping_ = true;
    UpdateAllViews();
    dropping_ = false;
    content_.reset(nullptr);
}

bool DviDoc::OnCreate(const wxString& path, long flags) {
    if (flags & wxDOC_NEW) return wxDocument::OnCreate(path, flags);
    return true;
}

bool DviDoc::OnNewDocument() {
    if (AnotherDocumentIsOpen()) return false;
    if (!wxDocument::OnNewDocument()) return false;
    static unsigned newDocuments = 0;
    untitled_ = ++newDocuments;
    LogLifecycle(L"Opening a new document");
    CreateDocF();
    return true;
}

bool DviDoc::OnOpenDocument(const wxString& given) {
    if (AnotherDocumentIsOpen()) return false;
    const std::wstring path = AbsoluteDocPath(given.ToStdWstring());
    LogLifecycle(L"Opening document named: " + path);
    return Python::OnOnOpenDocumentDo({DviDocToPtr(this), path, PathDir(path)}) != 0;
}

DviDoc* DviDoc::FromPtr(uint64_t value) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager) return nullptr;
    for (wxDocument* document : manager->GetDocumentsVector()) {
        auto* doc = wxDynamicCast(document, DviDoc);
        if (doc && DviDocToPtr(doc) == value) return doc;
    }
    return nullptr;
}

int DviDoc::OnOpenDocumentDo(DviDoc& document, const std::wstring& path) {
    // Named before its content is built: the workers start with it and, as
    // soon as the load gives them instruments, write history beside the file.
    document.SetFilename(path, false);
    document.SetDocumentSaved(true);
    document.CreateDocF();
    bool opened = false;
    std::wstring reason;
    try {
        if (!FileExists(path)) {
            if (ShowsBytesThatAreNotUtf8(path))
                throw std::runtime_error(WideToUtf8(Translate(CTW_Doc_path_not_utf8)));
            throw std::runtime_error(WideToUtf8(Translate(L"CTW_Doc_missing")));
        }
        opened = SerializerFor(path)(*document.content_, path, false);
    } catch (const std::exception& error) {
        reason = Utf8ToWide(error.what());
        ErrorLogStream << LogTimeStamp() + L" Error during document opening:" + reason + L"\n";
    } catch (...) {
        ErrorLogStream << LogTimeStamp() + L" Error during document opening\n";
    }
    Prompts().Beep(opened ? BeepKind::asterisk : BeepKind::hand);
    if (!opened) {
        // The framework destroys the document after a failed open; closing
        // here as well would do it twice.
        document.DropContent();
        document.SetDocumentSaved(false);
        document.SetFilename(L"", false);
        Prompts().MessageBox(Translate(L"CTW_Doc_open_failed", {path}) + (reason.empty() ? L"" : L"\n" + reason), L"",
                             BoxIcon::stop);
        return 0;
    }
    document.SetFilename(path, true);
    document.Modify(false);
    AddToHistory(path);
    SetLanguage(static_cast<int>(document.IStd().Lng()));
    RelabelApplication();
    ShowInMessagePane(L"");  // "Ready" in the document's language
    if (document.GetViewsVector().empty()) OpenView(document.GetDocumentTemplate(), document);
    // The graphs of the instruments marked for it, while polling is on.
    InitRv(*document.IStd().PINO());
    OpenView(TheTemplates().pTplSts_, document);
    return 1;
}

bool DviDoc::OnSaveDocument(const wxString& given) {
    const std::wstring path = given.ToStdWstring();
    LogLifecycle(L"Saving document named: " + path);
    bool saved = false;
    std::wstring reason;
    try {
        saved = SerializerFor(path)(*content_, path, true);
    } catch (const std::exception& error) {
        reason = Utf8ToWide(error.what());
    }
    if (saved) {
        IStd().IsModifSet(false);
        Modify(false);
    } else {
        ErrorLogStream << LogTimeStamp() + L" Error during document saving" + (reason.empty() ? L"" : L":" + reason) +
                              L": " + path + L"\n";
        Prompts().MessageBox(Translate(L"CTW_Doc_save_failed", {path}) + (reason.empty() ? L"" : L"\n" + reason), L"",
                             BoxIcon::stop);
    }
    Prompts().Beep(saved ? BeepKind::asterisk : BeepKind::hand);
    return saved;
}

bool DviDoc::OnCloseDocument() {
    if (!HasContent()) return wxDocument::OnCloseDocument();
    const ClosePermission& permission = InstalledClosePermission();
    if (RxEn(*IStd().PINOC()) && permission && !permission(IStd())) return false;
    WaitCursor wait;
    LogLifecycle(L"Closing document named: " + PathName());
    // The threads finish the transfer under way before they stop, which may
    // take seconds: the operator is told, and the note says how long it took.
    ShowInMessagePane(Translate(L"CTW_Closing_waiting_for_the_transfer"));
    const auto start = std::chrono::steady_clock::now();
    DropContent();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited >= 1.0) LogLifecycle(L"Document closed after waiting " + FormatSeconds(waited) + L" s for the communication");
    ShowInMessagePane(L"");
    const bool closed = wxDocument::OnCloseDocument();
    RelabelMainFrame();
    return closed;
}

bool DviDoc::OnSaveModified() {
    if (HasContent()) Modify(IStd().IsModif());
    if (!IsModified()) return true;
    switch (Prompts().AskYesNoCancel(Translate(CTW_Save_changes_to, {GetUserReadableName().ToStdWstring()}))) {
        case Answer::yes: return Save();
        case Answer::no: return true;
        default: return false;
    }
}

bool DviDoc::Save() {
    // The operator's Save always writes, modified or not.
    if (!GetDocumentSaved() || GetFilename().empty()) return SaveAs();
    return OnSaveDocument(GetFilename());
}

bool DviDoc::SaveAs() {
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate) return false;
    std::wstring proposed = PathName();
    if (proposed.empty()) {
        const std::wstring title = GetUserReadableName().ToStdWstring();
        proposed = title.substr(0, title.find_first_of(L":/\\")) + docTemplate->GetDefaultExtension().Prepend(".").ToStdWstring();
    }
    const std::wstring path = Prompts().PickFile({true, proposed, DocumentFileFilter()});
    if (path.empty()) return false;
    WaitCursor wait;
    // A failed save has left the chosen file as it was: the writer replaces
    // it only once the new bytes are whole on the disk.
    if (!OnSaveDocument(path)) return false;
    SetFilename(path, true);
    SetDocumentSaved(true);
    AddToHistory(path);
    PostSignalAt(IStd(), 0, dsSavedAs);
    return true;
}

DviDoc* GetDoc(const wxView* view) {
    wxDocument* pD = view ? view->GetDocument() : nullptr;
    DRAVENCO_ASSERT(pD, L"!pD");
    DRAVENCO_ASSERT(pD->IsKindOf(wxCLASSINFO(DviDoc)), L"!pD->IsKindOf(RUNTIME_CLASS(DviDoc))");
    auto* pDoc = wxDynamicCast(pD, DviDoc);
    DRAVENCO_ASSERT(pDoc, L"!pDoc");
    return pDoc;
}

}  // namespace Dravenco

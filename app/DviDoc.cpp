#include "app/DviDoc.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/UserPrompts.h"
#include "app/DocFiles.h"
#include "app/DocPaths.h"
#include "app/DocTemplates.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "document/Passwords.h"
#include "core/Dictionary.h"
#include "core/DocSignal.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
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

}  // namespace

ClosePermission& InstalledClosePermission() {
    static ClosePermission permission = AskForPassIfNotLogged;
    return permission;
}

DviDoc::~DviDoc() = default;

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

bool DviDoc::OnNewDocument() {
    if (AnotherDocumentIsOpen()) return false;
    if (!wxDocument::OnNewDocument()) return false;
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
    document.CreateDocF();
    bool opened = false;
    std::wstring reason;
    try {
        if (!FileExists(path)) {
            if (ShowsBytesThatAreNotUtf8(path))
                throw std::runtime_error("its path holds bytes that are not UTF-8 text: rename the folder or the file");
            throw std::runtime_error("the file does not exist or cannot be read");
        }
        opened = SerializerFor(path)(*document.content_, path, false);
    } catch (const std::exception& error) {
        reason = StrToWStr(error.what());
        ErrorLogStream << LogTimeStamp() + L" Error during document opening:" + reason + L"\n";
    } catch (...) {
        ErrorLogStream << LogTimeStamp() + L" Error during document opening\n";
    }
    Prompts().Beep(opened ? BeepKind::asterisk : BeepKind::hand);
    if (!opened) {
        // The framework destroys the document and its frame after a failed
        // open; closing here as well would do it twice.
        document.DropContent();
        Prompts().MessageBox(L"Error during document opening: " + path + (reason.empty() ? L"" : L"\n" + reason), L"",
                           BoxIcon::none);
        return 0;
    }
    document.SetFilename(path, true);
    document.SetDocumentSaved(true);
    document.Modify(false);
    AddToHistory(path);
    SetLanguage(static_cast<int>(document.IStd().Lng()));
    RelabelApplication();
    // The graphs of the instruments marked for it, while polling is on.
    InitRv(*document.IStd().PINO());
    OpenView(TheTemplates().pTplSts_, document);
    return 1;
}

bool DviDoc::OnSaveDocument(const wxString& given) {
    const std::wstring path = given.ToStdWstring();
    LogLifecycle(L"Saving document named: " + path);
    bool saved = false;
    std::wstring failure = L"Error during document saving";
    try {
        saved = SerializerFor(path)(*content_, path, true);
    } catch (const std::exception& error) {
        failure += L":" + StrToWStr(error.what());
    }
    if (saved) {
        IStd().IsModifSet(false);
        Modify(false);
    } else {
        ErrorLogStream << LogTimeStamp() + L" " + failure + L"\n";
        Prompts().MessageBox(failure + L": " + path, L"", BoxIcon::none);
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
    DropContent();
    const bool closed = wxDocument::OnCloseDocument();
    RelabelMainFrame();
    return closed;
}

bool DviDoc::OnSaveModified() {
    if (HasContent()) Modify(IStd().IsModif());
    if (!IsModified()) return true;
    switch (Prompts().AskYesNoCancel(L"Do you want to save changes to " + GetUserReadableName().ToStdWstring() + L"?")) {
        case Answer::yes: return Save();
        case Answer::no: return true;
        default: return false;
    }
}

bool DviDoc::SaveAs() {
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate) return false;
    std::wstring proposed = PathName();
    if (proposed.empty()) {
        const std::wstring title = GetTitle().ToStdWstring();
        proposed = title.substr(0, title.find_first_of(L":/\\")) + docTemplate->GetDefaultExtension().Prepend(".").ToStdWstring();
    }
    const std::wstring path = Prompts().PickFile({true, proposed, DocumentFileFilter()});
    if (path.empty()) return false;
    WaitCursor wait;
    if (!OnSaveDocument(path)) {
        std::error_code ignored;
        std::filesystem::remove(WidePath(path), ignored);
        return false;
    }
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

/*
 * Creates the document templates, labels them from the dictionary, and opens documents and views
 * through them. TheAppIMFC builds the templates and installs a hook that renews the labels of the
 * application and the main frame when a language is applied. SetTheTemplates must publish that
 * object before TheTemplates, NewDocument or OpenDocumentFile can use it. The last two admit one
 * open document at a time and answer null when it cannot be started.
 */
#include "app/DocTemplates.h"

#include <wx/app.h>

#include "app/DocPaths.h"
#include "app/DviDoc.h"
#include "app/MainFrame.h"
#include "app/GraphViews.h"
#include "app/PrgDocView.h"
#include "app/TableViews.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "document/DviDocIStd.h"
#include "ui/StringClass.h"

namespace Dravenco {
namespace {

// A borrowed pointer: nothing here deletes the object, so its owner must set this to null before
// destroying it.
TheAppIMFC* theTemplates = nullptr;

// Only the options template and the older one take part in the Open dialog
// and in the choice of a template for a file.
MyCMultiDocTemplate* MakeTemplate(wxDocManager& manager, wxClassInfo* view, const wchar_t* ext, bool visible) {
    // The wxDocTemplate constructor registers the template with the manager, which deletes it in
    // the end; the pointers kept in TheAppIMFC do not own it.
    return new MyCMultiDocTemplate(&manager, "", visible ? wxString(L"*.") + ext : wxString(), "", ext, "DviDoc.Document",
                             "DviDocs Document", wxCLASSINFO(DviDoc), view,
                             visible ? wxTEMPLATE_VISIBLE : wxTEMPLATE_INVISIBLE);
}

void SetStrings(MyCMultiDocTemplate& docTemplate, const std::wstring& title, const std::wstring& name,
                const std::wstring& newName, const std::wstring& filterName) {
    docTemplate.title_ = title;
    docTemplate.docName_ = name;
    docTemplate.newName_ = newName;
    docTemplate.SetDescription(WStrToCString(filterName));
}

}  // namespace

TheAppIMFC::TheAppIMFC(wxDocManager& manager)
    : pTplOpt_(MakeTemplate(manager, wxCLASSINFO(OptDocView), L"dvid", true)),
      pTplSts_(MakeTemplate(manager, wxCLASSINFO(StsDocView), L"dvid", false)),
      pTplSer_(MakeTemplate(manager, wxCLASSINFO(SerDocView), L"", false)),
      pTplGph_(MakeTemplate(manager, wxCLASSINFO(GphDocView), L"dvid", false)),
      pTplPrg_(MakeTemplate(manager, wxCLASSINFO(PrgDocView), L"dvid", false)),
      pTplOld_(MakeTemplate(manager, wxCLASSINFO(OptDocView), L"dvi", true)) {
    DRAVENCO_ASSERT(pTplOpt_, L"!pTplOpt_");
    DRAVENCO_ASSERT(pTplSts_, L"!pTplSts_");
    DRAVENCO_ASSERT(pTplSer_, L"!pTplSer_");
    DRAVENCO_ASSERT(pTplGph_, L"!pTplGph_");
    DRAVENCO_ASSERT(pTplPrg_, L"!pTplPrg_");
    DRAVENCO_ASSERT(pTplOld_, L"!pTplOld_");
    SetApplicationName();
    SetTemplateStrings();
    // The main frame's texts (its message pane shows while a document is
    // open) follow the document's language at once.
    SetLanguageAppliedHook([] {
        // The hook captures nothing and reaches the templates through theTemplates, so a language
        // applied before SetTheTemplates renames the application and skips the template strings.
        RelabelApplication();
        RelabelMainFrame();
    });
}

// The empty function replaces the constructor's hook, so a later change of language no longer
// calls into templates whose holder has gone.
TheAppIMFC::~TheAppIMFC() { SetLanguageAppliedHook({}); }

// Overwrites the strings completely and keeps no state of its own, so it can run again for each
// new language.
void TheAppIMFC::SetTemplateStrings() {
    const auto T = [](const wchar_t* token) { return Translate(token); };
    SetStrings(*pTplOpt_, T(L"CTW_Options_Title"), T(L"CTW_Options"), T(L"CTW_Options_new"),
               T(L"CTW_Options_files") + L" (*.dvid)");
    SetStrings(*pTplSts_, T(L"CTW_Status_Title"), T(L"CTW_Status"), L"", L"");
    SetStrings(*pTplGph_, L"Graphic", L"Graphic", L"", L"");
    SetStrings(*pTplPrg_, T(L"CTW_Status_Title"), T(L"CTW_Status"), L"", L"");
    SetStrings(*pTplOld_, T(L"CTW_Options_Title"), T(L"CTW_Options"), T(L"CTW_Options_new"),
               T(L"CTW_Options_files_old") + L" (*.dvi)");
}

TheAppIMFC& TheTemplates() {
    DRAVENCO_ASSERT(theTemplates, L"Derefering null pointer!");
    return *theTemplates;
}

void SetTheTemplates(TheAppIMFC* templates) { theTemplates = templates; }

void SetApplicationName() {
    if (!wxTheApp) return;
    wxString name = wxTheApp->GetAppDisplayName();
    ReplaceAppString(name, Translate(L"CTW_Application_Name"));
    wxTheApp->SetAppDisplayName(name);
}

void RelabelApplication() {
    SetApplicationName();
    if (theTemplates) theTemplates->SetTemplateStrings();
}

void RelabelMainFrame() {
    if (MainFrame* frame = TheMainFrame()) frame->RelabelMenus();
}

std::wstring DocumentFileFilter() {
    const auto T = [](const wchar_t* token) { return Translate(token); };
    // Pairs of text and pattern divided by "|". The last pair shows all files, since
    // OpenDocumentFile also takes names with other extensions.
    return T(L"CTW_Options_files") + L" (*.dvid)|*.dvid|" + T(L"CTW_Options_files_old") + L" (*.dvi)|*.dvi|*|*";
}

std::wstring FileDialogFolder() {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager) return L"";
    // The first open document that has a path decides. A document not yet saved has none and is
    // passed over; after that the newest entry of the file history is used, and without one the
    // answer is empty.
    for (wxDocument* document : manager->GetDocumentsVector())
        if (auto* doc = wxDynamicCast(document, DviDoc); doc && !doc->PathName().empty()) return PathDir(doc->PathName());
    return manager->GetHistoryFilesCount() > 0 ? PathDir(manager->GetHistoryFile(0).ToStdWstring()) : L"";
}

namespace {

// One document at a time: a second is refused before any frame is made for
// it, as a frame made and destroyed at once leaves the tabs' menu bar to a
// frame that has gone.
bool ADocumentIsOpen() {
    const wxDocManager* manager = wxDocManager::GetDocumentManager();
    return manager && !manager->GetDocumentsVector().empty();
}

}  // namespace

wxDocument* NewDocument() {
    if (ADocumentIsOpen()) return nullptr;
    wxDocTemplate* docTemplate = TheTemplates().pTplOpt_;
    wxDocument* document = docTemplate->CreateDocument("", wxDOC_NEW);
    if (!document) return nullptr;
    document->SetDocumentName(docTemplate->GetDocumentName());
    if (!document->OnNewDocument()) {
        // Deleting a document's last view deletes the document too, so this is the whole clean-up,
        // and the pointer must not be used afterwards.
        document->DeleteAllViews();
        return nullptr;
    }
    return document;
}

// The name chooses the format, not the template's extension: every name but
// "….dvi" is the portable format, shown through the options template.
wxDocument* OpenDocumentFile(const std::wstring& given) {
    if (ADocumentIsOpen()) return nullptr;
    const std::wstring path = AbsoluteDocPath(given);
    // "plant.dvi" takes the older template, while "plant.DVI" and "plant" take the options
    // template, because the extension is compared exactly.
    MyCMultiDocTemplate* docTemplate = IsOldDocPath(path) ? TheTemplates().pTplOld_ : TheTemplates().pTplOpt_;
    wxDocument* document = docTemplate->CreateDocument(WStrToCString(path), wxDOC_SILENT);
    if (!document) return nullptr;
    document->SetDocumentName(docTemplate->GetDocumentName());
    if (!document->OnOpenDocument(WStrToCString(path))) {
        document->DeleteAllViews();
        return nullptr;
    }
    document->Activate();
    return document;
}

wxDocTemplate* TemplateOfView(const wxView& view) {
    // Two templates share OptDocView, so for such a view the first of them in the manager's list
    // is returned, whichever format the document was read from.
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (manager)
        for (wxDocTemplate* docTemplate : manager->GetTemplatesVector())
            if (docTemplate->GetViewClassInfo() == view.GetClassInfo()) return docTemplate;
    return nullptr;
}

wxView* OpenView(wxDocTemplate* docTemplate, DviDoc& document) {
    // Accepts the null that TemplateOfView answers when no template fits, so the two calls can be
    // chained without a test between them.
    if (!docTemplate) return nullptr;
    wxView* view = docTemplate->CreateView(&document, wxDOC_SILENT);
    if (view) view->Activate(true);
    return view;
}

}  // namespace Dravenco

#pragma once
// The application's parts: the six document templates, which all make a
// DviDoc in a ChildFrm and differ in the view they put in it, and their
// dictionary texts.
#include <string>

#include <boost/any.hpp>
#include <wx/docview.h>

namespace Dravenco {

class DviDoc;

// A template with the texts that the dictionary gives it: the frame title,
// the document name and the name in the New list (the filter name is the
// template's description).
class MyCMultiDocTemplate : public wxDocTemplate {
public:
    using wxDocTemplate::wxDocTemplate;
    // A frame of the document whose view receives `extra` in its creation
    // context (CreatingContext); a view that takes the value over leaves
    // `extra` empty. Null when no frame results.
    wxFrame* CreateNewFrameEx(wxDocument* document, wxFrame* other, boost::any& extra);
    std::wstring title_, docName_, newName_;
};

class TheAppIMFC {
public:
    // Creates and registers the templates with the manager, then names them.
    explicit TheAppIMFC(wxDocManager& manager);
    // A document's language change no longer renames them.
    ~TheAppIMFC();
    TheAppIMFC(const TheAppIMFC&) = delete;
    TheAppIMFC& operator=(const TheAppIMFC&) = delete;

    void SetTemplateStrings();

    // Owned by the document manager.
    MyCMultiDocTemplate* pTplOpt_;
    MyCMultiDocTemplate* pTplSts_;
    MyCMultiDocTemplate* pTplSer_;
    MyCMultiDocTemplate* pTplGph_;
    MyCMultiDocTemplate* pTplPrg_;
    MyCMultiDocTemplate* pTplOld_;
};

// The templates of the running program; asserts that they exist.
TheAppIMFC& TheTemplates();
void SetTheTemplates(TheAppIMFC* templates);

// The application's shown name from the dictionary, and the templates' texts.
void SetApplicationName();
void RelabelApplication();
// Relabels the main frame, when there is one (after a document closed).
void RelabelMainFrame();
// The Open and Save As filters: the options files, then the older files, then all files.
std::wstring DocumentFileFilter();

// Where the file dialogs open when the caller names no folder: the open
// document's folder, else the folder of the most recent document; empty
// (the working folder) when there is neither.
std::wstring FileDialogFolder();

// New and Open of the application: the options template for a new document,
// the template of the name's format for a file. Null when refused or failed.
wxDocument* NewDocument();
wxDocument* OpenDocumentFile(const std::wstring& path);

// A further view of the document in a frame of its own, through the template.
wxView* OpenView(wxDocTemplate* docTemplate, DviDoc& document);
// The template that makes views of this one's kind.
wxDocTemplate* TemplateOfView(const wxView& view);

}  // namespace Dravenco

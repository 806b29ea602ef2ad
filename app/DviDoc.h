#pragma once
// The plant document of the document/view framework: a thin shell around its
// content. It decides when the content is built and dropped, routes file
// operations to the two formats, keeps to one document at a time, asks for
// the password before closing a polling plant and logs the lifecycle.
#include <cstdint>
#include <functional>

#include <wx/docview.h>

#include "document/DocShell.h"
#include "document/DviDocF.h"
#include "core/ImmPtr.h"

namespace Dravenco {

class DviDocIStd;

class DviDoc : public wxDocument, public DocShell {
public:
    // Binds the document's commands and the states of their items.
    DviDoc();
    ~DviDoc() override;

    std::wstring PathName() const override;
    wxString GetUserReadableName() const override;

    // A document opened from a file gets its first view only once the file
    // is read: a failed open leaves no empty frame behind its message.
    bool OnCreate(const wxString& path, long flags) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    bool OnCloseDocument() override;
    bool OnSaveModified() override;
    bool Save() override;
    bool SaveAs() override;

    // Drops any content, then builds fresh content (which starts the threads).
    void CreateDocF();
    ImmScoped<DviDocF>& GetDocF() { return content_; }
    bool HasContent() const { return content_.Get() != nullptr; }
    // Content that views may show: false while it is being dropped.
    bool ShowsContent() const { return HasContent() && !dropping_; }
    DviDocIStd& IStd();

    // The open document whose number scripts were given; null for any other.
    static DviDoc* FromPtr(uint64_t value);
    // The default action of the document-opening hook; nonzero on success.
    static int OnOpenDocumentDo(DviDoc& document, const std::wstring& path);

private:
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    bool AnotherDocumentIsOpen() const;
    // The views let go of the content (their windows read it) before it goes.
    void DropContent();

    ImmScoped<DviDocF> content_;
    bool dropping_ = false;
    unsigned untitled_ = 0;  // the number of a new document, 0 for one opened from a file

    wxDECLARE_DYNAMIC_CLASS(DviDoc);
};

// Asked before a polling plant closes: the user's password unless logged in.
using ClosePermission = std::function<bool(const DviDocIStd&)>;
ClosePermission& InstalledClosePermission();

// The document of a view, checked with the program's assertion.
DviDoc* GetDoc(const wxView* view);

}  // namespace Dravenco

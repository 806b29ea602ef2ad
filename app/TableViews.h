#pragma once
// The views of the options, status and serial-log templates: each puts its
// text table in a child frame. The table reads the document's content, which
// the document builds after its views and rebuilds on a new file, so the
// table comes and goes with the content (see DviDoc::DropContent).
#include <wx/docview.h>

#include "views/TextTableView.h"

namespace Dravenco {

class ChildFrm;
class DviDoc;

class TableDocView : public wxView {
public:
    TableDocView();

    bool OnCreate(wxDocument* document, long flags) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnDraw(wxDC*) override {}
    // The table sets the frame's caption itself.
    void OnChangeFilename() override {}
    // Closing one view's frame closes the document only with its last view.
    bool OnClose(bool deleteWindow) override;

    // Null while the document has no content.
    TextTableView* Table() const { return table_; }

protected:
    virtual TextTableView* MakeTable(wxWindow* parent, TableDocument document, DviDoc& owner) = 0;
    // The options view has a font and colour of its own; the others share the status ones.
    virtual bool OptionsLooks() const { return false; }

private:
    void DropTable();

    ChildFrm* frame_ = nullptr;
    TextTableView* table_ = nullptr;
};

class OptDocView : public TableDocView {
protected:
    bool OptionsLooks() const override { return true; }
    TextTableView* MakeTable(wxWindow* parent, TableDocument document, DviDoc& owner) override;
    wxDECLARE_DYNAMIC_CLASS(OptDocView);
};

class StsDocView : public TableDocView {
protected:
    TextTableView* MakeTable(wxWindow* parent, TableDocument document, DviDoc& owner) override;
    wxDECLARE_DYNAMIC_CLASS(StsDocView);
};

class SerDocView : public TableDocView {
protected:
    TextTableView* MakeTable(wxWindow* parent, TableDocument document, DviDoc& owner) override;
    wxDECLARE_DYNAMIC_CLASS(SerDocView);
};

}  // namespace Dravenco

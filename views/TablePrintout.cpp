/*
 * Prints a text table, previews it or writes it to a PostScript file, leaving the drawing of the
 * pages to the view. TablePrintout takes the page count from the view while the printing is
 * prepared, and its later answers about pages rest on that number. Printer and file output share
 * PrintPostScript, which leaves the page range open. The preview and the printer dialog start from
 * the settings that ProgramPrintData keeps for the whole program.
 */
#include "views/TablePrintout.h"

#include <limits>

#include <wx/generic/prntdlgg.h>
#include <wx/generic/printps.h>
#include <wx/prntbase.h>

#include "views/TextTableView.h"

namespace Dravenco {

TablePrintout::TablePrintout(TextTableView& view) : wxPrintout(view.PrintTitle()), view_(view) {}

// wxWidgets calls this before it asks for pages, when the device context is already set, so the
// count fits that device. A count of 0 makes HasPage refuse even page 1.
void TablePrintout::OnPreparePrinting() { maxPage_ = view_.PageCount(*GetDC()); }

bool TablePrintout::HasPage(int page) { return page >= 1 && static_cast<unsigned>(page) <= maxPage_; }

void TablePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = static_cast<int>(maxPage_);
}

bool TablePrintout::OnPrintPage(int page) {
    view_.PrintPage(*GetDC(), page, maxPage_);
    return true;
}

namespace {

// Every page number: the printer prints the range it was given, not the
// printout's pages, which are counted only once the printing has its page
// size; HasPage ends the job.
wxPrintDialogData EveryPage(const wxPrintData& data) {
    wxPrintDialogData dialogData(data);
    dialogData.SetMinPage(1);
    dialogData.SetMaxPage(std::numeric_limits<short>::max());
    dialogData.SetFromPage(1);
    dialogData.SetToPage(std::numeric_limits<short>::max());
    dialogData.SetAllPages(true);
    return dialogData;
}

bool PrintPostScript(TextTableView& view, wxWindow* parent, const wxPrintData& data, bool askFirst) {
    wxPrintDialogData dialogData = EveryPage(data);
    if (askFirst) {
        wxGenericPrintDialog dialog(parent, &dialogData);
        if (dialog.ShowModal() != wxID_OK) return false;
        wxPrintDialogData& chosen = dialog.GetPrintDialogData();
        // Kept for later prints and previews; a cancelled dialog has returned before this and
        // changes nothing.
        ProgramPrintData() = chosen.GetPrintData();
        // Built anew from the chosen settings, which drops the dialog's page limits; the number of
        // copies and a chosen page range must therefore be carried over by hand.
        dialogData = EveryPage(chosen.GetPrintData());
        dialogData.SetNoCopies(chosen.GetNoCopies());
        if (!chosen.GetAllPages()) {
            dialogData.SetAllPages(false);
            dialogData.SetFromPage(chosen.GetFromPage());
            dialogData.SetToPage(chosen.GetToPage());
        }
    }
    wxPostScriptPrinter printer(&dialogData);
    TablePrintout printout(view);
    // Without a parent: no progress window, which a table does not need.
    return printer.Print(nullptr, &printout, false);
}

}  // namespace

wxPrintData& ProgramPrintData() {
    // Set to A4 at the first call. Callers receive a reference, so an assignment through it lasts
    // until the program ends.
    static wxPrintData data = [] {
        wxPrintData initial;
        initial.SetPaperId(wxPAPER_A4);
        return initial;
    }();
    return data;
}

bool PrintOnPrinter(TextTableView& view, wxWindow* parent, bool askFirst) {
    return PrintPostScript(view, parent, ProgramPrintData(), askFirst);
}

void ShowPrintPreview(TextTableView& view, wxWindow* parent) {
    wxPrintDialogData dialogData(ProgramPrintData());
    // One printout is for the display and one for printing from the preview. The preview owns
    // both, so deleting it below frees them too.
    auto* preview = new wxPrintPreview(new TablePrintout(view), new TablePrintout(view), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        return;
    }
    // The frame takes over the preview. The printouts refer to the view, so the view has to live
    // as long as they are in use.
    auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(parent), view.PrintTitle());
    frame->Initialize();
    frame->Show();
}

bool PrintToPostScript(TextTableView& view, const std::wstring& path) {
    // A separate object, so that the file name and the file mode do not end up in the program's
    // printer settings.
    wxPrintData data;
    data.SetFilename(path);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetPaperId(wxPAPER_A4);
    return PrintPostScript(view, nullptr, data, false);
}

}  // namespace Dravenco

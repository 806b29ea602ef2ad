#include "views/TablePrintout.h"

#include <limits>

#include <wx/generic/prntdlgg.h>
#include <wx/generic/printps.h>

#include "views/TextTableView.h"

namespace Dravenco {

TablePrintout::TablePrintout(TextTableView& view) : wxPrintout(view.PrintTitle()), view_(view) {}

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

bool PrintOnPrinter(TextTableView& view, wxWindow* parent) {
    wxPrinter printer;
    TablePrintout printout(view);
    return printer.Print(parent, &printout, true);
}

bool PrintToPostScript(TextTableView& view, const std::wstring& path) {
    wxPrintData data;
    data.SetFilename(path);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetPaperId(wxPAPER_A4);
    wxPrintDialogData dialogData(data);
    // Without a dialog the printer prints the range it was given, not the
    // printout's pages: give it every page number; HasPage ends the job.
    dialogData.SetMinPage(1);
    dialogData.SetMaxPage(std::numeric_limits<short>::max());
    dialogData.SetFromPage(1);
    dialogData.SetToPage(std::numeric_limits<short>::max());
    wxPostScriptPrinter printer(&dialogData);
    TablePrintout printout(view);
    return printer.Print(nullptr, &printout, false);
}

}  // namespace Dravenco

#pragma once
// Printing a text table: a printout over the view's pages, sent to the
// printer the operator picks or, where there is none, to a PostScript file.
#include <string>

#include <wx/print.h>

namespace Dravenco {

class TextTableView;

class TablePrintout : public wxPrintout {
public:
    explicit TablePrintout(TextTableView& view);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    TextTableView& view_;
    unsigned maxPage_ = 0;
};

// The printer, paper and output file the operator chose last (print setup and
// print dialog), shared by every printing command of the program.
wxPrintData& ProgramPrintData();

// With the print dialog or at once with the last choice; false when cancelled
// or failed. Printing is PostScript: to the printer's command or to a file.
bool PrintOnPrinter(TextTableView& view, wxWindow* parent, bool askFirst = true);
// The print preview in a frame of its own.
void ShowPrintPreview(TextTableView& view, wxWindow* parent);
// Every page into a PostScript file, without a dialog.
bool PrintToPostScript(TextTableView& view, const std::wstring& path);

}  // namespace Dravenco

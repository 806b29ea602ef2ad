#pragma once
// Printing what a window shows: a printout over the window's pages, sent to
// the printer the operator picks or, where there is none, to a PostScript
// file; the preview shows the same pages. Every view that prints (the text
// tables, the graph, the program view) goes through here.
#include <functional>
#include <string>

#include <wx/print.h>
#include <wx/weakref.h>

#include "ui/PrinterMargins.h"

namespace Dravenco {

// What a window gives its printouts.
class PrintSource {
public:
    virtual ~PrintSource() = default;
    // The window the pages come from: once it is gone, nothing prints.
    virtual wxWindow* PrintedWindow() = 0;
    virtual std::wstring PrintTitle() const = 0;
    // The number of pages on this context; 0 when there is nothing to print.
    virtual unsigned PageCount(wxDC& dc) = 0;
    // Page 1 to `pages`; false ends the job.
    virtual bool PrintPage(wxDC& dc, unsigned page, unsigned pages) = 0;
    virtual void EndPrinting() {}

    // The paper of the page being printed or previewed, as the printout gives
    // it before each page.
    const PrintedPaper& Paper() const { return paper_; }
    void SetPaper(const PrintedPaper& paper) { paper_ = paper; }

private:
    PrintedPaper paper_;
};

class SourcePrintout : public wxPrintout {
public:
    explicit SourcePrintout(PrintSource& source);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    void OnEndPrinting() override;
    unsigned Pages() const { return pages_; }
    bool Printed() const { return printed_; }

private:
    PrintedPaper PaperOfPage();

    PrintSource& source_;
    wxWeakRef<wxWindow> window_;
    unsigned pages_ = 0;
    bool printed_ = false;
};

// The printer, paper and output file the operator chose last (print setup and
// print dialog), shared by every printing command of the program.
wxPrintData& ProgramPrintData();

// The pages the source has on paper of this print data.
unsigned PagesOnPaper(PrintSource& source, const wxPrintData& data);

// With the print dialog, which proposes the source's pages, or at once with
// the last choice; false when cancelled, failed or there was nothing to print
// (which the operator is told). Printing is PostScript: to the printer's
// command or to a file.
bool PrintOnPrinter(PrintSource& source, wxWindow* parent, bool askFirst = true);
// The print preview in a frame of its own; the operator is told when there is
// nothing to show.
void ShowPrintPreview(PrintSource& source, wxWindow* parent);
// The printing commands every printing view answers: print with the dialog,
// print at once (the toolbar's button), and the preview.
inline constexpr int kPrintCommand = 57607;
inline constexpr int kPrintDirectCommand = 57608;
inline constexpr int kPrintPreviewCommand = 57609;
// Binds the three on the handler, for the source the function gives (none
// while it has nothing to print from).
void BindPrintCommands(wxEvtHandler& handler, std::function<PrintSource*()> source);

// Every page into a PostScript file on A4, without a dialog.
bool PrintToPostScript(PrintSource& source, const std::wstring& path,
                       wxPrintOrientation orientation = wxPORTRAIT);

}  // namespace Dravenco

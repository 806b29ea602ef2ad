#include "views/WindowPrinting.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include <wx/generic/prntdlgg.h>
#include <wx/generic/printps.h>
#include <wx/prntbase.h>
#include <wx/dcps.h>
#include <wx/strconv.h>

#include "core/Dictionary.h"
#include "core/UserPrompts.h"
#include "core/Utf8WStreamBuf.h"
#include "ui/StringClass.h"
#include "ui/WxIds.h"
#include "views/PrintSpooler.h"

namespace Dravenco {

SourcePrintout::SourcePrintout(PrintSource& source)
    : wxPrintout(source.PrintTitle()), source_(source), window_(source.PrintedWindow()) {}

void SourcePrintout::OnPreparePrinting() { pages_ = window_ ? source_.PageCount(*GetDC()) : 0; }

bool SourcePrintout::HasPage(int page) { return window_ && page >= 1 && static_cast<unsigned>(page) <= pages_; }

void SourcePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = static_cast<int>(pages_);
}

// Taken from what the printer tells, never from the context drawn on: a
// preview's context is a picture of the page, with the screen's resolution
// and no margins of its own.
PrintedPaper SourcePrintout::PaperOfPage() {
    const wxRect paper = GetPaperRectPixels();
    int millimetresWide = 0, millimetresHigh = 0, dotsX = 0, dotsY = 0, pageWide = 0, pageHigh = 0;
    GetPageSizeMM(&millimetresWide, &millimetresHigh);
    GetPPIPrinter(&dotsX, &dotsY);
    GetPageSizePixels(&pageWide, &pageHigh);
    const wxSize device = GetDC()->GetSize();
    const PrinterPage page{paper.width, paper.height, -paper.x, -paper.y, millimetresWide, millimetresHigh,
                           std::max(1, dotsX), std::max(1, dotsY)};
    return {MarginsOfPage(page), wxRealPoint(double(device.x) * page.dotsPerInchX / std::max(1, pageWide),
                                             double(device.y) * page.dotsPerInchY / std::max(1, pageHigh))};
}

bool SourcePrintout::OnPrintPage(int page) {
    if (!window_) return false;
    source_.SetPaper(PaperOfPage());
    const bool printed = source_.PrintPage(*GetDC(), static_cast<unsigned>(page), pages_);
    printed_ = printed_ || printed;
    return printed;
}

void SourcePrintout::OnEndPrinting() {
    if (window_) source_.EndPrinting();
}

namespace {

// The PostScript context writes texts in the bytes of the C library's
// character set and shows them in fonts encoded as ISO Latin-1: under a UTF-8
// locale a "°" or an accented letter printed as two wrong characters, under
// the plain C locale the whole text vanished. While a job runs, the library's
// conversion is Latin-1, a character outside it printed as "?".
class Latin1ForPostScript final : public wxMBConv {
public:
    size_t ToWChar(wchar_t* out, size_t room, const char* in, size_t length) const override {
        const bool terminated = length == wxNO_LEN;
        if (terminated) length = std::strlen(in) + 1;
        if (out) {
            if (room < length) return wxCONV_FAILED;
            for (size_t i = 0; i < length; ++i) out[i] = static_cast<unsigned char>(in[i]);
        }
        return length;
    }
    size_t FromWChar(char* out, size_t room, const wchar_t* in, size_t length) const override {
        if (length == wxNO_LEN) length = std::wcslen(in) + 1;
        if (out) {
            if (room < length) return wxCONV_FAILED;
            for (size_t i = 0; i < length; ++i) out[i] = in[i] <= 0xFF ? static_cast<char>(in[i]) : '?';
        }
        return length;
    }
    wxMBConv* Clone() const override { return new Latin1ForPostScript; }
};

class PostScriptTextsInLatin1 {
public:
    PostScriptTextsInLatin1() : previous_(&wxConvLibc) { wxConvLibcPtr = &latin1_; }
    ~PostScriptTextsInLatin1() { wxConvLibcPtr = previous_; }
    PostScriptTextsInLatin1(const PostScriptTextsInLatin1&) = delete;
    PostScriptTextsInLatin1& operator=(const PostScriptTextsInLatin1&) = delete;

private:
    Latin1ForPostScript latin1_;
    wxMBConv* previous_;
};

void SayNothingToPrint() { Prompts().MessageBox(Translate(L"CTW_Nothing_to_print")); }

wxPrintDialogData PagesOf(const wxPrintData& data, unsigned pages) {
    const int last = static_cast<int>(std::min<unsigned>(pages, std::numeric_limits<short>::max()));
    wxPrintDialogData dialogData(data);
    dialogData.SetMinPage(1);
    dialogData.SetMaxPage(last);
    dialogData.SetFromPage(1);
    dialogData.SetToPage(last);
    dialogData.SetAllPages(true);
    return dialogData;
}

bool PrintPages(PrintSource& source, wxPrintDialogData& dialogData) {
    const PostScriptTextsInLatin1 latin1;
    wxPostScriptPrinter printer(&dialogData);
    SourcePrintout printout(source);
    // Without a parent: no progress window, which these short jobs do not need.
    return printer.Print(nullptr, &printout, false) && printout.Printed();
}

// An empty file only this account can read, for the pages on their way to
// the print system.
std::string SpoolFile() {
    std::error_code error;
    std::string name = (std::filesystem::temp_directory_path(error) / "x571m-print-XXXXXX.ps").string();
    if (error) return "";
    const int descriptor = ::mkstemps(name.data(), 3);
    if (descriptor < 0) return "";
    ::close(descriptor);
    return name;
}

bool PrintPostScript(PrintSource& source, wxWindow* parent, const wxPrintData& data, bool askFirst) {
    const unsigned pages = PagesOnPaper(source, data);
    if (pages == 0) {
        SayNothingToPrint();
        return false;
    }
    wxPrintDialogData dialogData = PagesOf(data, pages);
    if (askFirst) {
        wxGenericPrintDialog dialog(parent, &dialogData);
        if (dialog.ShowModal() != wxID_OK) return false;
        wxPrintDialogData& chosen = dialog.GetPrintDialogData();
        ProgramPrintData() = chosen.GetPrintData();
        // The page count of the paper chosen in the dialog.
        dialogData = PagesOf(chosen.GetPrintData(), PagesOnPaper(source, chosen.GetPrintData()));
        dialogData.SetNoCopies(chosen.GetNoCopies());
        if (!chosen.GetAllPages()) {
            dialogData.SetAllPages(false);
            dialogData.SetFromPage(chosen.GetFromPage());
            dialogData.SetToPage(chosen.GetToPage());
        }
    }
    if (dialogData.GetPrintData().GetPrintMode() == wxPRINT_MODE_FILE) return PrintPages(source, dialogData);
    // To the printer: the pages go into a file of our own, which the print
    // system's command then takes.
    const std::optional<std::string> command = PrintCommand();
    if (!command) {
        Prompts().MessageBox(Translate(L"CTW_No_print_command"), L"", BoxIcon::stop);
        return false;
    }
    const std::string spool = SpoolFile();
    if (spool.empty()) {
        Prompts().MessageBox(Translate(L"CTW_Print_command_failed", {Utf8ToWide(*command), L"no temporary file"}), L"",
                             BoxIcon::stop);
        return false;
    }
    dialogData.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    dialogData.GetPrintData().SetFilename(WStrToCString(Utf8ToWide(spool)));
    bool printed = PrintPages(source, dialogData);
    if (printed) {
        if (const std::wstring fault = SpoolPostScript(*command, spool); !fault.empty()) {
            Prompts().MessageBox(fault, L"", BoxIcon::stop);
            printed = false;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(spool, ignored);
    return printed;
}

}  // namespace

wxPrintData& ProgramPrintData() {
    static wxPrintData data = [] {
        wxPrintData initial;
        initial.SetPaperId(wxPAPER_A4);
        return initial;
    }();
    return data;
}

// Counted on the context the printer will make of the same data, before any
// page is written.
unsigned PagesOnPaper(PrintSource& source, const wxPrintData& data) {
    const PostScriptTextsInLatin1 latin1;
    wxPostScriptDC dc(data);
    return dc.IsOk() ? source.PageCount(dc) : 0;
}

// A file is written only where the operator chose it in this print (the print
// dialog's "Print to File" asks for its name); printing at once goes to the
// printer, whatever file an earlier print went to.
bool PrintOnPrinter(PrintSource& source, wxWindow* parent, bool askFirst) {
    if (askFirst) return PrintPostScript(source, parent, ProgramPrintData(), true);
    wxPrintData data(ProgramPrintData());
    data.SetPrintMode(wxPRINT_MODE_PRINTER);
    return PrintPostScript(source, parent, data, false);
}

void ShowPrintPreview(PrintSource& source, wxWindow* parent) {
    if (PagesOnPaper(source, ProgramPrintData()) == 0) return SayNothingToPrint();
    wxPrintDialogData dialogData(ProgramPrintData());
    auto* preview = new wxPrintPreview(new SourcePrintout(source), new SourcePrintout(source), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        return;
    }
    auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(parent), source.PrintTitle());
    frame->Initialize();
    frame->Show();
}

void BindPrintCommands(wxEvtHandler& handler, std::function<PrintSource*()> source) {
    handler.Bind(wxEVT_MENU, [source](wxCommandEvent& event) {
        if (PrintSource* printed = source()) PrintOnPrinter(*printed, printed->PrintedWindow(), event.GetId() == WxId(kPrintCommand));
    }, WxId(kPrintCommand), WxId(kPrintDirectCommand));
    handler.Bind(wxEVT_MENU, [source](wxCommandEvent&) {
        if (PrintSource* printed = source()) ShowPrintPreview(*printed, printed->PrintedWindow());
    }, WxId(kPrintPreviewCommand));
}

bool PrintToPostScript(PrintSource& source, const std::wstring& path, wxPrintOrientation orientation) {
    wxPrintData data;
    data.SetFilename(path);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(orientation);
    return PrintPostScript(source, nullptr, data, false);
}

}  // namespace Dravenco

// Printing and files as the operator reaches them from the File menu: a graph
// of the demo's history and an instrument window print what they show into
// PostScript (looked at as pictures through ghostscript), an empty view says
// there is nothing to print, and a plant saved under any name opens again
// with its options and status views.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/prntbase.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/DocTemplates.h"
#include "app/GraphViews.h"
#include "app/TableViews.h"
#include "core/Dictionary.h"
#include "document/DviDocIStd.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "tests/app/gui/FakePrintSystem.h"
#include "tests/app/gui/NextDialog.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ScreenPrompts.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/DemoHistory.h"
#include "tests/support/ScopedVariable.h"
#include "ui/StringClass.h"
#include "views/WindowPrinting.h"

namespace Dravenco::Testing {
namespace {

namespace fs = std::filesystem;

constexpr time_t kHistoryEnd = 1458036000;  // 2016-03-15 10:00 UTC
constexpr time_t kHistoryHours = 3;

std::string Bytes(const fs::path& file) { return ReadFile(file); }

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The first page of a PostScript file as a picture, through ghostscript, kept
// with the screenshots.
wxImage FirstPage(const fs::path& postScript, const std::string& picture) {
    const fs::path png = ScreenshotFolder() / (picture + ".png");
    fs::copy_file(postScript, ScreenshotFolder() / (picture + ".ps"), fs::copy_options::overwrite_existing);
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -dFirstPage=1 -dLastPage=1 -sDEVICE=png16m -r60 "
                                "-sOutputFile='" + png.string() + "' '" + postScript.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return wxImage(png.string(), wxBITMAP_TYPE_PNG);
}

// Pixels far from white: lines and texts.
size_t Inked(const wxImage& page) {
    size_t inked = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x)
            inked += page.GetRed(x, y) + page.GetGreen(x, y) + page.GetBlue(x, y) < 3 * 128;
    return inked;
}

// The preview's page as its canvas gets it, at the given size: the preview's
// own printout, drawing on a context of that size.
wxImage PreviewPage(wxPreviewFrame& frame, wxSize size) {
    wxPrintout& printout = *frame.GetControlBar()->GetPrintPreview()->GetPrintout();
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.OnBeginPrinting();
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    return bitmap.ConvertToImage();
}

// Two pictures of one page differ in under 3 % of their squares, where the
// two renderers place a letter's pixels apart; a page drawn at another scale
// or with other margins differs in 5 % (a form of labels) to 36 % (a graph).
constexpr double kResampled = 0.03;

// The share of 16-pixel squares whose mean brightness differs by more than a
// tenth between two pictures of the same size.

double DifferingCells(const wxImage& one, const wxImage& other) {
    constexpr int cell = 16;
    size_t cells = 0, differing = 0;
    for (int top = 0; top + cell <= one.GetHeight(); top += cell)
        for (int left = 0; left + cell <= one.GetWidth(); left += cell) {
            long sum[2] = {0, 0};
            for (int y = top; y < top + cell; ++y)
                for (int x = left; x < left + cell; ++x) {
                    sum[0] += one.GetRed(x, y) + one.GetGreen(x, y) + one.GetBlue(x, y);
                    sum[1] += other.GetRed(x, y) + other.GetGreen(x, y) + other.GetBlue(x, y);
                }
            ++cells;
            differing += std::abs(sum[0] - sum[1]) > cell * cell * 3 * 255 / 10;
        }
    return cells ? double(differing) / double(cells) : 1.0;
}

// The demo document in the program's frames, its history beside it; printing
// goes into a file of the test's folder.
class Printing : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InstalledDocFileFormats() = savedFormats_;
        plant_ = folder_.Path() / "demo-plant.dvid";
        fs::copy_file(fs::path(X571M_SOURCE_DIR) / "demo/demo-plant.dvid", plant_);
        ProgramPrintData().SetPrintMode(wxPRINT_MODE_FILE);
        ProgramPrintData().SetFilename(printed_.string());
    }
    void TearDown() override {
        ShellFixture::TearDown();
        ProgramPrintData() = savedPrintData_;
    }

    DviDocIStd& IStd() { return Document()->IStd(); }
    void Open(const fs::path& file) {
        ASSERT_NE(OpenDocumentFile(Utf8ToWide(file.string())), nullptr);
        Settle();
        RxEn(*IStd().PINO(), false);
    }
    ChildFrm* Active() const { return wxDynamicCast(frame_->GetActiveChild(), ChildFrm); }

    // Print from the File menu, OK in its dialog; the pages it proposed.
    std::pair<int, int> PrintWithTheDialog(const std::string& picture) {
        bool seen = false;
        std::pair<int, int> proposed;
        AnswerNextDialog(wxID_OK, picture, seen, [&](wxDialog& dialog) {
            const wxPrintDialogData& pages = dynamic_cast<wxGenericPrintDialog&>(dialog).GetPrintDialogData();
            proposed = {pages.GetFromPage(), pages.GetToPage()};
        });
        EXPECT_TRUE(Command(Cmd::FilePrint));
        EXPECT_TRUE(seen);
        return proposed;
    }

    fs::path plant_;
    fs::path printed_ = folder_.Path() / "printed.ps";
    wxPrintData savedPrintData_ = ProgramPrintData();
    ScopedVariable noLine_{"X571M_SERIAL_PORT", "/nonexistent/x571m-line"};
    InstrumentWindowsInstalled windows_;
};

TEST_F(Printing, AGraphOfTheDemosHistoryPrintsItsCurvesAndPreviewsItsPage) {
    WriteColdRoomHistory(folder_.Path(), kHistoryEnd - kHistoryHours * 3600, kHistoryEnd);
    Open(plant_);
    ASSERT_NE(NewGraphicNd(3, IStd(), kHistoryEnd - kHistoryHours * 3600, kHistoryEnd, false, false), nullptr);
    Settle();
    KeepScreenshot(*frame_, "graph-of-the-demo-history");
    EXPECT_EQ(PrintWithTheDialog("graph-print-dialog"), (std::pair<int, int>{1, 1}));
    const std::string postScript = Bytes(printed_);
    EXPECT_EQ(postScript.rfind("%!PS", 0), 0u);
    EXPECT_EQ(Occurrences(postScript, "%%Page:"), 1u);
    const wxImage page = FirstPage(printed_, "graph-printed-page");
    ASSERT_TRUE(page.IsOk());
    // The rows' backgrounds and the curves drawn, not an empty sheet.
    EXPECT_GT(Inked(page), size_t(page.GetWidth()));

    // The preview shows the same page, in a frame of its own.
    const size_t windows = wxTopLevelWindows.size();
    EXPECT_TRUE(Command(Cmd::FilePrintPreview));
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = wxDynamicCast(window, wxPreviewFrame)) preview = found;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(wxTopLevelWindows.size(), windows + 1);
    EXPECT_EQ(preview->GetControlBar()->GetPrintPreview()->GetMaxPage(), 1);
    KeepScreenshot(*preview, "graph-print-preview");
    // What the preview shows is the printed page: drawn at the size of the
    // printed picture, the two differ only where their pixels are resampled.
    const wxImage previewed = PreviewPage(*preview, page.GetSize());
    previewed.SaveFile((ScreenshotFolder() / "graph-previewed-page.png").string(), wxBITMAP_TYPE_PNG);
    EXPECT_LT(DifferingCells(page, previewed), kResampled);
    preview->Close(true);
    Settle();
}

TEST_F(Printing, AnInstrumentWindowPrintsItsLabelsAndValues) {
    Open(plant_);
    OpenIXFrm(IStd(), 7, 1, false);
    Settle();
    ASSERT_NE(Active(), nullptr);
    {
        const FakePrintSystem printer(folder_.Path(), printed_);
        Command(Cmd::FilePrintDirect);
    }
    const std::string postScript = Bytes(printed_);
    EXPECT_EQ(Occurrences(postScript, "%%Page:"), 1u);
    EXPECT_NE(postScript.find("Room temperature"), std::string::npos);
    const wxImage page = FirstPage(printed_, "instrument-window-printed-page");
    EXPECT_GT(Inked(page), 100u);

    // Its preview shows that page.
    EXPECT_TRUE(Command(Cmd::FilePrintPreview));
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = wxDynamicCast(window, wxPreviewFrame)) preview = found;
    ASSERT_NE(preview, nullptr);
    const wxImage previewed = PreviewPage(*preview, page.GetSize());
    previewed.SaveFile((ScreenshotFolder() / "instrument-window-previewed-page.png").string(), wxBITMAP_TYPE_PNG);
    EXPECT_LT(DifferingCells(page, previewed), kResampled);
    preview->Close(true);
    Settle();
}

TEST_F(Printing, AViewWithNothingToPrintSaysSoAndWritesNothing) {
    ASSERT_NE(NewDocument(), nullptr);
    Settle();
    for (int command : {Cmd::FilePrint, Cmd::FilePrintPreview, Cmd::FilePrintDirect}) {
        prompts_.boxes.clear();
        EXPECT_TRUE(Command(command));
        ASSERT_EQ(prompts_.boxes.size(), 1u) << command;
        EXPECT_EQ(prompts_.boxes[0].text, Translate(L"CTW_Nothing_to_print"));
    }
    EXPECT_FALSE(fs::exists(printed_));
}

// The portable format is written and read under any name but "….dvi".
TEST_F(Printing, APlantSavedUnderAnyNameOpensAgainInTheOptionsAndStatusViews) {
    Open(plant_);
    const size_t nodes = IStd().PINOC()->PIN().size();
    for (const char* name : {"plant.bak", "plant", "plant.DVI"}) {
        SCOPED_TRACE(name);
        if (!Document()) Open(plant_);
        prompts_.pickedPath = folder_.Wide(name);
        EXPECT_TRUE(Command(Cmd::FileSaveAs));
        ASSERT_TRUE(manager_->CloseDocuments(false));
        Open(folder_.Path() / name);
        ASSERT_NE(Document(), nullptr);
        std::vector<wxClassInfo*> kinds;
        for (wxView* view : Document()->GetViewsVector()) kinds.push_back(view->GetClassInfo());
        EXPECT_EQ(kinds, (std::vector<wxClassInfo*>{wxCLASSINFO(OptDocView), wxCLASSINFO(StsDocView)}));
        EXPECT_EQ(IStd().PINOC()->PIN().size(), nodes);
        ASSERT_TRUE(manager_->CloseDocuments(false));
    }
}

// The file dialogs open where the document is, not in the working folder.
TEST_F(Printing, FileDialogsOpenInTheDocumentsFolder) {
    Open(plant_);
    EXPECT_EQ(FileDialogFolder(), Utf8ToWide(folder_.Path().string()));
    ASSERT_TRUE(manager_->CloseDocuments(false));
    EXPECT_EQ(FileDialogFolder(), Utf8ToWide(folder_.Path().string()));  // the recent document's
}

// The toolbar's print goes to the printer: the file an earlier print went to
// stays as it was, as does any other the operator did not choose in this print.
TEST_F(Printing, TheToolbarsPrintNeverWritesOverTheFileOfAnEarlierPrint) {
    Open(plant_);
    OpenIXFrm(IStd(), 7, 1, false);
    Settle();
    const std::string older = "%!PS an earlier print\n";
    folder_.Write("printed.ps", older);
    const fs::path spooled = folder_.Path() / "spooled.ps";
    {
        const FakePrintSystem printer(folder_.Path(), spooled);
        EXPECT_TRUE(Command(Cmd::FilePrintDirect));
    }
    EXPECT_TRUE(Bytes(printed_) == older);
    EXPECT_EQ(Occurrences(Bytes(spooled), "%%Page:"), 1u);
    EXPECT_TRUE(fs::is_empty(folder_.Path() / "spool"));
    EXPECT_TRUE(prompts_.boxes.empty());
}

// To the printer, from the dialog or the toolbar: without a print system, or
// when its command fails, the operator is told that nothing was printed and
// why; the pages on their way leave no file behind.
TEST_F(Printing, APrintThatReachesNoPrinterSaysSoAndWhy) {
    Open(plant_);
    OpenIXFrm(IStd(), 7, 1, false);
    Settle();
    ProgramPrintData().SetPrintMode(wxPRINT_MODE_PRINTER);
    const fs::path spooled = folder_.Path() / "spooled.ps";
    struct Case {
        const char* name;
        std::optional<fs::path> command;
        int status;
        const wchar_t* said;
        std::vector<std::wstring> pieces;
    } const cases[] = {
        {"no print system", std::nullopt, 0, L"CTW_No_print_command", {}},
        {"a failing print command", spooled, 3, L"CTW_Print_command_failed",
         {Utf8ToWide((folder_.Path() / "print-system/lpr").string()), L"exit status 3"}},
    };
    for (const int language : {0, 1}) {
        SetLanguage(language);
        for (const Case& c : cases)
            for (int command : {Cmd::FilePrint, Cmd::FilePrintDirect}) {
                SCOPED_TRACE(std::string(c.name) + (command == Cmd::FilePrint ? ", with the dialog" : ", at once"));
                const ScreenPrompts screen(prompts_, "nothing-printed-" + std::to_string(language));
                prompts_.boxes.clear();
                const FakePrintSystem printer(folder_.Path(), c.command, c.status);
                bool seen = false;
                if (command == Cmd::FilePrint) AnswerNextDialog(wxID_OK, "print-dialog-to-printer", seen);
                EXPECT_TRUE(Command(command));
                ASSERT_EQ(prompts_.boxes.size(), 1u);
                EXPECT_EQ(prompts_.boxes[0].text, Translate(c.said, c.pieces));
                EXPECT_TRUE(fs::is_empty(folder_.Path() / "spool"));
            }
    }
    SetLanguage(0);
    EXPECT_FALSE(fs::exists(printed_));
}

}  // namespace
}  // namespace Dravenco::Testing

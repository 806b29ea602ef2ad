// A real frame's status bar showing a command prompt in the user's language.
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/frame.h>
#include <wx/statusbr.h>

#include "core/Dictionary.h"
#include "ui/StatusPrompts.h"
#include "tests/support/LogCapture.h"

namespace Dravenco {
namespace {

TEST(StatusBar, ShowsTheTranslatedPromptOfARecentFile) {
    Testing::LogCapture logs;
    ASSERT_TRUE(LoadDictionary(std::filesystem::path(X571M_SOURCE_DIR).wstring(), false)) << logs.Error();
    // Stays -1 when no language has the id IT, so the check below ends the test before SetLanguage
    // gets a false index.
    int italian = -1;
    const auto languages = GetLanguages();
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].first == L"IT") italian = static_cast<int>(i);
    ASSERT_GE(italian, 0);
    SetLanguage(italian);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "status");
    wxStatusBar* bar = frame->CreateStatusBar();
    frame->Show();
    StatusPromptTranslator translator;
    // Offers the bar's present text to the translator and writes back only when a replacement
    // comes, so a text without one stays as it was.
    auto paint = [&] {
        if (const auto text = translator.Replacement(bar->GetStatusText().ToStdWstring())) bar->SetStatusText(*text);
        return bar->GetStatusText().ToStdWstring();
    };

    bar->SetStatusText("Open this document");  // the third recent file's prompt
    EXPECT_EQ(paint(), TranslationOf(L"CTW_TBL_ID_FILE_MRU_FILE16", italian));
    // The bar now holds the Italian text, and painting again must leave it as it is.
    EXPECT_EQ(paint(), TranslationOf(L"CTW_TBL_ID_FILE_MRU_FILE16", italian));
    bar->SetStatusText("12 instruments");
    EXPECT_EQ(paint(), L"12 instruments");
    // A wxWidgets frame is ended with Destroy, not delete, so that events still pending for it can
    // finish.
    frame->Destroy();
}

}  // namespace
}  // namespace Dravenco

// The prompts of the string table lead to their translations in the shipped
// dictionary.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "ui/StatusPrompts.h"
#include "ui/StringTable.h"
#include "tests/support/LogCapture.h"

namespace Dravenco {
namespace {

// Loads the dictionary anew for each test and goes back to English, since a test may leave another
// language set. A failed load is a fatal failure in SetUp, so the test body does not run.
class ShippedDictionary : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadDictionary(std::filesystem::path(X571M_SOURCE_DIR).wstring(), false)) << logs_.Error();
        SetLanguage(LanguageIndex(L"EN"));
    }
    // Searches the languages by id. An unknown id marks the test as failed but still gives 0, so
    // the caller goes on with the first language.
    static int LanguageIndex(const std::wstring& id) {
        const auto languages = GetLanguages();
        for (size_t i = 0; i < languages.size(); ++i)
            if (languages[i].first == id) return static_cast<int>(i);
        ADD_FAILURE() << "no language " << WStrToStr(id);
        return 0;
    }

    // Built before SetUp runs, so it already holds what the load logs when the assertion there
    // prints it.
    Testing::LogCapture logs_;
};

// Several ids may share one text, and the map keeps one token for it, so the 50 entries count
// different texts, not ids. Each case is checked through the ready lookup and through a map built
// here.
TEST_F(ShippedDictionary, SharedPromptsLeadToTheHighestIdsToken) {
    const StatusPromptMap prompts = BuildStatusPromptMap(LoadStringTableText);
    EXPECT_EQ(prompts.size(), 50u);
    struct Case {
        const wchar_t* text;
        const wchar_t* token;
    } cases[] = {
        {L"Open this document", L"CTW_TBL_ID_FILE_MRU_FILE16"},
        {L"Arrange windows as non-overlapping tiles", L"CTW_TBL_ID_WINDOW_TILE_VERT"},
        {L"Create a new document", L"CTW_TBL_ID_FILE_NEW"},
        {L"Close print preview mode", L"CTW_TBL_AFX_IDS_PREVIEW_CLOSE"},
        {L"Switch periodic reception on or off", L"CTW_TBL_ID_EDIT_RX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LookupStatusPrompt(c.text), std::make_pair(true, TokenPos(c.token))) << c.text;
        EXPECT_EQ(prompts.at(c.text), TokenPos(c.token)) << c.text;
    }
}

// A prompt matches as a whole and by exact characters: another letter case, a trailing blank or a
// part after a line break makes it a different text, answered with false and 0.
TEST_F(ShippedDictionary, OtherTextsAreNoPrompts) {
    for (const wchar_t* text : {L"", L"Ready", L"open this document", L"Open this document ",
                                L"Create a new document\nFile new", L"Create a new document\nNew"})
        EXPECT_EQ(LookupStatusPrompt(text), std::make_pair(false, 0)) << text;
}

TEST_F(ShippedDictionary, EveryIdHasItsEntryAndAMissingOneIsNamed) {
    std::set<int> ids;
    for (const StatusPromptId& entry : kStatusPromptIds) {
        EXPECT_TRUE(LoadStringTableText(entry.id).has_value()) << entry.id;
        EXPECT_TRUE(IsTokenKnown(entry.token));
        ids.insert(entry.id);
    }
    // The set drops duplicates, so equal sizes prove that no id is listed twice.
    EXPECT_EQ(ids.size(), kStatusPromptIds.size());

    // The map builder takes its reader as a parameter, which lets one entry go missing while the
    // others still come from the real table.
    auto withoutClose = [](int id) -> std::optional<std::wstring> {
        if (id == 61190) return std::nullopt;
        return LoadStringTableText(id);
    };
    try {
        BuildStatusPromptMap(withoutClose);
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "a missing entry went unnoticed";
    } catch (const StringTableMissing& missing) {
        EXPECT_EQ(missing.id, 61190);
        EXPECT_NE(std::string(missing.what()).find("61190"), std::string::npos);
    }
}

TEST_F(ShippedDictionary, TranslatorShowsTheCurrentLanguageAtTheNextPrompt) {
    StatusPromptTranslator translator;
    const std::wstring openEn = TranslationOf(L"CTW_TBL_ID_FILE_MRU_FILE16", LanguageIndex(L"EN"));
    const std::wstring openIt = TranslationOf(L"CTW_TBL_ID_FILE_MRU_FILE16", LanguageIndex(L"IT"));
    const std::wstring newIt = TranslationOf(L"CTW_TBL_ID_FILE_NEW", LanguageIndex(L"IT"));
    // With equal translations the last check of this test could not tell the two languages apart.
    ASSERT_NE(openEn, openIt);

    EXPECT_EQ(translator.Replacement(L""), std::nullopt);
    EXPECT_EQ(translator.Replacement(L"Open this document"), openEn);
    EXPECT_EQ(translator.Replacement(openEn), std::nullopt);  // its own text is left alone

    SetLanguage(LanguageIndex(L"IT"));
    EXPECT_EQ(translator.Replacement(openEn), std::nullopt);  // stays until the bar gets a new text
    EXPECT_EQ(translator.Replacement(L"Create a new document"), newIt);
    EXPECT_EQ(translator.Replacement(L"Ready"), std::nullopt);  // a view's own text
    EXPECT_EQ(translator.Replacement(L"Ready"), std::nullopt);
    // The same prompt as at the start, now in Italian: the language is looked up when a prompt
    // arrives, not when the translator is built.
    EXPECT_EQ(translator.Replacement(L"Open this document"), openIt);
}

}  // namespace
}  // namespace Dravenco

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/AppState.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"
#include "core/tools/ShippedTables.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Dravenco::Testing::TempFolder;

namespace {

const std::filesystem::path kShippedXml = std::filesystem::path(X571M_SOURCE_DIR) / "XML";

// Every token of the program once, each in the shipped list of tokens once.
TEST(Tokens, RegistryHoldsEachTokenOnceAndTheShippedListEachOfThem) {
    const std::string list = TempFolder::Read(kShippedXml / "tblToTranslate.xml");
    const std::regex entry("<tokId>(CTW_\\w+)</tokId>");
    std::multiset<std::wstring> shipped;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        shipped.insert(Utf8ToWide((*it)[1].str()));
    for (const auto& token : RegisteredTokens()) EXPECT_EQ(shipped.count(token), 1u) << token;
    EXPECT_EQ(RepeatedTokenList(), L"");
    for (const auto& token : RegisteredTokens()) EXPECT_TRUE(token.starts_with(L"CTW_")) << token;
    EXPECT_EQ(CTW_ID_APP_EXIT, L"CTW_ID_APP_EXIT");
    EXPECT_EQ(RegisteredTokens().count(CTW_Gr_Humidity), 1u);
}

TEST(ShippedTables, MadeFilesAreUpToDate) {
    for (const auto& table : MadeTables(kShippedXml))
        EXPECT_EQ(TempFolder::Read(kShippedXml / table.name), table.bytes)
            << table.name << " is out of date: run `cmake --build <tree> --target ship_tables`";
}

TEST(ShippedTables, LoadCompleteWithStandardTablesAndEveryTextGiven) {
    TempFolder logs;
    ASSERT_TRUE(LoadDictionary(std::filesystem::path(X571M_SOURCE_DIR).wstring(), false)) << logs.ErrorLog();
    EXPECT_TRUE(DictionaryComplete());
    EXPECT_FALSE(IsCustomXmlRes());
    const auto languages = GetLanguages();
    ASSERT_GE(languages.size(), 2u);
    const auto tokens = ShippedTokenList(kShippedXml);
    for (size_t language = 0; language < languages.size(); ++language)
        for (const auto& token : tokens) {
            const std::wstring& text = TranslationOf(token, static_cast<int>(language));
            EXPECT_FALSE(text.empty() || text == L"_") << languages[language].first << " lacks " << token;
        }
    SetLanguage(1);
    EXPECT_NE(Translate(CTW_Cancel), TranslationOf(CTW_Cancel, 0));
}

// A copy of the shipped tables without one token, in the list and in every
// language table alike, still loads but is no longer complete.
TEST(ShippedTables, CopyLackingOneTokenFailsTheCompletenessCheck) {
    TempFolder copy;
    std::filesystem::copy(kShippedXml, copy.Path() / "XML");
    const std::regex listed("  <tokId>CTW_Gr_Humidity</tokId>\n");
    const std::regex translated("  <trTok><tokRef>CTW_Gr_Humidity</tokRef>.*</trTok>\n");
    for (const auto& entry : std::filesystem::directory_iterator(copy.Path() / "XML")) {
        const std::string name = entry.path().filename();
        const std::string bytes = TempFolder::Read(entry.path());
        if (name == "tblToTranslate.xml") copy.Write("XML/" + name, std::regex_replace(bytes, listed, ""));
        if (name.ends_with(".xml") && name.find("TrTo_") != std::string::npos)
            copy.Write("XML/" + name, std::regex_replace(bytes, translated, ""));
    }
    ASSERT_TRUE(LoadDictionary(copy.Wide(), false)) << copy.ErrorLog();
    EXPECT_FALSE(IsTokenKnown(CTW_Gr_Humidity));
    EXPECT_FALSE(DictionaryComplete());
}

}  // namespace

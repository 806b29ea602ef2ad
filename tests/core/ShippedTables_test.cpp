/*
 * Checks the dictionary tables in the source tree against the tokens compiled into the program,
 * and how LoadDictionary takes complete sets, sets without the program's own tokens and sets
 * lacking another one. The first two tests only compare files. The others load a folder into the
 * dictionary, which the whole process shares, and then ask it by token and language index, where 0
 * is English and 1 Italian; so each of them has to load its own tables before it asks.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/AppState.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"
#include "core/tools/ShippedTables.h"
#include "tests/support/SiteTables.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Dravenco::Testing::TempFolder;

namespace {

const std::filesystem::path kShippedXml = std::filesystem::path(X571M_SOURCE_DIR) / "XML";

// Every token of the program once, each in the shipped list of tokens once.
TEST(Tokens, RegistryHoldsEachTokenOnceAndTheShippedListEachOfThem) {
    const std::string list = TempFolder::Read(kShippedXml / "tblToTranslate.xml");
    const std::regex entry("<tokId>(CTW_\\w+)</tokId>");
    // A multiset keeps doubled entries, so a count of 1 below rules out both a missing token and
    // one listed twice. The list may hold more tokens than the registry.
    std::multiset<std::wstring> shipped;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        shipped.insert(Utf8ToWide((*it)[1].str()));
    for (const auto& token : RegisteredTokens()) EXPECT_EQ(shipped.count(token), 1u) << token;
    EXPECT_EQ(RepeatedTokenList(), L"");
    for (const auto& token : RegisteredTokens()) EXPECT_TRUE(token.starts_with(L"CTW_")) << token;
    // A token's value is its own identifier, the same text that the tables store as its id.
    EXPECT_EQ(CTW_ID_APP_EXIT, L"CTW_ID_APP_EXIT");
    EXPECT_EQ(RegisteredTokens().count(CTW_Gr_Humidity), 1u);
}

TEST(ShippedTables, MadeFilesAreUpToDate) {
    // The tables are made again in memory and compared byte for byte, so a made file edited by
    // hand fails here as well as one left behind by a change to its source.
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
            // A lone underscore counts as a text not given, just like an empty one.
            const std::wstring& text = TranslationOf(token, static_cast<int>(language));
            EXPECT_FALSE(text.empty() || text == L"_") << languages[language].first << " lacks " << token;
        }
    // Translate follows the language set here, while TranslationOf is told its language. A text
    // that differs from the English one shows that the switch took effect.
    SetLanguage(1);
    EXPECT_NE(Translate(CTW_Cancel), TranslationOf(CTW_Cancel, 0));
    // The program's own texts, shipped and built in, are the same.
    for (const auto& [token, texts] : OwnTokens()) {
        EXPECT_EQ(TranslationOf(token, 0), texts.english) << token;
        EXPECT_EQ(TranslationOf(token, 1), texts.italian) << token;
    }
    // The notice about tokens that take their built-in texts contains this word, so its absence
    // shows that the shipped tables needed none of them.
    EXPECT_EQ(logs.ActivityLog().find(L"lack"), std::wstring::npos) << logs.ActivityLog();
}

// A site's tables hold the tokens every dictionary holds and none of the
// program's own later ones: they load, complete, and those take their
// built-in texts, Italian in Italian and English in any other language.
TEST(ShippedTables, ASiteDictionaryLackingTheProgramsOwnTokensLoadsWithTheirBuiltInTexts) {
    TempFolder site;
    Testing::WriteSiteTables(site.Path());
    // A third language is entered just before the closing tag, which gives it index 2. Its table
    // is a copy of the English one, so it lacks the program's own tokens too.
    site.Write("XML/tblLng.xml", std::regex_replace(TempFolder::Read(site.Path() / "XML/tblLng.xml"),
                                                    std::regex("</tblLng>"),
                                                    "  <lng><lngId>DE</lngId><lngLoc>Deutsch</lngLoc></lng>\n</tblLng>"));
    std::filesystem::copy(site.Path() / "XML/tblTrTo_EN.xml", site.Path() / "XML/tblTrTo_DE.xml");
    site.Write("XML/chkTrTo_DE.xml.md5", "");
    ASSERT_TRUE(LoadDictionary(site.Wide(), false)) << site.ErrorLog();
    EXPECT_TRUE(DictionaryComplete());
    ASSERT_EQ(GetLanguages().size(), 3u);
    // Spelled out here because the loop below takes its expected texts from OwnTokens itself and
    // would not notice a wrong one there.
    EXPECT_EQ(TranslationOf(CTW_Line_Busy, 1),
              L"La linea seriale è occupata da un trasferimento non ancora concluso: non è stato cambiato nulla. "
              L"Riprovare tra qualche istante.");
    EXPECT_EQ(TranslationOf(CTW_Doc_damaged, 2), L"The file is damaged or is not a document of this program (%1).");
    for (const auto& [token, texts] : OwnTokens()) {
        EXPECT_EQ(TranslationOf(token, 0), texts.english) << token;
        EXPECT_EQ(TranslationOf(token, 1), texts.italian) << token;
        EXPECT_EQ(TranslationOf(token, 2), texts.english) << token;
    }
    EXPECT_EQ(TranslationOf(CTW_Cancel, 1), L"Annulla");
    const std::wstring activity = site.ActivityLog();
    const std::wstring line = L"Dictionary: the tables lack the program's own tokens ";
    ASSERT_NE(activity.find(line), std::wstring::npos) << activity;
    // The first and the last find meet at the same place, so one notice covers all the tokens and
    // languages instead of one line for each. It goes to the activity log; the error log stays
    // empty.
    EXPECT_EQ(activity.find(line), activity.rfind(line));
    EXPECT_NE(activity.find(L"CTW_Line_Busy, "), std::wstring::npos);
    EXPECT_EQ(site.ErrorLog(), L"");
}

// A copy of the shipped tables without one token, in the list and in every
// language table alike, still loads but is no longer complete.
TEST(ShippedTables, CopyLackingOneTokenFailsTheCompletenessCheck) {
    TempFolder copy;
    std::filesystem::copy(kShippedXml, copy.Path() / "XML");
    const std::regex listed("  <tokId>CTW_Gr_Humidity</tokId>\n");
    // Both patterns rely on the layout of the tables, one entry to a line with two blanks before
    // it. The dot does not match a line end, so only this token's line goes. If the layout
    // changed, nothing would be removed and the checks at the end would fail.
    const std::regex translated("  <trTok><tokRef>CTW_Gr_Humidity</tokRef>.*</trTok>\n");
    for (const auto& entry : std::filesystem::directory_iterator(copy.Path() / "XML")) {
        const std::string name = entry.path().filename();
        const std::string bytes = TempFolder::Read(entry.path());
        if (name == "tblToTranslate.xml") copy.Write("XML/" + name, std::regex_replace(bytes, listed, ""));
        if (name.ends_with(".xml") && name.find("TrTo_") != std::string::npos)
            copy.Write("XML/" + name, std::regex_replace(bytes, translated, ""));
    }
    ASSERT_TRUE(LoadDictionary(copy.Wide(), false)) << copy.ErrorLog();
    // No built-in text steps in for this token, as happens for the program's own ones, so it is
    // unknown and the set incomplete.
    EXPECT_FALSE(IsTokenKnown(CTW_Gr_Humidity));
    EXPECT_FALSE(DictionaryComplete());
}

}  // namespace

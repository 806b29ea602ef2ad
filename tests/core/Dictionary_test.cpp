/*
 * Writes small XML tables into a temporary folder, runs LoadDictionary on them and checks the
 * lookups, errors and log that follow. The fixture's writers build the language list, the token
 * list and the translation tables with their manifests, and Load then reads them all. The queries,
 * such as Translate and TranslationOf, take no dictionary object and so work on state shared by
 * the whole process, which means a test writes its files first, loads next and asks last. Bad
 * input shows in different ways: Load returns false for missing or malformed files, while a wrong
 * row count or an unlisted token in a table throws. The last test needs no files and exercises a
 * TokenRegistry on its own.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/AppState.h"
#include "core/Dictionary.h"
#include "core/Manifest.h"
#include "core/Tokens.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Dravenco::Testing::TempFolder;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;  // tokRef, tokTr

// A small dictionary in folder/XML: the languages, the token list and one
// standard translation table per language, with manifests that keep the
// standard tables chosen.
class SmallDictionary : public ::testing::Test {
protected:
    // Each pair is an id and the language's own name. The order matters, since a language is later
    // addressed by its place in this list, the first being 0.
    void WriteLanguages(const std::vector<std::pair<std::string, std::string>>& languages) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tblLng>\n";
        for (const auto& [id, local] : languages)
            xml += "  <lng><lngId>" + id + "</lngId><lngLoc>" + local + "</lngLoc></lng>\n";
        folder_.Write("XML/tblLng.xml", xml + "</tblLng>\n");
    }
    // The order given here fixes the token positions: the first token is at 0.
    void WriteTokens(const std::vector<std::string>& tokens) {
        std::string xml = "<?xml version=\"1.0\"?>\n<tblToTranslate>\n";
        for (const auto& token : tokens) xml += "  <tokId>" + token + "</tokId>\n";
        folder_.Write("XML/tblToTranslate.xml", xml + "</tblToTranslate>\n");
    }
    // Takes the full file name, so the same helper writes a standard "tbl" table, a custom "chk"
    // table or a body that is not valid XML. The body goes in unescaped.
    void WriteTable(const std::string& file, const std::string& body) {
        folder_.Write("XML/" + file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tblTrTo>\n" + body + "</tblTrTo>\n");
    }
    // Writes the standard table and an empty manifest beside it. An empty manifest holds, because
    // it lists no file that could fail, so the loader settles on the "tbl" file. Calling this
    // again for the same id replaces the table, which is how tests spoil one language after
    // WriteStandardSet.
    void WriteLanguage(const std::string& id, const Rows& rows) {
        std::string body;
        for (const auto& [token, text] : rows)
            body += "  <trTok><tokRef>" + token + "</tokRef><tokTr>" + text + "</tokTr></trTok>\n";
        WriteTable("tblTrTo_" + id + ".xml", body);
        folder_.Write("XML/chkTrTo_" + id + ".xml.md5", "");  // no line: the standard table is read
    }
    // Two languages, three tokens.
    void WriteStandardSet() {
        WriteLanguages({{"EN", "English"}, {"IT", "Italiano"}});
        WriteTokens({"CTW_OK", "CTW_Cancel", "CTW_Page"});
        WriteLanguage("EN", {{"CTW_OK", "OK"}, {"CTW_Cancel", "Cancel"}, {"CTW_Page", "Page"}});
        // The rows stand in another order than the token list, so a loader that matched texts to
        // tokens by row number would give "Pagina" for CTW_OK.
        WriteLanguage("IT", {{"CTW_Page", "Pagina"}, {"CTW_OK", "OK"}, {"CTW_Cancel", "Annulla"}});
    }
    // Returns what LoadDictionary returns and lets its exceptions through, so a test can expect
    // either a false result or a throw.
    bool Load(bool verbose = false) { return LoadDictionary(folder_.Wide(), verbose); }

    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // found through the folder_ of the next.
    TempFolder folder_;
};

TEST_F(SmallDictionary, TranslatesInTheCurrentLanguage) {
    WriteStandardSet();
    ASSERT_TRUE(Load()) << folder_.ErrorLog();
    EXPECT_EQ(GetLanguages(), (std::vector<Language>{{L"EN", L"English"}, {L"IT", L"Italiano"}}));
    EXPECT_EQ(GetLanguage(), 0);
    EXPECT_EQ(Translate(L"CTW_Cancel"), L"Cancel");
    // Positions count from 0 in token list order: CTW_OK is 0, CTW_Cancel 1 and CTW_Page 2.
    EXPECT_EQ(TokenPos(L"CTW_Page"), 2);
    EXPECT_EQ(FindTokenPos(L"CTW_Page"), std::make_pair(true, 2));
    // The 0 that comes with false is also the position of CTW_OK, so a caller has to look at the
    // flag before using the number.
    EXPECT_EQ(FindTokenPos(L"CTW_Nothing"), std::make_pair(false, 0));
    EXPECT_EQ(TranslationOf(L"CTW_Cancel", 1), L"Annulla");

    SetLanguage(1);
    EXPECT_EQ(GetLanguage(), 1);
    EXPECT_EQ(Translate(L"CTW_Cancel"), L"Annulla");
    EXPECT_EQ(TranslateAt(TokenPos(L"CTW_Page")), L"Pagina");
    // With two languages the valid numbers are 0 and 1, so 2 is the first one outside. Language 1
    // is chosen anew in each round, as otherwise a SetLanguage that ignored bad numbers would pass
    // too: the test wants a fall back to 0, not the former choice kept.
    for (int outside : {2, -1, 1000}) {
        SetLanguage(1);
        SetLanguage(outside);
        EXPECT_EQ(GetLanguage(), 0) << outside;
    }
    EXPECT_FALSE(IsCustomXmlRes());
}

TEST_F(SmallDictionary, UnknownTokensAndPositions) {
    WriteStandardSet();
    ASSERT_TRUE(Load());
    // Looking up a text that is not in the list throws, whichever function is used; IsTokenKnown
    // is the way to ask without an exception.
    EXPECT_THROW(Translate(L"CTW_Not_In_The_List"), DictBadPos);
    EXPECT_THROW(TokenPos(L"CTW_Not_In_The_List"), DictBadPos);
    EXPECT_THROW(TranslationOf(L"CTW_Not_In_The_List", 0), DictBadPos);
    EXPECT_FALSE(IsTokenKnown(L"CTW_Not_In_The_List"));
    // The program's own tokens may take places after the three listed ones. This position is past
    // the end even if each of them does, so the test holds however many there are.
    EXPECT_THROW(TranslateAt(int(3 + OwnTokens().size())), std::out_of_range);
    // Position 0 exists, so it is the language, 2 where only 0 and 1 are loaded, that causes the
    // throw.
    EXPECT_THROW(TranslationAt(0, 2), std::out_of_range);
}

TEST_F(SmallDictionary, EmptyTranslationShowsAsUnderscore) {
    WriteStandardSet();
    // Two ways to have no text: an empty tokTr, and one that holds only a child element, since
    // "<b/>" is written as markup and not as characters. Both are shown as an underscore.
    WriteLanguage("IT", {{"CTW_Page", ""}, {"CTW_OK", "OK"}, {"CTW_Cancel", "<b/>"}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(TranslationOf(L"CTW_Page", 1), L"_");
    EXPECT_EQ(TranslationOf(L"CTW_Cancel", 1), L"_");
}

TEST_F(SmallDictionary, RepeatedRowKeepsTheLaterTextAndAnOmittedTokenStaysEmpty) {
    WriteStandardSet();
    // Three rows for three tokens, so the row count agrees although CTW_OK comes twice and
    // CTW_Page not at all. The second CTW_OK overwrites "Va bene", and CTW_Page keeps an empty
    // text, not the underscore that a row with an empty translation gets.
    WriteLanguage("IT", {{"CTW_OK", "Va bene"}, {"CTW_OK", "OK"}, {"CTW_Cancel", "Annulla"}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(TranslationOf(L"CTW_OK", 1), L"OK");
    EXPECT_EQ(TranslationOf(L"CTW_Page", 1), L"");
}

TEST_F(SmallDictionary, RowCountDifferentFromTheTokenListThrowsDictNotInit) {
    WriteStandardSet();
    // Two rows against three tokens. The mismatch leaves Load as an exception and not as a false
    // result.
    WriteLanguage("IT", {{"CTW_OK", "OK"}, {"CTW_Cancel", "Annulla"}});
    EXPECT_THROW(Load(), DictNotInit);
}

TEST_F(SmallDictionary, RowNamingNoTokenThrowsDictBadPos) {
    WriteStandardSet();
    // The count is right here, three rows for three tokens, so the loader gets as far as looking
    // up CTW_Pagina, which the list does not hold.
    WriteLanguage("IT", {{"CTW_OK", "OK"}, {"CTW_Cancel", "Annulla"}, {"CTW_Pagina", "Pagina"}});
    EXPECT_THROW(Load(), DictBadPos);
}

TEST_F(SmallDictionary, LoadStopsAtAMissingLanguageTable) {
    WriteLanguages({{"EN", "English"}, {"IT", "Italiano"}, {"DE", "Deutsch"}});
    WriteTokens({"CTW_OK"});
    WriteLanguage("EN", {{"CTW_OK", "OK"}});
    // IT, the second language, has neither table nor manifest, and DE after it has a broken table.
    // The log must name IT and must not mention DE, which shows that the languages are read in
    // list order and that the first failure ends the load.
    WriteTable("tblTrTo_DE.xml", "<broken>");
    EXPECT_FALSE(Load());
    const std::wstring log = folder_.ErrorLog();
    EXPECT_NE(log.find(L"chkTrTo_IT.xml file not found"), std::wstring::npos) << log;
    EXPECT_EQ(log.find(L"_DE.xml"), std::wstring::npos) << log;
    // A missing manifest counts as a custom choice, which is also why the log names the "chk"
    // file. The flag is set although the load failed.
    EXPECT_TRUE(IsCustomXmlRes());
}

TEST_F(SmallDictionary, MissingOrBrokenListsFailTheLoad) {
    // The files are added step by step: nothing at all, then languages without tokens, then a full
    // set. The last Load succeeds, so a failed load does not stop a later one in the same process.
    EXPECT_FALSE(Load());
    WriteLanguages({{"EN", "English"}});
    EXPECT_FALSE(Load());
    WriteTokens({"CTW_OK"});
    WriteLanguage("EN", {{"CTW_OK", "OK"}});
    EXPECT_TRUE(Load());
}

// Rows the tables never should hold are refused, not guessed at.
TEST_F(SmallDictionary, RowsLackingAFieldAreRefused) {
    // Each case spoils one field and keeps the others in order, so the refusal can be traced to
    // that field. The last case lacks tokTr altogether, which is refused, unlike an empty tokTr,
    // which loads as an underscore.
    const struct {
        const char* what;
        const char* languages;
        const char* tokens;
        const char* english;
    } cases[] = {
        {"a language without id", "<lng><lngLoc>English</lngLoc></lng>", "<tokId>CTW_OK</tokId>",
         "<trTok><tokRef>CTW_OK</tokRef><tokTr>OK</tokTr></trTok>"},
        {"a language id naming a folder", "<lng><lngId>../EN</lngId><lngLoc>English</lngLoc></lng>",
         "<tokId>CTW_OK</tokId>", "<trTok><tokRef>CTW_OK</tokRef><tokTr>OK</tokTr></trTok>"},
        {"an empty token", "<lng><lngId>EN</lngId><lngLoc>English</lngLoc></lng>", "<tokId/>",
         "<trTok><tokRef>CTW_OK</tokRef><tokTr>OK</tokTr></trTok>"},
        {"a row without translation", "<lng><lngId>EN</lngId><lngLoc>English</lngLoc></lng>",
         "<tokId>CTW_OK</tokId>", "<trTok><tokRef>CTW_OK</tokRef></trTok>"},
    };
    for (const auto& c : cases) {
        folder_.Write("XML/tblLng.xml", std::string("<l>") + c.languages + "</l>");
        folder_.Write("XML/tblToTranslate.xml", std::string("<t>") + c.tokens + "</t>");
        // The EN table and a manifest that holds are written in each round, so a round whose
        // language is EN does not fail merely for want of a file.
        WriteTable("tblTrTo_EN.xml", c.english);
        folder_.Write("XML/chkTrTo_EN.xml.md5", "");
        EXPECT_FALSE(Load()) << c.what;
    }
}

TEST_F(SmallDictionary, ManifestChoosesBetweenStandardAndCustomTable) {
    WriteStandardSet();
    WriteTable("chkTrTo_IT.xml",
               "<trTok><tokRef>CTW_OK</tokRef><tokTr>Sì</tokTr></trTok>"
               "<trTok><tokRef>CTW_Cancel</tokRef><tokTr>Annulla</tokTr></trTok>"
               "<trTok><tokRef>CTW_Page</tokRef><tokTr>Pag.</tokTr></trTok>");
    // The digest listed does not match the custom copy, so the manifest fails and the "chk" file
    // is read in place of the "tbl" one.
    folder_.Write("XML/chkTrTo_IT.xml.md5", "chkTrTo_IT.xml #MD5# 00000000000000000000000000000000\n");
    ASSERT_TRUE(Load());
    // The choice is made for each table by itself: EN still comes from its standard table while IT
    // comes from the custom one.
    EXPECT_EQ(TranslationOf(L"CTW_OK", 0), L"OK");
    EXPECT_EQ(TranslationOf(L"CTW_OK", 1), L"Sì");
    EXPECT_TRUE(IsCustomXmlRes());
}

TEST_F(SmallDictionary, VerboseLoadReportsWhatItRead) {
    WriteLanguages({{"EN", "English"}, {"IT", "Italiano"}});
    WriteTokens({"CTW_OK", "CTW_IE_man_in_room"});
    WriteLanguage("EN", {{"CTW_OK", "OK"}, {"CTW_IE_man_in_room", "Man in room"}});
    // IT lists its rows in reverse and leaves one empty. The log below therefore numbers rows by
    // their place in the table, so CTW_IE_man_in_room is row 0 here although its token position is
    // 1, and it shows the empty text as it is stored, an underscore.
    WriteLanguage("IT", {{"CTW_IE_man_in_room", "Uomo in cella"}, {"CTW_OK", ""}});
    ASSERT_TRUE(Load(true));
    // The line that names the program's own tokens these tables lack is another test's.
    EXPECT_EQ(std::regex_replace(folder_.ActivityLog(), std::wregex(L"Dictionary: the tables lack[^\n]*\n"), L""),
              L"\n    language list parsed with nr. 2 elements:\n"
              L"        0: EN ---- English\n"
              L"        1: IT ---- Italiano\n"
              L"    token list parsed with nr. 2 elements.\n"
              L"        0: CTW_OK\n"
              L"        1: CTW_IE_man_in_room\n"
              L"    single language parsed with nr. 2 elements.\n"
              L"        0 : CTW_OK\tOK\n"
              L"        1 : CTW_IE_man_in_room\tMan in room\n"
              L"    single language parsed with nr. 2 elements.\n"
              L"        0 : CTW_IE_man_in_room\tUomo in cella\n"
              L"        1 : CTW_OK\t_\n"
              L"\n    token 'CTW_IE_man_in_room' is at position 1 and is translated as:\n"
              L"        0: Man in room\n"
              L"        1: Uomo in cella\n"
              L"\n");
}

// Register hands back the text it was given. The first registration of a text is not a repetition,
// but each further one adds an entry: three registrations of the same token list it twice, quoted
// and parted by commas, while the set of registered tokens holds it once.
TEST(TokenRegistry, RepeatedRegistrationsAreListed) {
    TokenRegistry registry;
    const std::wstring token = L"CTW_Registered_In_This_Test";
    EXPECT_EQ(registry.Register(token), token);
    EXPECT_EQ(registry.Register(L"CTW_Other"), L"CTW_Other");
    EXPECT_EQ(registry.RepeatedList(), L"");
    registry.Register(token);
    EXPECT_EQ(registry.RepeatedList(), L"'" + token + L"'");
    registry.Register(token);
    EXPECT_EQ(registry.RepeatedList(), L"'" + token + L"','" + token + L"'");
    EXPECT_EQ(registry.Registered(), (std::set<std::wstring>{token, L"CTW_Other"}));
}

}  // namespace

/*
 * Checks how the command table is read from XML and looked up by abbreviation or by row index.
 * Each test makes its own folder, loads the dictionary first because command texts are dictionary
 * tokens, writes its rows and then loads the table. The loaded table and the current language are
 * reached through free functions, so they are shared state and each test loads what it needs anew.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/InstrCommand.h"
#include "core/Dictionary.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;
using Dravenco::Testing::Table;

namespace {

// The long text is the same token in every row; the short one is a parameter so that a test can
// name an unknown token.
std::string ComRow(const std::string& abbreviation, const std::string& number, const std::string& shortText = "CTW_OK") {
    return "  <command><comAbr>" + abbreviation + "</comAbr><comNr>" + number + "</comNr><comShr>" + shortText +
           "</comShr><comLng>CTW_Cancel</comLng></command>\n";
}

}  // namespace

TEST(Commands, NumbersAndTextsOfEachCommand) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    // Numbers are read from the front of the text: "12ab" gives 12, "ab" has no leading digits and
    // gives 0, and the blank before -3 is skipped.
    folder.Write("chkCommand.xml", Table(ComRow("C1", "7") + ComRow("C2", "12ab") + ComRow("C3", "ab") +
                                         ComRow("C4", " -3")));
    ASSERT_TRUE(LoadComTable(folder.Folder(), false));
    EXPECT_EQ(ComAt(L"C1")->Command(), 7);
    EXPECT_EQ(ComAt(L"C2")->Command(), 12);
    EXPECT_EQ(ComAt(L"C3")->Command(), 0);
    EXPECT_EQ(ComRowAt(3u).comNr, -3);
    EXPECT_EQ(ComPos(L"C3"), 2u);
    ASSERT_GE(GetLanguages().size(), 2u);
    // Ends with language 0, so the setting is not left at 1 for later tests.
    for (int language : {1, 0}) {
        SetLanguage(language);
        EXPECT_EQ(ComAt(0u)->ShrText(), TranslationOf(L"CTW_OK", language));
        EXPECT_EQ(ComAt(0u)->LngText(), TranslationOf(L"CTW_Cancel", language));
    }
    EXPECT_THROW(ComAt(4u), std::out_of_range);
    EXPECT_THROW(ComPos(L"c1"), ComBadRef);
}

TEST(Commands, ARepeatedAbbreviationStopsTheReadingAtItsSecondRow) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    // The third row repeats C1. The first two rows stay loaded, so C1 still gives 1 and index 2 is
    // out of range.
    folder.Write("chkCommand.xml", Table(ComRow("C1", "1") + ComRow("C2", "2") + ComRow("C1", "3")));
    EXPECT_THROW(LoadComTable(folder.Folder(), false), ComBadRef);
    EXPECT_EQ(ComAt(L"C1")->Command(), 1);
    EXPECT_THROW(ComRowAt(2u), std::out_of_range);
}

TEST(Commands, AnEmptyTableLoadsAndKnowsNoCommand) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    folder.Write("chkCommand.xml", Table(""));
    ASSERT_TRUE(LoadComTable(folder.Folder(), false));
    EXPECT_THROW(ComPos(L"C1"), ComBadRef);
    // Without the verbose flag a successful load writes nothing to the activity log.
    EXPECT_EQ(folder.ActivityLog(), L"");
}

TEST(Commands, AnUnknownTokenFailsTheReader) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    folder.Write("chkCommand.xml", Table(ComRow("C1", "1", "CTW_No_such_token")));
    EXPECT_THROW(LoadComTable(folder.Folder(), false), DictBadPos);
}

TEST(Commands, VerboseReadingShowsEveryRowAndTheSample) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    // The sample line at the end of the log is about the command with this abbreviation, so the
    // table needs such a row.
    folder.Write("chkCommand.xml", Table(ComRow("C1", "1") + ComRow("comNewRipening", "2", "CTW_Default")));
    ASSERT_TRUE(LoadComTable(folder.Folder(), true));
    EXPECT_EQ(folder.ActivityLog(), L"\nCommand list parsed with nr. 2 elements:\n"
                                    L"\tcomId=C1\tcomShr=CTW_OK\n"
                                    L"\tcomId=comNewRipening\tcomShr=CTW_Default\n"
                                    L"\tThe command comNewRipening is: id=comNewRipening - short text=" +
                                        Translate(L"CTW_Default") + L"\n");
}

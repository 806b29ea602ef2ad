/*
 * Loads the group, sub group and remark tables from a folder made for each test and checks lookup
 * by key and by position, repeated keys, refused input and the activity log. The order of loading
 * counts: the dictionary comes first because the rows name its tokens, and groups come before sub
 * groups because a sub group row refers to a group by key. The loaded tables are reached through
 * free functions rather than an object, so each test loads what it reads, and loading a table
 * again replaces its rows.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/Groups.h"
#include "core/Dictionary.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;
using Dravenco::Testing::Table;

namespace {

// The user text is CTW_OK in every row made here, so only the key, the dialog token and the
// display text tell rows apart.
std::string GroupRow(const std::string& id, const std::string& dialog, const std::string& display = "g") {
    return "  <group><groupId>" + id + "</groupId><groupDlg>" + dialog + "</groupDlg><groupUser>CTW_OK</groupUser>"
           "<groupSlDy>" + display + "</groupSlDy></group>\n";
}

}  // namespace

TEST(Groups, RowsAreKeptByPositionAndReachedByKey) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    ASSERT_TRUE(LoadGroupTable(folder.Folder(), false));
    ASSERT_TRUE(LoadGroupSubTable(folder.Folder(), false));
    ASSERT_TRUE(LoadRemTable(folder.Folder(), false));

    EXPECT_EQ(GroupPos(L"GB"), 1u);
    const GroupXML& group = GroupAt(L"GA");
    // The dialog and user fields do not hold text but a reference into the dictionary, which
    // TranslateAt resolves; the display field is plain text.
    EXPECT_EQ(TranslateAt(group.groupDlg), Translate(L"CTW_XH_Parameter"));
    EXPECT_EQ(TranslateAt(group.groupUser), Translate(L"CTW_XH_Description"));
    EXPECT_EQ(group.groupSlDy, L"A");

    const GroupSubXML& sub = GroupSubAt(L"SB1");
    // The group's key has been turned into its position in the group table, so it is compared with
    // GroupPos and not with "GB".
    EXPECT_EQ(sub.groupSubGroup, GroupPos(L"GB"));
    EXPECT_EQ(TranslateAt(sub.groupSubDlg), Translate(L"CTW_Status"));
    EXPECT_EQ(sub.groupSubSlDy, L"B1");
    EXPECT_EQ(TranslateAt(RemAt(L"R2").remUser), Translate(L"CTW_Cancel"));

    // A bad position and an unknown key fail differently: out_of_range for the first, an exception
    // type of the table's own for the second.
    EXPECT_THROW(GroupSubAt(3u), std::out_of_range);
    EXPECT_THROW(RemPos(L"RX"), RemBadRef);
    // Keys are case-sensitive: "GA" was found above, "ga" is not.
    EXPECT_THROW(GroupPos(L"ga"), GroupBadRef);
    EXPECT_THROW(GroupSubPos(L"SX"), GroupSubBadRef);
    EXPECT_EQ(RepeatedGroupList(), L"");
}

TEST(Groups, ARepeatedKeyKeepsEveryRowAndIndexesTheFirst) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    // G1 stands at positions 0 and 2. The key leads to 0, so the row "second" can be reached only
    // by its position.
    folder.Write("chkGroup.xml", Table(GroupRow("G1", "CTW_OK", "first") + GroupRow("G2", "CTW_OK") +
                                       GroupRow("G1", "CTW_Cancel", "second")));
    ASSERT_TRUE(LoadGroupTable(folder.Folder(), false));
    EXPECT_EQ(RepeatedGroupList(), L"'G1'");
    EXPECT_EQ(GroupPos(L"G1"), 0u);
    EXPECT_EQ(GroupAt(L"G1").groupSlDy, L"first");
    EXPECT_EQ(GroupAt(2u).groupSlDy, L"second");

    folder.Write("chkGroup.xml", Table(GroupRow("G1", "CTW_OK") + GroupRow("G1", "CTW_OK") + GroupRow("G1", "CTW_OK")));
    ASSERT_TRUE(LoadGroupTable(folder.Folder(), false));
    // Each repetition after the first is listed, so three rows with one key give two entries.
    EXPECT_EQ(RepeatedGroupList(), L"'G1','G1'");
}

TEST(Groups, ASubGroupOfAnUnknownGroupFailsAtItsRow) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    // With no groups loaded, the first sub group row already names an unknown one, and the load
    // throws instead of returning false.
    folder.Write("chkGroup.xml", Table(""));
    ASSERT_TRUE(LoadGroupTable(folder.Folder(), false));
    EXPECT_THROW(LoadGroupSubTable(folder.Folder(), false), GroupBadRef);
}

TEST(Groups, AnEmptyRemarkTableLoads) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    folder.Write("chkRem.xml", Table(""));
    ASSERT_TRUE(LoadRemTable(folder.Folder(), true));
    EXPECT_EQ(RepeatedRemList(), L"");
    EXPECT_THROW(RemAt(0u), std::out_of_range);
    // With no rows, the verbose log is the heading alone, without a sample line.
    EXPECT_EQ(folder.ActivityLog(), L"\nRem list parsed with nr. 0 elements:\n");
}

TEST(Groups, AnUnknownTokenOrAMissingFileFailsTheReader) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    folder.Write("chkGroup.xml", Table(GroupRow("G1", "CTW_No_such_token")));
    // A token the dictionary lacks throws, while a missing file or a null document only makes the
    // reader return false.
    EXPECT_THROW(LoadGroupTable(folder.Folder(), false), DictBadPos);
    folder.Remove("chkRem.xml");
    EXPECT_FALSE(LoadRemTable(folder.Folder(), false));
    EXPECT_FALSE(RemListLoad(nullptr, false));
}

TEST(Groups, VerboseReadingShowsEveryRowAndTheSampleRow) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    ASSERT_TRUE(LoadGroupTable(folder.Folder(), false));
    ASSERT_TRUE(LoadGroupSubTable(folder.Folder(), false));
    // Quiet loading must leave the log empty, which also means the full text compared below comes
    // from the verbose load alone.
    EXPECT_EQ(folder.ActivityLog(), L"");

    // I__ is the key the summary line looks for. It is put in the second row, so a summary that
    // simply took the first row would show CTW_OK and fail.
    folder.Write("chkGroup.xml", Table(GroupRow("G1", "CTW_OK", "one") + GroupRow("I__", "CTW_Cancel", "two")));
    ASSERT_TRUE(LoadGroupTable(folder.Folder(), true));
    const std::wstring ok = Translate(L"CTW_OK");
    const std::wstring cancel = Translate(L"CTW_Cancel");
    EXPECT_EQ(folder.ActivityLog(), L"\nGroup list parsed with nr. 2 elements:\n"
                                    L"\tgroupId=G1\tdialog=" + ok + L"\tuser=" + ok + L"\tdisplay=one\n"
                                    L"\tgroupId=I__\tdialog=" + cancel + L"\tuser=" + ok + L"\tdisplay=two\n"
                                    L"\tThe group I__ is: dialog=" + cancel + L"\n");
}

TEST(Groups, AVerboseSummaryWithoutItsSampleKeyShowsTheFirstRow) {
    CatalogueFolder folder;
    ASSERT_TRUE(LoadDictionary(folder.Folder(), false));
    // Loaded quietly, as the sub groups need it but its rows are not wanted in the log.
    ASSERT_TRUE(LoadGroupTable(folder.Folder(), false));
    ASSERT_TRUE(LoadGroupSubTable(folder.Folder(), true));
    ASSERT_TRUE(LoadRemTable(folder.Folder(), true));
    const std::wstring log = folder.ActivityLog();
    // The log also lists the rows of both tables, so each summary line is searched for instead of
    // comparing the whole text.
    EXPECT_NE(log.find(L"\tThe sub group IA_ is: dialog=" + Translate(L"CTW_XH_Default") + L"\n"), std::wstring::npos)
        << log;
    EXPECT_NE(log.find(L"\tThe rem remMinusDelay is: user=" + Translate(L"CTW_OK") + L"\n"), std::wstring::npos) << log;
}

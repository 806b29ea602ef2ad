/*
 * Checks how numbers are read from the start of a text and how the fields of a table row are
 * found. The row tests write a small table into a folder of their own, parse it, collect its rows
 * with TableRows and wrap each in a CatalogueRow together with its position. That position matters
 * only for messages here: the last test finds it again in the error log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "catalogue/CatalogueRow.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;
using Dravenco::Testing::CatalogueFolder;
using Dravenco::Testing::Table;

TEST(LeadingNumbers, ReadAsTheCLibraryReadsAWideText) {
    struct Case { const wchar_t* text; int integer; double number; };
    // Each text is read twice, and the two readers may stop at different places: "1e3" is 1 as an
    // int, which ends at the "e", but 1000 as a double. "1,5" gives 1 for both, as a comma ends
    // the number, and a text with no leading number gives 0.
    const Case cases[] = {
        {L"12", 12, 12.0},          {L"  -7", -7, -7.0},       {L"+3", 3, 3.0},
        {L"12ab", 12, 12.0},        {L"ab12", 0, 0.0},         {L"", 0, 0.0},
        {L"-", 0, 0.0},             {L"2.5", 2, 2.5},          {L"-0.125x", 0, -0.125},
        {L".5", 0, 0.5},            {L"1e3", 1, 1000.0},       {L"1e", 1, 1.0},
        {L"1.5E-2", 1, 0.015},      {L"70000", 70000, 70000.0}, {L"\t\n 40001", 40001, 40001.0},
        {L"1,5", 1, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingInt(c.text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(LeadingDouble(c.text), c.number) << c.text;
    }
}

TEST(LeadingNumbers, AnIntBeyondItsRangeIsHeldAtTheNearestEnd) {
    EXPECT_EQ(LeadingInt(L"99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(LeadingInt(L"-99999999999999999999999"), std::numeric_limits<int>::min());
    // Unlike the int, a double out of range is not held at its largest finite value: it becomes
    // infinite, and one too small becomes 0.
    EXPECT_TRUE(std::isinf(LeadingDouble(L"1e999")));
    EXPECT_EQ(LeadingDouble(L"1e-999"), 0.0);
}

TEST(CatalogueRow, FieldsAreTheFirstElementOfTheirNameAnywhereInTheRow) {
    CatalogueFolder folder;
    // The first row has "a" and "e" at two depths each, an empty "b" and a repeated "c". The
    // second row sits inside a group, and TableRows has to find it there too.
    folder.Write("rows.xml", Table("  <row><a>first</a><inner><a>second</a><b/><f><e>deep</e></f></inner>"
                                   "<e>late</e><c>x</c><c>y</c></row>\n"
                                   "  <group><row><d>the next row's</d></row></group>\n"));
    const auto parsed = ParseXmlFile((folder.Xml() / "rows.xml").wstring());
    ASSERT_NE(parsed.Document(), nullptr);
    const auto rows = TableRows(*parsed.Document(), L"row");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(CatalogueRow(*rows[1], 1).Text(L"d"), L"the next row's");
    const CatalogueRow row(*rows[0], 0);
    EXPECT_EQ(row.Text(L"a"), L"first");
    EXPECT_TRUE(row.Has(L"b"));
    // "d" stands only in the second row, so the search must not run past the end of its own row.
    EXPECT_FALSE(row.Has(L"d"));
    // Document order: a deeper element that comes first wins over a later, shallower one.
    EXPECT_EQ(row.Text(L"e"), L"deep");
    EXPECT_EQ(row.Texts(L"c"), (std::vector<std::wstring>{L"x", L"y"}));
    EXPECT_EQ(row.Texts(L"a"), (std::vector<std::wstring>{L"first", L"second"}));
    // Require asks only that the element is there: the empty "b" passes, whereas Text refuses an
    // empty element, as the next test shows.
    EXPECT_NO_THROW(row.Require(L"b"));
}

TEST(CatalogueRow, AMissingOrEmptyRequiredFieldIsRefusedAndNamedInTheErrorLog) {
    CatalogueFolder folder;
    // Row 0 has an empty "a" and row 1 has none, which gives the two different messages looked for
    // below.
    folder.Write("rows.xml", Table("  <row><a/></row>\n  <row><b>1</b></row>\n"));
    const auto parsed = ParseXmlFile((folder.Xml() / "rows.xml").wstring());
    ASSERT_NE(parsed.Document(), nullptr);
    const auto rows = TableRows(*parsed.Document(), L"row");
    EXPECT_THROW(CatalogueRow(*rows[0], 0).Text(L"a"), std::runtime_error);
    EXPECT_THROW(CatalogueRow(*rows[1], 1).Require(L"a"), std::runtime_error);
    const std::wstring log = folder.ErrorLog();
    EXPECT_NE(log.find(L"Empty element 'a' in the 'row' row at position 0 of "), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"Missing element 'a' in the 'row' row at position 1 of "), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"rows.xml"), std::wstring::npos) << log;
}

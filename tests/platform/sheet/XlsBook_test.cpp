/*
 * Writes Excel 97-2003 workbooks with XlsBook and reads them back, mostly with ReadXlsWorkbook and
 * in places also with xlrd, so that a mistake shared by writer and reader would show. Other tests
 * load and change a saved book, use the range helpers, and check that bad files, names, positions
 * and texts are refused. Sheets are numbered from 0, rows and columns from 1. Several tests are
 * sized to cross limits of the file format, so their lengths and row counts matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sheet/SheetRefs.h"
#include "platform/sheet/XlsBook.h"
#include "platform/sheet/XlsRead.h"
#include "tests/platform/sheet/XlsReaders.h"
#include "tests/support/TempFolderTest.h"

using namespace Dravenco;
using Testing::XlrdDump;
using Testing::XlrdExtSstCheck;

namespace {

// An empty number format comes out as General in the files.
const CellFormat bold{true, L""};
const CellFormat date{false, L"YYYY-MM-DD hh:mm:ss"};

class XlsKit : public Testing::TempFolderTest {
protected:
    std::wstring Path(const std::string& name) const { return temp_.Wide(name); }
};

std::wstring TextAt(const XlsSheet& sheet, int row, int column) {
    const auto cell = sheet.cells.find({row, column});
    // The marker keeps a cell that does not exist apart from one that holds an empty text.
    return cell == sheet.cells.end() ? L"<none>" : VariantToText(cell->second.value);
}

}  // namespace

TEST_F(XlsKit, WrittenWorkbookReadsBackTheSameInBothReaders) {
    XlsBook book(L"ExportRaw");
    book.PutCell(0, 1, 1, VariantFromText(L"x571m - 4_13_23 - 2016-03-15 11:04:05"));
    book.PutCell(0, 2, 1, VariantFromText(L"7 - Cella \u00b0C \u20ac\U0001F600"));
    const wchar_t* header[] = {L"Ref", L"C time", L"ISO", L"Time", L"T1"};
    for (int c = 0; c < 5; ++c) book.PutCell(0, 3, c + 1, VariantFromText(header[c]), bold);
    book.PutCell(0, 4, 1, VariantFromInt(1));
    book.PutCell(0, 4, 2, VariantFromDouble(1458036245));
    // 42444 is the day 2016-03-15 in Excel's count, and 0.46117 of 86400 seconds is about 39845,
    // which is 11:04:05.
    book.PutCell(0, 4, 3, VariantFromDouble(42444.46117), date);
    book.PutCell(0, 4, 4, VariantFromText(L"2016-03-15 11:04:05"));
    book.PutCell(0, 4, 5, VariantFromDouble(-12.25));
    book.PutCell(0, 5, 2, true);
    const int second = book.AddSheet(L"ExportSer");
    book.PutCell(second, 300, 256, VariantFromDouble(0.1));
    book.SaveAs(Path("out.xls"));

    const auto sheets = ReadXlsWorkbook(folder_ / "out.xls");
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, L"ExportRaw");
    EXPECT_EQ(sheets[1].name, L"ExportSer");
    EXPECT_EQ(TextAt(sheets[0], 1, 1), L"x571m - 4_13_23 - 2016-03-15 11:04:05");
    EXPECT_EQ(TextAt(sheets[0], 2, 1), L"7 - Cella \u00b0C \u20ac\U0001F600");
    EXPECT_EQ(TextAt(sheets[0], 3, 4), L"Time");
    EXPECT_EQ(TextAt(sheets[0], 4, 1), L"1");
    EXPECT_EQ(TextAt(sheets[0], 4, 2), L"1458036245");
    EXPECT_EQ(TextAt(sheets[0], 4, 3), L"2016-03-15 11:04:05");  // shown as a date by its format
    EXPECT_EQ(TextAt(sheets[0], 4, 5), L"-12.25");
    EXPECT_EQ(TextAt(sheets[1], 300, 256), L"0.1");

    // One line per cell: sheet, row, column, kind, value, bold or not, and number format. Here the
    // date is still the stored number, while our reader has already turned it into text.
    EXPECT_EQ(XlrdDump(folder_ / "out.xls"),
              "ExportRaw\t1\t1\ttext\tx571m - 4_13_23 - 2016-03-15 11:04:05\t0\tGeneral\n"
              "ExportRaw\t2\t1\ttext\t7 - Cella \u00b0C \u20ac\U0001F600\t0\tGeneral\n"
              "ExportRaw\t3\t1\ttext\tRef\t1\tGeneral\n"
              "ExportRaw\t3\t2\ttext\tC time\t1\tGeneral\n"
              "ExportRaw\t3\t3\ttext\tISO\t1\tGeneral\n"
              "ExportRaw\t3\t4\ttext\tTime\t1\tGeneral\n"
              "ExportRaw\t3\t5\ttext\tT1\t1\tGeneral\n"
              "ExportRaw\t4\t1\tnumber\t1.0\t0\tGeneral\n"
              "ExportRaw\t4\t2\tnumber\t1458036245.0\t0\tGeneral\n"
              "ExportRaw\t4\t3\tdate\t42444.46117\t0\tYYYY-MM-DD hh:mm:ss\n"
              "ExportRaw\t4\t4\ttext\t2016-03-15 11:04:05\t0\tGeneral\n"
              "ExportRaw\t4\t5\tnumber\t-12.25\t0\tGeneral\n"
              "ExportRaw\t5\t2\tbool\t1.0\t0\tGeneral\n"
              "ExportSer\t300\t256\tnumber\t0.1\t0\tGeneral\n");
}

TEST_F(XlsKit, TextsBeyondOneRecordAreContinued) {
    // Enough text to cross several record boundaries, one text cut inside.
    XlsBook book(L"Texts");
    std::wstring expected;
    for (int row = 1; row <= 400; ++row) {
        // Every seventh row is long, 57 rows in all. That gives about 171000 characters, against
        // the 8224 bytes that one record of this format can hold.
        const std::wstring text = L"row " + std::to_wstring(row) + L" " + std::wstring(row % 7 == 0 ? 3000 : 20, L'\u00e9');
        book.PutCell(0, row, 1, VariantFromText(text));
        book.PutCell(0, row, 2, VariantFromText(L"same"));
    }
    book.SaveAs(Path("texts.xls"));

    const auto sheets = ReadXlsWorkbook(folder_ / "texts.xls");
    const std::string dump = XlrdDump(folder_ / "texts.xls");
    // The first row, a long one with its two neighbours in the table's order, a long one further
    // in, and the last two rows. A wrong step over a record boundary would also spoil the texts
    // after it.
    for (int row : {1, 7, 8, 203, 399, 400}) {
        const std::wstring text = L"row " + std::to_wstring(row) + L" " + std::wstring(row % 7 == 0 ? 3000 : 20, L'\u00e9');
        EXPECT_EQ(TextAt(sheets[0], row, 1), text) << row;
        EXPECT_EQ(TextAt(sheets[0], row, 2), L"same") << row;
    }
    std::string cut = "Texts\t203\t1\ttext\trow 203 ";
    for (int i = 0; i < 3000; ++i) cut += "\u00e9";
    EXPECT_NE(dump.find(cut + "\t0\tGeneral\n"), std::string::npos);
    // 400 rows of two cells make 800 lines, so xlrd has neither lost nor added a cell.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 800) << dump.substr(0, 300);
    // The index the format requires after the string table, with buckets in continued records.
    EXPECT_EQ(XlrdExtSstCheck(folder_ / "texts.xls"), "ok\n");
}

TEST_F(XlsKit, AFullSheetNeedsTheExtendedSectorTable) {
    // 65536 rows of seven numbers pass 7 MB, past what the container's header can map alone.
    XlsBook book(L"Full");
    // 65536 * 7 = 458752 numbers of 18 bytes each, record header included, make 8257536 bytes. The
    // container's header lists 109 table sectors that map 65536 bytes each, or 7143424 bytes.
    for (int row = 1; row <= XlsMaxRows; ++row)
        for (int column = 1; column <= 7; ++column) book.PutCell(0, row, column, VariantFromDouble(row * 10 + column));
    book.SaveAs(Path("full.xls"));
    EXPECT_GT(std::filesystem::file_size(folder_ / "full.xls"), 8'000'000u);

    const auto sheets = ReadXlsWorkbook(folder_ / "full.xls");
    ASSERT_EQ(sheets[0].cells.size(), size_t(XlsMaxRows) * 7);
    // The expected value follows from the position: 65536 * 10 + 7 = 655367.
    EXPECT_EQ(TextAt(sheets[0], XlsMaxRows, 7), L"655367");
    EXPECT_EQ(TextAt(sheets[0], 33000, 1), L"330001");
}

// The texts of 65535 rows of 40 columns outnumber what the reader takes in the
// table of shared texts: those beyond it go in records of their own.
TEST_F(XlsKit, AFullSheetOfDifferentTextsReadsBack) {
    // With columns up to 40, row * 100 + column differs for every cell, so no text is shared and
    // the table gets as many entries as there are cells.
    const auto text = [](int row, int column) { return L"\u00e9" + std::to_wstring(row * 100 + column); };
    {
        // The inner scope frees the book with its 2621400 cells before the reader builds its own
        // copy.
        XlsBook book(L"Texts");
        for (int row = 1; row < XlsMaxRows; ++row)
            for (int column = 1; column <= 40; ++column) book.PutCell(0, row, column, VariantFromText(text(row, column)));
        book.SaveAs(Path("texts.xls"));
    }
    const auto sheets = ReadXlsWorkbook(folder_ / "texts.xls");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cells.size(), size_t(XlsMaxRows - 1) * 40);
    // Counted row by row, (26214, 16) is text 1048536 and (26215, 17) is text 1048577, so these
    // two lie on either side of 1048576. The others are the first, the last and one well past that
    // point.
    for (const auto& [row, column] : {std::pair{1, 1}, {26214, 16}, {26215, 17}, {40000, 33}, {XlsMaxRows - 1, 40}})
        EXPECT_EQ(TextAt(sheets[0], row, column), text(row, column)) << row << " " << column;
}

// Every reader takes an empty cell for an empty text; ours refuses an empty shared text.
TEST_F(XlsKit, AnEmptyTextIsAnEmptyCellThatKeepsItsLook) {
    XlsBook book(L"S");
    book.PutCell(0, 1, 1, VariantFromText(L""));
    // The same empty text, but its bold format has to survive. The cell is therefore written as a
    // blank, which xlrd lists and our reader leaves out, while the plain one above is not written
    // at all.
    book.PutCell(0, 1, 2, VariantFromText(L""), bold);
    book.PutCell(0, 1, 3, VariantFromText(L"x"));
    book.SaveAs(Path("empty.xls"));
    const auto sheets = ReadXlsWorkbook(folder_ / "empty.xls");
    EXPECT_EQ(TextAt(sheets[0], 1, 1), L"<none>");
    EXPECT_EQ(TextAt(sheets[0], 1, 2), L"<none>");
    EXPECT_EQ(TextAt(sheets[0], 1, 3), L"x");
    EXPECT_EQ(XlrdDump(folder_ / "empty.xls"), "S\t1\t2\tblank\t\t1\tGeneral\nS\t1\t3\ttext\tx\t0\tGeneral\n");
}

TEST_F(XlsKit, ADamagedOrForeignFileIsAClearError) {
    // A real workbook supplies the bytes, so the damaged versions below start out like a true one:
    // its first 8 bytes, its 512-byte header, half of it, and a copy of full size with 16 bytes
    // overwritten.
    const std::string valid = [&] {
        XlsBook book(L"S");
        book.PutCell(0, 1, 1, VariantFromText(L"a"));
        book.SaveAs(Path("valid.xls"));
        return ReadFile(folder_ / "valid.xls");
    }();
    const struct { const char* name; std::string bytes; } cases[] = {
        {"empty.xls", ""},
        {"text.xls", "Ref;C time;ISO\n1;2;3\n"},
        {"signature-only.xls", valid.substr(0, 8)},
        {"header-only.xls", valid.substr(0, 512)},
        {"truncated.xls", valid.substr(0, valid.size() / 2)},
        {"no-workbook-stream.xls", std::string(valid).replace(1024, 16, std::string(16, 'Z'))},
    };
    for (const auto& c : cases) {
        WriteFile(c.name, c.bytes);
        // Caught by hand and not with EXPECT_THROW, because the message is checked too: it has to
        // name the file and say that it cannot be read.
        try {
            XlsBook::Load(Path(c.name));
            ADD_FAILURE() << c.name << " was read";
        } catch (const XlsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(XlsBook::Load(Path("missing.xls")), XlsError);
}

TEST_F(XlsKit, SheetNamesAndCellsOutsideTheFormatAreRefused) {
    XlsBook book(L"S");
    // The last name has 32 characters, one more than the format allows.
    for (const wchar_t* name : {L"", L"a/b", L"[x]", L"what?", L"0123456789012345678901234567890x"})
        EXPECT_THROW(book.AddSheet(name), std::invalid_argument) << name;
    // The refusal quotes the start of a long name, not the whole of it.
    try {
        book.AddSheet(std::wstring(32767, L'n'));
        ADD_FAILURE() << "a name of 32767 characters was taken";
    } catch (const std::invalid_argument& refused) {
        EXPECT_EQ(std::string(refused.what()), "Not a sheet name of the Excel 97-2003 format: \"" + std::string(40, 'n') +
                                                    "\u2026\" (32767 characters)");
    }
    EXPECT_THROW(book.PutCell(0, XlsMaxRows + 1, 1, 1.0), std::out_of_range);
    EXPECT_THROW(book.PutCell(0, 1, XlsMaxColumns + 1, 1.0), std::out_of_range);
    // Rows start at 1, so 0 is refused. The call after it names sheet 1, while the book has just
    // sheet 0.
    EXPECT_THROW(book.PutCell(0, 0, 1, 1.0), std::out_of_range);
    EXPECT_THROW(book.PutCell(1, 1, 1, 1.0), std::out_of_range);
    EXPECT_THROW(book.Save(), XlsError);  // no file yet
    // None of the refused names has left a sheet behind.
    EXPECT_EQ(book.SheetCount(), 1);
}

TEST_F(XlsKit, LoadedWorkbookKeepsItsValuesWhenSavedAgain) {
    XlsBook book(L"set");
    book.AddSheet(L"ExportRaw");
    VariantMatrix block = MakeVariantMatrix(3, 2);
    for (int i = 0; i < 3; ++i) {
        MatrixPut(block, i, 0, VariantFromText(L"p" + std::to_wstring(i)));
        MatrixPut(block, i, 1, VariantFromDouble(i + 0.5));
    }
    // The upper left corner goes to row 4, column 2, so three rows by two columns fill rows 4 to 6
    // and columns 2 to 3, the range read back below.
    book.PutValues(1, 4, 2, block);
    book.SaveAs(Path("template.xls"));

    XlsBook loaded = XlsBook::Load(Path("template.xls"));
    ASSERT_EQ(FindSheetByName(loaded, L"ExportRaw"), 1);
    // Sheet names are compared with regard to case.
    EXPECT_EQ(FindSheetByName(loaded, L"exportraw"), -1);
    loaded.PutCell(1, 1, 1, VariantFromText(L"title"));
    // Save takes no path: a loaded book goes back to the file it came from, whereas a new one must
    // first be given a name with SaveAs.
    loaded.Save();

    XlsBook again = XlsBook::Load(Path("template.xls"));
    // The sheet is chosen by its index, so the name inside the range can stay empty.
    const VariantMatrix read = again.Values(1, {true, L"", 4, 2, 6, 3});
    ASSERT_EQ(read.rows, 3);
    ASSERT_EQ(read.columns, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(VariantToText(MatrixGet(read, i, 0)), L"p" + std::to_wstring(i));
        EXPECT_EQ(VariantToText(MatrixGet(read, i, 1)), std::to_wstring(i) + L".5");
    }
    EXPECT_EQ(VariantToText(again.Values(1, {true, L"", 1, 1, 1, 1}).cells.at(0)), L"title");
}

TEST_F(XlsKit, RangeHelpersWorkOnAnyWorkbook) {
    XlsBook book(L"set");
    book.AddSheet(L"Daily data");
    // The equals sign and the quotes of a reference are not part of the sheet's name and must not
    // hinder the match. Case does count, so Set is not found below.
    EXPECT_EQ(SheetOfRange(book, ParseRefersToR1C1(L"='Daily data'!R1C1")), 1);
    EXPECT_EQ(SheetOfRange(book, ParseRefersToR1C1(L"set!R1C1")), 0);
    EXPECT_THROW(SheetOfRange(book, ParseRefersToR1C1(L"=Set!R1C1")), std::invalid_argument);

    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 4; ++column) SetCellValue(book, 1, row, column, VariantFromInt(row * 10 + column));
    ClearRange(book, 1, ParseRefersToR1C1(L"='Daily data'!R2C2:R4C3"));
    const VariantMatrix left = book.Values(1, {true, L"", 1, 1, 5, 4});
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) {
            // i and j count from 0, so rows 2 to 4 become 1 to 3 and columns 2 to 3 become 1 to 2.
            const bool cleared = i >= 1 && i <= 3 && j >= 1 && j <= 2;
            EXPECT_EQ(VariantToText(MatrixGet(left, i, j)), cleared ? L"" : std::to_wstring((i + 1) * 10 + j + 1));
        }
    // Clearing removes the cells and does not leave empty ones: 3 * 2 = 6 of the 20 are gone.
    EXPECT_EQ(book.Sheets()[1].cells.size(), 20u - 6u);
}

// Texts long enough to run through several continuation records, split at
// every kind of place (a character pair across two records included), and
// texts holding NUL characters read back whole.
TEST_F(XlsKit, TextsOfAnyLengthAndCharacterReadBackExactly) {
    // A continuation record of 8224 bytes begins a text's remainder with a flag byte, which leaves
    // room for 8223 one-byte characters or 4111 two-byte units. The lengths lie around such
    // limits: 16445 is 2 * 8223 - 1. The smileys take two units each and, with the x, make 1 + 2 *
    // 16383 = 32767, the longest text allowed. Since 4111 is odd, breaks can fall inside a pair.
    // Texts with NUL are built with their length, because the constructor would otherwise stop at
    // the NUL.
    const std::wstring texts[] = {
        std::wstring(4110, L'a'),
        std::wstring(8217, L'b'),
        std::wstring(8218, L'c'),
        std::wstring(8222, L'd'),
        std::wstring(8223, L'e'),
        std::wstring(16445, L'f') + L"\u00e9",
        std::wstring(32767, L'g'),
        std::wstring(32767, L'\u00e9'),
        L"x" + [] {
            std::wstring smileys;
            for (int i = 0; i < 16383; ++i) smileys += L'\U0001F600';
            return smileys;
        }(),
        std::wstring(L"a\0b", 3),
        std::wstring(L"\0", 1),
        std::wstring(L"\u00e9\0\U0001F600\0", 4),
    };
    XlsBook book(L"Long");
    int row = 0;
    for (const auto& text : texts) {
        ++row;
        book.PutCell(0, row, 1, VariantFromText(text));
        // The number beside each text shows that the cells after a long text are still found in
        // their places.
        book.PutCell(0, row, 2, VariantFromInt(row));
    }
    book.SaveAs(Path("long.xls"));

    const auto sheets = ReadXlsWorkbook(folder_ / "long.xls");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cells.size(), 2 * std::size(texts));
    row = 0;
    for (const auto& text : texts) {
        ++row;
        const std::wstring read = TextAt(sheets[0], row, 1);
        EXPECT_EQ(read.size(), text.size()) << "row " << row;
        // Compared as a boolean so that a failure does not print two texts of up to 32767
        // characters.
        EXPECT_TRUE(read == text) << "row " << row;
        EXPECT_EQ(TextAt(sheets[0], row, 2), std::to_wstring(row));
    }
}

TEST_F(XlsKit, ManyTextsOfTheLongestLengthReadBack) {
    // Rows 100 to 599 all have three digits, so each text has exactly 32767 characters. The
    // differing numbers keep the 500 texts from being stored as one.
    const auto text = [](int row) { return std::to_wstring(row) + std::wstring(32767 - 3, L'\u00e9'); };
    XlsBook book(L"Longest");
    for (int row = 100; row < 600; ++row) book.PutCell(0, row, 1, VariantFromText(text(row)));
    book.SaveAs(Path("longest.xls"));

    const auto sheets = ReadXlsWorkbook(folder_ / "longest.xls");
    ASSERT_EQ(sheets[0].cells.size(), 500u);
    for (int row = 100; row < 600; ++row) EXPECT_TRUE(TextAt(sheets[0], row, 1) == text(row)) << row;
}

// What no reader decodes is refused before anything is written, naming where it is.
TEST_F(XlsKit, TextsNoReaderCanDecodeAreRefusedNamingTheirCell) {
    const struct {
        std::wstring text;
        const char* error;
    } cases[] = {
        {L"ab" + std::wstring(1, wchar_t(0xD800)), "cell C2 of sheet \"S\" holds the code D800 at character 3"},
        {std::wstring(1, wchar_t(0xDFFF)) + L"\u00e9", "cell C2 of sheet \"S\" holds the code DFFF at character 1"},
        {std::wstring(1, wchar_t(0x110000)), "cell C2 of sheet \"S\" holds the code 110000 at character 1"},
        {std::wstring(32768, L'x'), "cell C2 of sheet \"S\" is longer than 32767 characters"},
        {std::wstring(16383, L'\U0001F600') + L"xy", "cell C2 of sheet \"S\" is longer than 32767 characters"},
    };
    // An existing file under the target name shows whether a refused save touches the disk.
    const auto before = WriteFile("kept.xls", "what was there");
    for (const auto& c : cases) {
        XlsBook book(L"S");
        // A good cell comes first, so the check has to go through all cells before the old file is
        // replaced.
        book.PutCell(0, 1, 1, VariantFromText(L"fine"));
        book.PutCell(0, 2, 3, VariantFromText(c.text));
        try {
            book.SaveAs(Path("kept.xls"));
            ADD_FAILURE() << c.error << ": written";
        } catch (const XlsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(before), "what was there");
    }
    XlsBook book(L"S");
    // AddSheet accepts this name with half a surrogate pair. It is refused on saving, again with
    // the old file left as it was.
    book.AddSheet(L"T" + std::wstring(1, wchar_t(0xDBFF)));
    EXPECT_THROW(book.SaveAs(Path("kept.xls")), XlsError);
    EXPECT_EQ(ReadFile(before), "what was there");
}

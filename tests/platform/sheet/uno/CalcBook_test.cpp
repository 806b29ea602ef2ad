/*
 * Drives a real office process through workbooks, names, blocks of cells and files, then checks
 * how the process itself ends. The CalcWorkbook tests share one running instance, and each adds or
 * opens workbooks of its own in it. The CalcInstance tests start their own offices, because they
 * end or kill them. Files written by Calc are read back by ReadXlsWorkbook, and files written by
 * XlsBook are opened in Calc, so both directions are covered.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/sheet/BadAutoWrap.h"
#include "platform/sheet/CalcRefs.h"
#include "platform/sheet/XlsBook.h"
#include "platform/sheet/XlsRead.h"
#include "platform/sheet/uno/CalcBook.h"
#include "platform/sheet/uno/CalcOffice.h"
#include "tests/platform/sheet/uno/SharedOffice.h"
#include "tests/support/ProcFs.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;

namespace {

class CalcWorkbook : public Testing::SharedOffice {
protected:
    // GoogleTest builds a new fixture object for each test, so the folder is new each time while
    // the office, a static of the base class, stays.
    Testing::TempFolder temp_;
};

// Takes matrix positions, which count from 0, and gives text so that numbers and strings compare
// alike.
std::wstring Text(const VariantMatrix& values, int i, int j) { return VariantToText(MatrixGet(values, i, j)); }

// The second column holds -1, 0.25 and 1.5, which binary doubles represent exactly, so comparing
// them as text meets no rounding. The degree sign in the first column puts a character outside
// ASCII through the round trip.
VariantMatrix Block3x2() {
    VariantMatrix block = MakeVariantMatrix(3, 2);
    for (int i = 0; i < 3; ++i) {
        MatrixPut(block, i, 0, VariantFromText(L"p" + std::to_wstring(i) + L" \u00b0C"));
        MatrixPut(block, i, 1, VariantFromDouble(i * 1.25 - 1));
    }
    return block;
}

}  // namespace

TEST_F(CalcWorkbook, NamedBlockWrittenReadBackAndSavedAsXls) {
    auto book = Office().AddWorkbook();
    const int set = book->AddSheet(L"set");
    EXPECT_EQ(FindSheetByName(*book, L"set"), set);
    // Sheet names are matched with their case, and -1 means none was found. The names of ranges
    // below follow the same rule and must match whole: "RangeSetH" does not find "RangeSet".
    EXPECT_EQ(FindSheetByName(*book, L"SET"), -1);

    book->AddNameR1C1(L"RangeSet", L"=set!R4C1:R6C2");
    const auto reference = book->FindNameR1C1(L"RangeSet");
    ASSERT_TRUE(reference);
    EXPECT_EQ(*reference, L"=set!R4C1:R6C2");
    EXPECT_FALSE(book->FindNameR1C1(L"rangeset"));
    EXPECT_FALSE(book->FindNameR1C1(L"RangeSetH"));

    const NamedRangeRef range = ParseRefersToR1C1(*reference);
    const int sheet = FindSheetByName(*book, SheetNameOf(range));
    // Rows and columns of the sheet count from 1. R4C1:R6C2 covers 3 rows and 2 columns, the size
    // of the block, and its first cell goes to row 4, column 1.
    book->PutValues(sheet, range.firstRow, range.firstCol, Block3x2());
    const VariantMatrix back = book->Values(sheet, range);
    ASSERT_EQ(back.rows, 3);
    ASSERT_EQ(back.columns, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(back, i, 0), Text(Block3x2(), i, 0));
        EXPECT_EQ(Text(back, i, 1), Text(Block3x2(), i, 1));
    }

    book->SaveAs(temp_.Wide("named.xls"));
    book->Close();
    const auto sheets = ReadXlsWorkbook(temp_.Path() / "named.xls");
    // A new workbook already has one sheet, so "set" is the second.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].name, L"set");
    // Cells are keyed by row and column from 1. The block's last row, i = 2, lands in row 6, where
    // 2 * 1.25 - 1 gives 1.5.
    EXPECT_EQ(VariantToText(sheets[1].cells.at({4, 1}).value), L"p0 \u00b0C");
    EXPECT_EQ(VariantToText(sheets[1].cells.at({6, 2}).value), L"1.5");

    // The names travel with the file.
    auto reopened = Office().OpenWorkbook(temp_.Wide("named.xls"));
    EXPECT_EQ(reopened->FindNameR1C1(L"RangeSet"), L"=set!R4C1:R6C2");
}

TEST_F(CalcWorkbook, NamesRedirectedAndSingleCellsAreOneByOne) {
    auto book = Office().AddWorkbook();
    // The space in this sheet name is why the references below put it in quotes.
    book->RenameSheet(0, L"Daily data");
    // A name Calc refuses is an error, as in our own writer, and the old name stays.
    EXPECT_THROW(book->RenameSheet(0, L"Celle 'x'"), std::invalid_argument);
    EXPECT_EQ(book->SheetName(0), L"Daily data");
    // With or without its "=", a reference is given to Calc once.
    book->AddNameR1C1(L"One", L"'Daily data'!R2C3");
    book->AddNameR1C1(L"Two", L"='Daily data'!R2C3:R2C3");
    EXPECT_EQ(book->FindNameR1C1(L"One"), L"='Daily data'!R2C3");
    // A range whose two corners are the same cell comes back as that one cell, R2C3 and not
    // R2C3:R2C3.
    EXPECT_EQ(book->FindNameR1C1(L"Two"), L"='Daily data'!R2C3");

    const NamedRangeRef one = ParseRefersToR1C1(*book->FindNameR1C1(L"One"));
    book->PutValues(0, one.firstRow, one.firstCol, [] {
        VariantMatrix cell = MakeVariantMatrix(1, 1);
        MatrixPut(cell, 0, 0, VariantFromInt(42));
        return cell;
    }());
    // A single cell still comes back as a matrix of one row and one column, so callers need no
    // special case.
    const VariantMatrix value = book->Values(0, one);
    EXPECT_EQ(value.rows, 1);
    EXPECT_EQ(value.columns, 1);
    EXPECT_EQ(Text(value, 0, 0), L"42");

    // Points the existing name at another range, here from one cell to rows 10 to 109 and columns
    // 3 to 11.
    book->SetNameR1C1(L"Two", L"='Daily data'!R10C3:R109C11");
    EXPECT_EQ(book->FindNameR1C1(L"Two"), L"='Daily data'!R10C3:R109C11");

    // Emptying a block leaves empty cells, not errors.
    book->PutValues(0, 2, 3, MakeVariantMatrix(1, 1));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(MatrixGet(book->Values(0, one), 0, 0)));
}

TEST_F(CalcWorkbook, OpensTheWorkbooksOfOurWriter) {
    XlsBook kit(L"ExportRaw");
    kit.PutCell(0, 3, 1, VariantFromText(L"Ref"), {true, L""});
    kit.PutCell(0, 4, 1, VariantFromInt(1));
    // The day number 42444.5 is noon on 15 March 2016. Reading gives the stored number back, not
    // the date its format displays.
    kit.PutCell(0, 4, 3, VariantFromDouble(42444.5), {false, L"YYYY-MM-DD hh:mm:ss"});
    kit.PutCell(0, 4, 4, VariantFromText(L"2016-03-15 12:00:00"));
    kit.AddSheet(L"ExportSer");
    kit.SaveAs(temp_.Wide("kit.xls"));

    auto book = Office().OpenWorkbook(temp_.Wide("kit.xls"));
    ASSERT_EQ(book->SheetCount(), 2);
    EXPECT_EQ(book->SheetName(0), L"ExportRaw");
    EXPECT_EQ(book->SheetName(1), L"ExportSer");
    // The range spans rows 3 to 4 and columns 1 to 4, while the matrix counts from 0: the cell at
    // row 4, column 3 is found at (1, 2).
    const VariantMatrix values = book->Values(0, {true, L"", 3, 1, 4, 4});
    EXPECT_EQ(Text(values, 0, 0), L"Ref");
    EXPECT_EQ(Text(values, 1, 0), L"1");
    EXPECT_EQ(Text(values, 1, 2), L"42444.5");
    EXPECT_EQ(Text(values, 1, 3), L"2016-03-15 12:00:00");
}

TEST_F(CalcWorkbook, DamagedOrMissingWorkbookIsAClearError) {
    temp_.Write("damaged.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(3000, 'x'));
    temp_.Write("text.xls", "Ref;C time\n1;2\n");
    for (const char* name : {"damaged.xls", "text.xls", "missing.xls"}) {
        try {
            Office().OpenWorkbook(temp_.Wide(name));
            ADD_FAILURE() << name << " was opened";
        } catch (const BadAutoWrap& e) {
            // Checks the path and the fixed words, and leaves the reason after the colon open.
            EXPECT_NE(e.message_.find(temp_.Wide(name) + L"\" cannot be opened: "), std::wstring::npos) << e.message_;
        }
    }
    // The instance still serves.
    EXPECT_EQ(Office().AddWorkbook()->SheetCount(), 1);
}

TEST(CalcInstance, EndsWithItsObjectLeavingNoProcess) {
    pid_t pid = 0;
    {
        CalcOffice office;
        pid = office.Pid();
        ASSERT_GT(pid, 0);
        // Signal 0 delivers nothing and merely asks whether the process exists.
        EXPECT_EQ(kill(pid, 0), 0);
        auto book = office.AddWorkbook();
        book->PutValues(0, 1, 1, MakeVariantMatrix(1, 1));
        // Leaving with the book open and changed: the guard closes and ends everything.
        office.Quit();
        // The workbook object outlives the office it belongs to, and using it then must give an
        // error.
        EXPECT_THROW(book->SheetCount(), BadAutoWrap);
    }
    // An ended child that has not been waited for would still be found here, so this also shows
    // that the process was reaped.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    // A negative number asks about the whole process group with that id, which covers helper
    // processes the office may have started in it.
    EXPECT_EQ(kill(-pid, 0), -1);
}

// The program killed while its office runs (mid-export): the office dies with
// it, and the next office started removes the profile the dead one left.
TEST(CalcInstance, DiesWithTheProgramAndItsProfileGoesAtTheNextStart) {
    // The death test runs this test again in a program of its own, our child.
    const auto record = [](pid_t test) {
        return std::filesystem::temp_directory_path() / ("x571m-office-pids-" + std::to_string(test));
    };
    // The style is a global flag, so the old value is kept and put back for the tests that follow.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // SIGKILL runs no destructors, so the office gets no orderly end and its profile stays behind.
    // The stream is a temporary, closed at the end of its statement, so the pids are on file
    // before the signal.
    EXPECT_EXIT(
        {
            CalcOffice office;
            std::ofstream(record(getppid())) << getpid() << " " << office.Pid() << "\n";
            raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    GTEST_FLAG_SET(death_test_style, style);
    std::ifstream in(record(getpid()));
    pid_t program = 0, instance = 0;
    ASSERT_TRUE(in >> program >> instance);
    std::filesystem::remove(record(getpid()));
    const auto gone = [](pid_t pid) { return kill(pid, 0) == -1 && errno == ESRCH; };
    // The office was a child of the killed program, not of this one, so the test cannot wait for
    // it and polls instead.
    EXPECT_TRUE(Testing::Eventually([&] { return gone(instance); }, std::chrono::seconds(10)));
    // The closing "-" keeps program 12 from also counting the profiles of program 123.
    const std::string left = "x571m-calc-" + std::to_string(program) + "-";
    const auto profiles = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            count += entry.path().filename().string().starts_with(left);
        return count;
    };
    // The profile must still be there at this point, or the count of 0 after the next start would
    // prove nothing.
    EXPECT_EQ(profiles(), 1);
    { CalcOffice next; }
    EXPECT_EQ(profiles(), 0);
}

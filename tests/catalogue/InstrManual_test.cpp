// The user manual of an older-network instrument over the small custom
// catalogue (groups A and B; sub-groups A1, A2 of A and B1 of B), and an
// export and import through it over the shipped demo catalogue.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/InstrManual.h"
#include "catalogue/InstrPar.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "catalogue/LoadXMLResources.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/TextConvert.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/catalogue/CatalogueFolder.h"

using namespace Dravenco;

namespace {

// Index of the actual value, the last of the nine cells in a row.
constexpr size_t kActual = 8;

class InstrManual : public ::testing::Test {
protected:
    // Loading happens while the fixture is constructed, but its result is checked here, because a
    // fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_EQ(loadFailure_, L""); }

    // Keeps the order given and allows the same id twice, which the heading tests use.
    static InstrPars Pars(std::initializer_list<const wchar_t*> ids) {
        InstrPars pars;
        for (const wchar_t* id : ids) pars.push_back(ParAt(id));
        return pars;
    }
    // One value per parameter, read from its formatted text.
    static InstrParValues Values(const InstrPars& pars, std::initializer_list<const wchar_t*> texts) {
        InstrParValues values = NewValue(pars);
        size_t j = 0;
        // Texts are paired with parameters by index without a check, so there must not be more
        // texts than parameters; with fewer, the remaining values stay new ones.
        for (const wchar_t* text : texts) FromWStringFmt(pars[j]->RTTPure(), text, values[j]), ++j;
        return values;
    }
    // What a new value of the parameter's type holds.
    static double NewNumber(const wchar_t* id) {
        const RTTypePure& type = ParAt(id)->RTTPure();
        return type.ToDouble(type.NewValue());
    }
    static std::vector<double> Numbers(const InstrPars& pars, const InstrParValues& values) {
        std::vector<double> numbers;
        for (size_t j = 0; j < pars.size(); ++j) numbers.push_back(pars[j]->RTTPure().ToDouble(values[j]));
        return numbers;
    }

    // Must be declared before loadFailure_: members are initialised in declaration order, and the
    // load reads from this folder.
    Testing::CatalogueFolder folder_;
    // Loaded on construction, so that the members of derived fixtures can use it.
    const std::wstring loadFailure_ = LoadXMLResourcesCatch(folder_.Folder(), false);
};

// A row as "G:<group>", "S:<sub-group>" or "P:<parameter>" after the cell that
// tells its kind.
std::vector<std::wstring> Shapes(const UserManual& manual) {
    std::vector<std::wstring> shapes;
    for (const auto& row : manual) {
        EXPECT_EQ(row.size(), 9u);
        // The first filled cell decides: a group name sits in cell 0, a sub-group name in cell 1
        // and a parameter name in cell 2, with the cells before it empty.
        if (!row[0].empty()) shapes.push_back(L"G:" + row[0]);
        else if (!row[1].empty()) shapes.push_back(L"S:" + row[1]);
        else shapes.push_back(L"P:" + row[2]);
    }
    return shapes;
}

TEST_F(InstrManual, HeadingsWhereTheGroupOrTheSubGroupChanges) {
    struct Case { std::vector<const wchar_t*> ids; std::vector<std::wstring> shapes; };
    // Headings depend on the previous row alone, not on what was shown earlier. In the third case
    // H1 returns to group A after S1, so both A and A1 are written again. In the last case the
    // group stays A, so just the sub-group headings repeat.
    const Case cases[] = {
        {{}, {}},
        {{L"T1", L"H1", L"B1", L"S1"}, {L"G:A", L"S:A1", L"P:t1", L"P:h1", L"S:A2", L"P:b1", L"G:B", L"S:B1", L"P:s1"}},
        {{L"T1", L"S1", L"H1"}, {L"G:A", L"S:A1", L"P:t1", L"G:B", L"S:B1", L"P:s1", L"G:A", L"S:A1", L"P:h1"}},
        {{L"B1", L"T1", L"B1"}, {L"G:A", L"S:A2", L"P:b1", L"S:A1", L"P:t1", L"S:A2", L"P:b1"}},
    };
    for (const auto& c : cases) {
        InstrPars pars;
        for (const wchar_t* id : c.ids) pars.push_back(ParAt(id));
        EXPECT_EQ(Shapes(InstrUserManual(pars, nullptr)), c.shapes) << c.ids.size() << " parameters";
    }
}

TEST_F(InstrManual, EveryCellOfTheHeadingsAndTheParameterRows) {
    const InstrPars pars = Pars({L"B1", L"D1"});
    const InstrParValues values = Values(pars, {L"on_", L"1 1:01:01"});
    const std::wstring none;
    // A heading row fills its name cell and the description cell. Values appear in the formatted
    // form of their type, so the default of d1, 1800 seconds, reads 30:00, and its maximum of
    // 16777215 seconds reads 194 4:20:15.
    const UserManual expected = {
        {L"A", none, none, Translate(L"CTW_XH_Description"), none, none, none, none, none},
        {none, L"A2", none, Translate(L"CTW_XH_Unit"), none, none, none, none, none},
        {none, none, L"b1", Translate(L"CTW_Active"), L"oFF", L"on_", L"oFF", L"/", L"on_"},
        {L"B", none, none, Translate(L"CTW_XH_Maximum"), none, none, none, none, none},
        {none, L"B1", none, Translate(L"CTW_Alarm"), none, none, none, none, none},
        {none, none, L"d1", Translate(L"CTW_Refresh"), L"0", L"194 4:20:15", L"30:00", L"dd hh:mm:ss", L"1 1:01:01"},
    };
    EXPECT_EQ(InstrUserManual(pars, &values), expected);

    // Without values the rows are the same, except that the actual cells of the parameter rows, 2
    // and 5, are empty.
    UserManual withoutValues = expected;
    withoutValues[2][kActual] = withoutValues[5][kActual] = L"";
    EXPECT_EQ(InstrUserManual(pars, nullptr), withoutValues);
    // A single row made on its own equals the one inside the whole manual, so a row's content does
    // not depend on its neighbours.
    EXPECT_EQ(InstrUserManualRow(*pars[1], &values[1]), expected[5]);
}

TEST_F(InstrManual, ValuesOfAnotherCountAreRefused) {
    const InstrPars pars = Pars({L"B1", L"D1"});
    const InstrParValues one = Values(Pars({L"B1"}), {L"on_"});
    try {
        InstrUserManual(pars, &one);
        ADD_FAILURE() << "no assertion";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("Different vector sizes in DV::InstrUserManual"), std::string::npos);
    }
    // The failure is written to the error log as well as thrown.
    EXPECT_NE(folder_.ErrorLog().find(L"Different vector sizes in DV::InstrUserManual"), std::wstring::npos);
}

TEST_F(InstrManual, TheHeaderFollowsTheLanguage) {
    // The texts have to be fetched at each call, since the language changes while the catalogue
    // stays loaded. The group heading, cell 3 of row 0, follows it too.
    for (int language = 0; language < static_cast<int>(GetLanguages().size()); ++language) {
        SetLanguage(language);
        const UserManualRow expected = {TranslationOf(L"CTW_XH_Parameter", language), L"", L"",
                                        TranslationOf(L"CTW_XH_Description", language),
                                        TranslationOf(L"CTW_XH_Minimum", language),
                                        TranslationOf(L"CTW_XH_Maximum", language),
                                        TranslationOf(L"CTW_XH_Default", language),
                                        TranslationOf(L"CTW_XH_Unit", language),
                                        TranslationOf(L"CTW_XH_Actual", language)};
        EXPECT_EQ(InstrUserManualHeader(), expected) << language;
        EXPECT_EQ(InstrUserManual(Pars({L"S1"}), nullptr)[0][3], TranslationOf(L"CTW_XH_Maximum", language));
    }
    // The language is global, so it is put back for the tests that follow.
    SetLanguage(0);
}

// Set by hand: S1, D1 and N1; T1 lies between them and H1 after them.
class ReadingBack : public InstrManual {
protected:
    // Declared first because start_ and expected_ are both built from it during construction.
    const InstrPars pars_ = Pars({L"S1", L"T1", L"D1", L"N1", L"H1"});
    const InstrParValues start_ = Values(pars_, {L"5", L"7", L"10:00", L"9", L"50"});
    // Rows: heading B, heading B1, s1, d1, n1.
    const UserManual expected_ = InstrUserManual(JustSetManual(pars_), nullptr);

    UserManual Filled(std::initializer_list<const wchar_t*> actual) const {
        // Starts at row 2 to pass the two heading rows. The expected rows hold three parameters,
        // so at most three texts fit; row and cell are not checked.
        UserManual read = expected_;
        size_t row = 2;
        for (const wchar_t* text : actual) read[row++][kActual] = text;
        return read;
    }
};

TEST_F(ReadingBack, TheValueColumnFillsTheParametersThatPassTheFilter) {
    InstrParValues values = start_;
    // A successful reading must leave the error text alone, so it starts with a content that can
    // be recognised.
    std::wstring error = L"untouched";
    ASSERT_TRUE(GetInstrParValues(pars_, values, expected_, Filled({L"-2.5", L"1 0:00:00", L"17"}), IsUserManualSet,
                                  &error));
    EXPECT_EQ(error, L"untouched");
    // Traced by position: S1 takes -2.5, D1 takes 1 0:00:00 as 86400 seconds and N1 takes 17. T1
    // has no row but lies before the last one read, so it is reset; H1 lies after it and stays at
    // 50.
    EXPECT_EQ(Numbers(pars_, values), std::vector<double>({-2.5, NewNumber(L"T1"), 86400, 17, 50}))
        << "the one between gets a new value, the one after keeps its own";

    // Descriptions, bounds and units may be edited in the sheet.
    UserManual edited = Filled({L"1", L"0", L"2"});
    // Overwrites cells 3 to 7 in the heading rows too. The layout check rests on the three name
    // cells, and the value is taken from cell 8.
    for (auto& row : edited)
        for (size_t cell = 3; cell < kActual; ++cell) row[cell] = L"edited";
    ASSERT_TRUE(GetInstrParValues(pars_, values, expected_, edited, IsUserManualSet, nullptr));
    EXPECT_EQ(Numbers(pars_, values), std::vector<double>({1, NewNumber(L"T1"), 0, 2, 50}));
}

TEST_F(ReadingBack, AChangedLayoutNamesItsFirstCellAndChangesNoValue) {
    struct Case { size_t row, cell; const wchar_t* text; const wchar_t* error; };
    // Row and cell count from zero here and from one in the message: row 4, cell 2 is reported as
    // "5 , 3". The last case puts text into a cell that should be empty, which is a mismatch as
    // well.
    const Case cases[] = {
        {0, 0, L"A", L"Error on following line and column: 1 , 1"},
        {1, 0, L"B", L"Error on following line and column: 2 , 1"},
        {2, 1, L"B1", L"Error on following line and column: 3 , 2"},
        {4, 2, L"n2", L"Error on following line and column: 5 , 3"},
        {4, 1, L"x", L"Error on following line and column: 5 , 2"},
    };
    for (const auto& c : cases) {
        UserManual read = Filled({L"-2.5", L"1 0:00:00", L"17"});
        read[c.row][c.cell] = c.text;
        InstrParValues values = start_;
        std::wstring error;
        EXPECT_FALSE(GetInstrParValues(pars_, values, expected_, read, IsUserManualSet, &error)) << c.error;
        EXPECT_EQ(error, c.error);
        // The rows above the changed cell hold readable new values, so unchanged numbers show that
        // nothing is stored before the whole layout has been compared.
        EXPECT_EQ(Numbers(pars_, values), Numbers(pars_, start_)) << c.error;
        // The error pointer is optional: null gives the same refusal without a message.
        EXPECT_FALSE(GetInstrParValues(pars_, values, expected_, read, IsUserManualSet, nullptr)) << c.error;
    }
}

TEST_F(ReadingBack, ValueTextsAreReadWholeInTheirFormattedFormsOrRefused) {
    // A text that does not read whole, or a value outside the range, fails
    // the reading: nothing of a half-read text reaches the instrument.
    struct Case { const wchar_t* id; const wchar_t* start; const wchar_t* text; std::optional<double> number; };
    // A duration may leave out its leading parts: 2 3:04:05 is 172800 + 10800 + 240 + 5 = 183845
    // seconds, 30:00 is 1800, and a bare 90 is seconds. A decimal comma and blanks around a number
    // are accepted, but trailing letters and an empty cell are not. A case without a number
    // expects a refusal.
    const Case cases[] = {
        {L"B1", L"oFF", L"on_", 1},
        {L"B1", L"on_", L"oFF", 0},
        {L"B1", L"on_", L"yes", {}},
        {L"D1", L"0", L"2 3:04:05", 183845},
        {L"D1", L"0", L"30:00", 1800},
        {L"D1", L"0", L"90", 90},
        {L"D1", L"0", L"1:30x", {}},
        {L"S1", L"5", L"-2.5", -2.5},
        {L"S1", L"5", L" 2,5 ", 2.5},
        {L"S1", L"5", L"2,5x", {}},
        {L"S1", L"5", L"31", {}},
        {L"S1", L"5", L"", {}},
        {L"N1", L"9", L"abc", {}},
        {L"N1", L"9", L"1.5", {}},
        {L"N1", L"9", L"256", {}},
    };
    // Passes every parameter, so that the one under test is read whether or not it is set by hand.
    const auto any = [](const InstrParPure&) { return true; };
    for (const auto& c : cases) {
        const InstrPars pars = Pars({c.id});
        InstrParValues values = Values(pars, {c.start});
        const InstrParValues before = values;
        const UserManual expected = InstrUserManual(pars, nullptr);
        UserManual read = expected;
        // The parameter row is the last one, after its group and sub-group headings.
        read.back()[kActual] = c.text;
        std::wstring error;
        ManualCell where;
        EXPECT_EQ(GetInstrParValues(pars, values, expected, read, any, &error, &where), c.number.has_value())
            << WStrToStr(c.text);
        if (c.number) {
            EXPECT_EQ(Numbers(pars, values), std::vector<double>({*c.number})) << WStrToStr(c.text);
            continue;
        }
        EXPECT_EQ(Numbers(pars, values), Numbers(pars, before)) << WStrToStr(c.text);
        // The message names the parameter as its window does, and the text.
        EXPECT_EQ(error.rfind(pars[0]->DlgText() + L": ", 0), 0u) << WStrToStr(error);
        // Blanks around the text are trimmed before the search. For the empty text the search
        // succeeds at once, so that case is held by the prefix test.
        EXPECT_NE(error.find(TrimBlanks(c.text)), std::wstring::npos) << WStrToStr(error);
        // The cell position counts from zero, unlike the numbers in a layout message.
        EXPECT_EQ(where.row, read.size() - 1);
        EXPECT_EQ(where.column, kActual);
        // False tells the caller that the value was refused, not the shape of the manual.
        EXPECT_FALSE(where.layout);
    }
}

TEST_F(ReadingBack, NoRowsAndNoParameterToReadLeaveTheValues) {
    // Neither parameter passes the filter, so an empty manual fits the list and there is no last
    // row before which values would be reset.
    const InstrPars pars = Pars({L"T1", L"H1"});
    InstrParValues values = Values(pars, {L"7", L"50"});
    ASSERT_TRUE(GetInstrParValues(pars, values, {}, {}, IsUserManualSet, nullptr));
    EXPECT_EQ(Numbers(pars, values), std::vector<double>({7, 50}));

    // Values beyond the list are dropped, missing ones are added empty.
    InstrParValues longer = Values(pars, {L"7", L"50"});
    longer.push_back(boost::any(1));
    ASSERT_TRUE(GetInstrParValues(pars, longer, {}, {}, IsUserManualSet, nullptr));
    EXPECT_EQ(longer.size(), 2u);
    InstrParValues shorter;
    ASSERT_TRUE(GetInstrParValues(pars, shorter, {}, {}, IsUserManualSet, nullptr));
    ASSERT_EQ(shorter.size(), 2u);
    // The added values are empty and not new values of their types, so they must be filled before
    // they are converted to numbers.
    EXPECT_TRUE(shorter[0].empty() && shorter[1].empty());
}

TEST_F(ReadingBack, AManualThatDoesNotFitTheParametersFailsAndChangesNoValue) {
    UserManual missingRow = expected_;
    missingRow.pop_back();
    UserManual shortRow = Filled({L"1", L"2", L"3"});
    // Row 3 is d1. Cut to eight cells it still has its name cells, so the layout matches and the
    // failure comes from reaching for cell 8.
    shortRow[3].resize(kActual);
    // Every value cell holds a value, so that the fit is what fails.
    const auto withValues = [](UserManual manual) {
        for (auto& row : manual)
            if (!row[2].empty()) row[kActual] = L"1";
        return manual;
    };
    // Four parameter rows against the three in pars_ that pass the filter, so the last S1 row
    // finds no parameter.
    const UserManual oneMore = withValues(InstrUserManual(Pars({L"S1", L"D1", L"N1", L"S1"}), nullptr));
    // Has no row for N1, which passes the filter and is therefore left without data.
    const UserManual oneLess = withValues(InstrUserManual(Pars({L"S1", L"D1"}), nullptr));

    // A null assertion means that out_of_range is expected; otherwise it is a part of the
    // runtime_error's message.
    struct Case { const char* what; UserManual expected, read; const char* assertion; };
    const Case cases[] = {
        {"row counts differ", expected_, missingRow, "Different manual sizes in DV::GetInstrParValues"},
        {"last passing parameter without a row", oneLess, oneLess, "Insufficient data in DV::GetInstrParValues"},
        {"a row more than passing parameters", oneMore, oneMore, nullptr},
        {"a read row without its value cell", expected_, shortRow, nullptr},
    };
    for (const auto& c : cases) {
        InstrParValues values = start_;
        try {
            GetInstrParValues(pars_, values, c.expected, c.read, IsUserManualSet, nullptr);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::out_of_range&) {
            EXPECT_EQ(c.assertion, nullptr) << c.what;
        } catch (const std::runtime_error& failure) {
            ASSERT_NE(c.assertion, nullptr) << c.what << ": " << failure.what();
            EXPECT_NE(std::string(failure.what()).find(c.assertion), std::string::npos) << c.what;
        }
        // Also checked after an exception: rows that were read before the failure must not have
        // reached the values.
        EXPECT_EQ(Numbers(pars_, values), Numbers(pars_, start_)) << c.what;
    }
}

// What the export writes for a demo model, the import reads back unchanged.
TEST(InstrManualDemo, ExportedSettingsReadBackIntoTheModel) {
    Testing::TempFolder logs;
    ASSERT_EQ(LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false), L"") << logs.ErrorLog();
    for (const wchar_t* code : {L"KC10", L"KC20"}) {
        const InstrPars all = GetInstr(code).GetIP();
        InstrParValues values = NewValue(all);
        // One past the last parameter set by hand, or 0 if there is none; from here on the reading
        // leaves values as they are.
        size_t afterLast = 0;
        for (size_t j = 0; j < all.size(); ++j) {
            // Settable parameters get their maximum, so the sheet carries values at the upper edge
            // of the accepted range, which must still read back.
            values[j] = IsUserManualSet(*all[j]) ? all[j]->MaxValue() : all[j]->DftValue();
            if (IsUserManualSet(*all[j])) afterLast = j + 1;
        }
        // Parameters and values go through the same filter, so both lists have the same length, as
        // InstrUserManual demands.
        const InstrPars setByHand = JustSetManual(all);
        const InstrParValues setValues = JustSetManual(all, values);
        ASSERT_GT(setByHand.size(), 3u) << WStrToStr(code);
        const UserManual sheet = InstrUserManual(setByHand, &setValues);

        // Settable values are reset to new ones before the import, so the exported values can come
        // back just from the sheet.
        InstrParValues window = values;
        for (size_t j = 0; j < all.size(); ++j)
            if (IsUserManualSet(*all[j])) window[j] = all[j]->RTTPure().NewValue();
        std::wstring error;
        // The expected manual is made without values. It differs from the sheet in the actual
        // column alone, which the layout check does not compare.
        ASSERT_TRUE(GetInstrParValues(all, window, InstrUserManual(setByHand, nullptr), sheet, IsUserManualSet, &error))
            << WStrToStr(error);
        for (size_t j = 0; j < all.size(); ++j) {
            const RTTypePure& type = all[j]->RTTPure();
            // Three cases: a settable parameter has the exported value, one after the last
            // settable keeps its default, and one in between has been reset to a new value.
            const boost::any& wanted = IsUserManualSet(*all[j]) || j >= afterLast ? values[j] : type.NewValue();
            // The comparison goes through the value type, since boost::any has no equality of its
            // own.
            EXPECT_TRUE(Same(type, window[j], wanted)) << WStrToStr(code + (L" " + all[j]->ParID()));
        }
    }
}

}  // namespace

// The user manual of a Modbus instrument over hand-made parameters: register
// numbers, the header, and reading an edited copy back into values.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/InsMBManual.h"
#include "catalogue/LoadXMLResources.h"
#include "catalogue/ModbusPar.h"
#include "core/Dictionary.h"
#include "tests/catalogue/CatalogueFolder.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

// IsSet passes a parameter with these flags and rejects one marked read-only; the tests with mixed
// lists rest on that difference.
constexpr MbpFlags kSettable{};
constexpr MbpFlags kReadOnly{.ro = true};

// Builds a parameter list for a test and owns its members. The raw pointers in pars_ stay valid
// while owned_ grows, because the vector moves the unique_ptrs and not the objects they point to.
// The model must outlive every list taken from it.
class InsMBModel {
public:
    // Gives each parameter the range 0 to 100 and returns the model, so that calls can be chained;
    // list order is call order.
    InsMBModel& Add(const std::wstring& id, uint16_t address, MbpFlags flags = kSettable) {
        owned_.push_back(std::make_unique<HandMadeMbp>(kRegister, address, flags, id));
        owned_.back()->Bounds(Number(0), Number(100));
        pars_.push_back(owned_.back().get());
        return *this;
    }
    const InsMBPars& Pars() const { return pars_; }
    InsMBPars Settable() const {
        InsMBPars settable;
        for (const MbpPure* par : pars_)
            if (IsSet(*par)) settable.push_back(par);
        return settable;
    }
    // The count is not compared with the number of parameters, which lets a test make a list that
    // is too short.
    InsMBParValues Values(std::initializer_list<double> numbers) const {
        InsMBParValues values;
        for (double number : numbers) values.push_back(Number(number));
        return values;
    }
    // The number is cut to an int before it becomes text, so a fraction is lost: 12.7 would be
    // read as 12.
    static boost::any Number(double number) { return ValueFromText(*kRegister, std::to_wstring(int(number))); }
    std::vector<double> Numbers(const InsMBParValues& values) const {
        std::vector<double> numbers;
        for (const auto& value : values) numbers.push_back(kRegister->ToDouble(value));
        return numbers;
    }

private:
    std::vector<std::unique_ptr<HandMadeMbp>> owned_;
    InsMBPars pars_;
};

// Gives the message of a thrown std::exception. The text for a call that returns normally contains
// none of the expected messages, so a missing exception fails the test too.
std::string Failure(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The rows the sheet would hand back: the manual with the values typed into the last column.
UserManual Edited(UserManual manual, std::initializer_list<const wchar_t*> actual) {
    // Column 7 is the last of eight. Texts go to the rows in order; rows beyond the texts keep
    // their cell, and more texts than rows throw out_of_range.
    size_t i = 0;
    for (const wchar_t* text : actual) manual.at(i++).at(7) = text;
    return manual;
}

}  // namespace

TEST(InsMBManual, RowsHeaderAndRegisterNumbers) {
    InsMBModel model;
    // The shown register number is the address plus one. Both ends of the range are taken: 0 gives
    // 1, and 65535 gives 65536, which no longer fits in 16 bits.
    model.Add(L"first", 0).Add(L"last", 65535);
    const InsMBParValues values = model.Values({12, 7});
    const UserManual manual = InsMBUserManual(model.Pars(), &values);
    ASSERT_EQ(manual.size(), 2u);
    EXPECT_EQ(manual[0], (UserManualRow{L"first", L"1", L"first", L"0", L"100", L"0", L"/", L"12"}));
    EXPECT_EQ(manual[1][1], L"65536");
    EXPECT_EQ(manual[1][7], L"7");
    for (const auto& row : InsMBUserManual(model.Pars(), nullptr)) EXPECT_EQ(row.at(7), L"");

    // One value for two parameters: the lists are paired by index, so a different count is
    // refused.
    const InsMBParValues oneShort = model.Values({1});
    EXPECT_TRUE(Contains(Failure([&] { InsMBUserManual(model.Pars(), &oneShort); }),
                         "Different vector sizes in DV::InsMBUserManual"));
}

TEST(InsMBManual, HeaderInTheCurrentLanguageButModbus) {
    CatalogueFolder folder;
    // The tables must be loaded before the header is made, since its translated cells come from
    // the dictionary.
    ASSERT_EQ(LoadXMLResourcesCatch(folder.Folder(), false), L"");
    const UserManualRow header = InsMBUserManualHeader();
    ASSERT_EQ(header.size(), 8u);
    EXPECT_EQ(header[0], Translate(L"CTW_XH_Parameter"));
    EXPECT_EQ(header[1], L"Modbus");
    EXPECT_EQ(header[7], Translate(L"CTW_XH_Actual"));
}

TEST(InsMBManual, ReadOnlyBetweenSettableGetNewValuesAfterTheLastKeepTheirs) {
    InsMBModel model;
    model.Add(L"a", 10).Add(L"ro1", 11, kReadOnly).Add(L"b", 12).Add(L"ro2", 13, kReadOnly);
    // The manual has rows for a and b alone, so the two typed texts go to them, while the reading
    // below gets all four parameters.
    const UserManual manual = InsMBUserManual(model.Settable(), nullptr);
    InsMBParValues values = model.Values({1, 2, 3, 4});
    std::wstring error;
    ASSERT_TRUE(GetInsMBParValues(model.Pars(), values, manual, Edited(manual, {L"41", L"43"}), IsSet, &error));
    // Traced from 1, 2, 3, 4: a and b take 41 and 43 from their rows, ro1 between them is reset to
    // a new value, 0, and ro2 after the last row keeps 4.
    EXPECT_EQ(model.Numbers(values), (std::vector<double>{41, 0, 43, 4}));
}

TEST(InsMBManual, MismatchesNameTheirRowAndColumnAndChangeNothing) {
    InsMBModel model;
    model.Add(L"a", 10).Add(L"b", 11).Add(L"c", 12);
    const UserManual manual = InsMBUserManual(model.Pars(), nullptr);
    struct Case {
        const char* what;
        size_t column;
        const wchar_t* text;
        const wchar_t* error;
    } cases[] = {
        {"another parameter in the third row", 0, L"x", L"Error on following line and column: 3 , 1"},
        {"another register number in the third row", 1, L"99", L"Error on following line and column: 3 , 2"},
    };
    // The first two rows match and hold new numbers, 5 and 6, so finding 1, 2, 3 afterwards shows
    // that a mismatch in the third row also holds back the rows before it. The message counts from
    // one: edited[2][1] is reported as "3 , 2".
    for (const Case& c : cases) {
        UserManual edited = Edited(manual, {L"5", L"6", L"7"});
        edited[2][c.column] = c.text;
        InsMBParValues values = model.Values({1, 2, 3});
        std::wstring error;
        EXPECT_FALSE(GetInsMBParValues(model.Pars(), values, manual, edited, IsSet, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(model.Numbers(values), (std::vector<double>{1, 2, 3})) << c.what;
    }
}

TEST(InsMBManual, TablesThatDoNotFitTheParametersFail) {
    InsMBModel model;
    model.Add(L"a", 10).Add(L"b", 11);
    // Every value cell holds a value, so that the fit is what fails.
    const UserManual two = Edited(InsMBUserManual(model.Pars(), nullptr), {L"1", L"2"});
    // A single row against two settable parameters. Paired with the two-row table it fails on the
    // row counts; used on both sides the counts agree and the missing row for b is what fails.
    const UserManual one(two.begin(), two.begin() + 1);
    InsMBParValues values;
    EXPECT_TRUE(Contains(Failure([&] { GetInsMBParValues(model.Pars(), values, two, one, IsSet, nullptr); }),
                         "Different manual sizes in DV::GetInsMBParValues"));
    EXPECT_TRUE(Contains(Failure([&] { GetInsMBParValues(model.Pars(), values, one, one, IsSet, nullptr); }),
                         "Insufficient data in DV::GetInsMBParValues"));
    // More parameter rows than parameters that pass the filter.
    InsMBModel shorter;
    shorter.Add(L"a", 10);
    // The second row finds no parameter left. The exception type is the point here, and Failure
    // would return just its text.
    try {
        GetInsMBParValues(shorter.Pars(), values, two, two, IsSet, nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const std::out_of_range&) {
    }
}

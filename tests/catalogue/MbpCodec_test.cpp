// Parameter vectors of Modbus instruments: the little-endian swap, selections,
// positions by address and the register runs of one request.
#include <gtest/gtest.h>

#include "catalogue/MbpCodec.h"
#include "core/TextConvert.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

// Stores tenths with a sign, so the alarm test can use fractions such as -0.5 and 2.9, which a
// whole-number register would not keep.
const auto kSignedTenths = MakeType<Msr_I16D1>();

constexpr MbpFlags kHolding{};
constexpr MbpFlags kInput{.ro = true};
constexpr MbpFlags kCoil{.bit = true};
constexpr MbpFlags kDiscrete{.ro = true, .bit = true};

// Builds a parameter list in which the order of the Add calls gives each parameter its position,
// whatever its address. Pars() hands out plain pointers to objects that the model owns, so a list
// taken from it must not outlive the model.
class ModbusModel {
public:
    // Returns the model itself so that calls can be chained. Address order and uniqueness are not
    // checked, which lets the tests list registers out of order on purpose.
    ModbusModel& Add(uint16_t address, MbpFlags flags = kHolding, std::shared_ptr<const RTTypePure> type = nullptr) {
        // A missing type is chosen by the bit flag, so the value type agrees with the area the
        // parameter lies in. A type that is passed in is kept as it is.
        if (!type) type = flags.bit ? kBit : kRegister;
        owned_.push_back(std::make_unique<HandMadeMbp>(std::move(type), address, flags));
        pars_.push_back(owned_.back().get());
        return *this;
    }
    const InsMBPars& Pars() const { return pars_; }
    // Parses the texts in list order, each with the type of its own parameter. Fewer texts than
    // parameters are fine, and the rest keep what NewValue gave them; more texts would index past
    // the end of the list.
    InsMBParValues Values(std::initializer_list<const wchar_t*> texts) const {
        InsMBParValues values = NewValue(pars_);
        size_t j = 0;
        // The comma operator finishes the conversion before j goes up, so parameter and value are
        // taken at the same position.
        for (const wchar_t* text : texts) FromWString(pars_[j]->MRTPure(), text, values[j]), ++j;
        return values;
    }
    // Converts through each parameter's own type, so the results are scaled numbers and not raw
    // register contents.
    std::vector<double> Numbers(const InsMBParValues& values) const {
        std::vector<double> numbers;
        for (size_t j = 0; j < pars_.size(); ++j) numbers.push_back(pars_[j]->MRTPure().ToDouble(values[j]));
        return numbers;
    }

private:
    // Holding each parameter by unique_ptr keeps its address fixed when this vector grows; the
    // pointers in pars_ depend on that.
    std::vector<std::unique_ptr<HandMadeMbp>> owned_;
    InsMBPars pars_;
};

TEST(MbpCodec, LittleEndianDevicesGetEachRegisterSwapped) {
    ModbusModel model;
    model.Add(0).Add(1);
    const InsMBParValues values = model.Values({L"258", L"772"});  // 01 02 and 03 04
    // Leaving out the third argument must give the same bytes as passing false: high byte first.
    EXPECT_EQ(ToVUC(model.Pars(), values), VUC({0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(ToVUC(model.Pars(), values, false), VUC({0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(ToVUC(model.Pars(), values, true), VUC({0x02, 0x01, 0x04, 0x03}));

    // Unpacking never swaps back.
    InsMBParValues unpacked = NewValue(model.Pars());
    FromVUC(model.Pars(), unpacked, VUC({0x02, 0x01, 0x04, 0x03}));
    // The swapped bytes are taken high byte first, so 258 (0x0102) comes back as 0x0201 = 513.
    // Swapped output therefore does not survive a round trip through FromVUC.
    EXPECT_EQ(model.Numbers(unpacked), std::vector<double>({0x0201, 0x0403}));
}

TEST(MbpCodec, BitAreaIsNeverSwapped) {
    ModbusModel model;
    model.Add(0, kCoil).Add(0).Add(1, kCoil).Add(2, kCoil);
    const InsMBParValues values = model.Values({L"1", L"258", L"0", L"1"});
    // The register comes first although a coil precedes it in the list, and only its bytes are
    // swapped. The coils 1, 0, 1 follow, packed into one byte as 1 + 4 = 5.
    EXPECT_EQ(ToVUC(model.Pars(), values, true), VUC({0x02, 0x01, 0x05}));
    // Size is the whole length in bytes: two for the register and one for the packed coils. Bytes
    // counts the register part alone, and Bits counts coils, not bytes.
    EXPECT_EQ(Size(model.Pars()), 3u);
    EXPECT_EQ(Bytes(model.Pars()), 2u);
    EXPECT_EQ(Bits(model.Pars()), 3u);
}

TEST(MbpCodec, WrongSizeIsARangeErrorAndChangesNothing) {
    ModbusModel model;
    model.Add(0).Add(1, kCoil);
    // The right length is three bytes, two for the register and one for the coil, so both
    // neighbouring lengths are tried. The fill of 0xFF would show up in the values if part of the
    // data were stored before the size check.
    for (const VUC& wrong : {VUC(2, 0xFF), VUC(4, 0xFF)}) {
        InsMBParValues values = model.Values({L"7", L"1"});
        try {
            FromVUC(model.Pars(), values, wrong);
            // Reached only when FromVUC returns normally; without it a missing exception would go
            // unnoticed as long as the values stayed the same.
            ADD_FAILURE() << wrong.size() << " bytes were unpacked";
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), "In DV::FromVUC(InsMBPars& iP,const VUC& v)");
        }
        EXPECT_EQ(model.Numbers(values), std::vector<double>({7, 1}));
    }
}

// Registers and bits are mixed in both groups, which shows that the read-only flag alone makes the
// split and that list order is kept within each half.
TEST(MbpCodec, ReadingsAreTheReadOnlyParameters) {
    ModbusModel model;
    model.Add(0, kInput).Add(1, kHolding).Add(2, kDiscrete).Add(3, kCoil);
    const InsMBParValues values = model.Values({L"10", L"11", L"1", L"0"});
    const InsMBPars readings = JustRead(model.Pars());
    const InsMBPars settings = JustSet(model.Pars());
    // The lists hold pointers, so equality means that the selection refers to the model's own
    // parameters and not to equal copies.
    EXPECT_EQ(readings, InsMBPars({model.Pars()[0], model.Pars()[2]}));
    EXPECT_EQ(settings, InsMBPars({model.Pars()[1], model.Pars()[3]}));
    const InsMBParValues readValues = JustRead(model.Pars(), values);
    const InsMBParValues setValues = JustSet(model.Pars(), values);
    ASSERT_EQ(readValues.size(), 2u);
    ASSERT_EQ(setValues.size(), 2u);
    // Only the first entry of each half is converted with kRegister, because the second one
    // belongs to a bit and has another value type.
    EXPECT_EQ(kRegister->ToDouble(readValues[0]), 10);
    EXPECT_EQ(kRegister->ToDouble(setValues[0]), 11);
    EXPECT_EQ(PossReadings(model.Pars(), false), InsMBPoss({0, 2}));
    EXPECT_EQ(PossSettings(model.Pars(), false), InsMBPoss({1, 3}));
}

TEST(MbpCodec, PositionsInListOrderOrByAddress) {
    ModbusModel three;
    three.Add(30).Add(10).Add(20);
    // The result lists positions in order of address: 10 is at position 1, 20 at 2 and 30 at 0.
    // Ranks would read {2, 0, 1} instead; three entries are used because the four below would give
    // the same answer either way.
    EXPECT_EQ(Poss(three.Pars(), true), InsMBPoss({1, 2, 0}));

    ModbusModel model;
    model.Add(30).Add(10, kInput).Add(20).Add(5, kInput);
    EXPECT_EQ(Poss(model.Pars(), false), InsMBPoss({0, 1, 2, 3}));
    EXPECT_EQ(Poss(model.Pars(), true), InsMBPoss({3, 1, 2, 0}));
    // Filtering keeps the address order: the settings 20 and 30 sit at positions 2 and 0, the
    // readings 5 and 10 at 3 and 1.
    EXPECT_EQ(PossSettings(model.Pars(), true), InsMBPoss({2, 0}));
    EXPECT_EQ(PossReadings(model.Pars(), true), InsMBPoss({3, 1}));

    const InsMBParValues a = model.Values({L"1", L"2", L"3", L"4"});
    const InsMBParValues b = model.Values({L"9", L"2", L"8", L"4"});
    // The values differ at positions 0 (1 against 9) and 2 (3 against 8). Sorted by address,
    // position 2 with address 20 comes before position 0 with address 30.
    EXPECT_EQ(PossDiffVal(model.Pars(), a, b, false), InsMBPoss({0, 2}));
    EXPECT_EQ(PossDiffVal(model.Pars(), a, b, true), InsMBPoss({2, 0}));
    EXPECT_TRUE(PossDiffVal(model.Pars(), a, a, true).empty());
    InsMBParValues shorter = a;
    shorter.pop_back();
    // Value lists of unequal length are reported by an exception, even though the entries they
    // share are equal.
    EXPECT_THROW(PossDiffVal(model.Pars(), a, shorter, false), std::out_of_range);
}

TEST(MbpCodec, PicksByPositions) {
    ModbusModel model;
    model.Add(0).Add(1).Add(2);
    const InsMBParValues values = model.Values({L"10", L"11", L"12"});
    const InsMBPoss poss = {2, 0};
    EXPECT_EQ(ByPoss(model.Pars(), poss), InsMBPars({model.Pars()[2], model.Pars()[0]}));
    const InsMBParValues picked = ByPoss(values, poss);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(kRegister->ToDouble(picked[0]), 12);
    EXPECT_EQ(kRegister->ToDouble(picked[1]), 10);
    // Positions may repeat and need not ascend: {2, 2, 0} takes 9 twice and then 7.
    EXPECT_EQ(ByPossU(InsMBPoss({7, 8, 9}), InsMBPoss({2, 2, 0})), InsMBPoss({9, 9, 7}));

    // Position 3 is the first one past three entries. In the next check a valid position comes
    // before it, and the call still throws instead of returning a partial result.
    EXPECT_THROW(ByPoss(model.Pars(), InsMBPoss({3})), std::out_of_range);
    EXPECT_THROW(ByPoss(values, InsMBPoss({0, 3})), std::out_of_range);
    EXPECT_THROW(ByPossU(InsMBPoss({7}), InsMBPoss({1})), std::out_of_range);
}

// Mult counts how many entries, beginning at index from of the position list, can share one
// request. Addresses must rise by exactly one, or by two with step2, and the area must stay the
// same. The count is capped by max but does not drop below 1, so a caller that advances by it
// makes progress.
TEST(MbpCodec, RegisterRuns) {
    struct Reg { uint16_t address; MbpFlags flags; };
    struct Case { const char* what; std::vector<Reg> regs; unsigned int from; int max; bool step2; int run; };
    const Case cases[] = {
        {"gap after three", {{10, kHolding}, {11, kHolding}, {12, kHolding}, {14, kHolding}}, 0, 6, false, 3},
        {"from the middle", {{10, kHolding}, {11, kHolding}, {12, kHolding}, {14, kHolding}}, 1, 6, false, 2},
        {"last entry", {{10, kHolding}, {11, kHolding}}, 1, 6, false, 1},
        {"step of two", {{10, kHolding}, {12, kHolding}, {14, kHolding}}, 0, 6, true, 3},
        {"step of one with step2", {{10, kHolding}, {11, kHolding}}, 0, 6, true, 1},
        {"capped by max", {{10, kHolding}, {11, kHolding}, {12, kHolding}}, 0, 2, false, 2},
        {"max 0 still one", {{10, kHolding}, {11, kHolding}}, 0, 0, false, 1},
        {"negative max still one", {{10, kHolding}, {11, kHolding}}, 0, -5, false, 1},
        {"coil ends the run", {{10, kHolding}, {11, kCoil}, {12, kHolding}}, 0, 6, false, 1},
        {"input registers apart", {{10, kHolding}, {11, kInput}}, 0, 6, false, 1},
        {"coils run too", {{0, kCoil}, {1, kCoil}, {2, kCoil}}, 0, 96, false, 3},
        {"descending addresses", {{11, kHolding}, {10, kHolding}}, 0, 6, false, 1},
    };
    for (const auto& c : cases) {
        ModbusModel model;
        for (const Reg& reg : c.regs) model.Add(reg.address, reg.flags);
        // Poss in list order yields 0, 1, 2 and so on, so from can be read as an index into regs.
        EXPECT_EQ(Mult(model.Pars(), Poss(model.Pars(), false), c.from, c.max, c.step2), c.run) << c.what;
    }
    // The run follows the position list, not the parameter list.
    ModbusModel shuffled;
    shuffled.Add(12).Add(10).Add(11);
    // By address the positions are {1, 2, 0}, giving 10, 11, 12 and a run of three; in list order
    // the step from 12 down to 10 would end it at once.
    EXPECT_EQ(Mult(shuffled.Pars(), Poss(shuffled.Pars(), true), 0, 6, false), 3);
    // The two calls break different bounds: first from lies past the end of the position list,
    // then a listed position lies past the end of the parameters.
    EXPECT_THROW(Mult(shuffled.Pars(), InsMBPoss({0, 1}), 2, 6, false), std::out_of_range);
    EXPECT_THROW(Mult(shuffled.Pars(), InsMBPoss({5}), 0, 6, false), std::out_of_range);
}

TEST(MbpCodec, AlarmAndNetworkAddress) {
    ModbusModel model;
    model.Add(0, {.al = true}, kSignedTenths)
        .Add(1, {.al = true})
        .Add(2, {.netAdd = true})
        .Add(3, {.bit = true, .netAdd = true})
        .Add(4, {.netAdd = true}, kSignedTenths);
    InsMBParValues values = model.Values({L"-0.5", L"7", L"0", L"0", L"0"});
    // The fraction is cut off before the test for zero, so -0.5 counts as no alarm and the 7 after
    // it is returned.
    EXPECT_EQ(Alarm(model.Pars(), values), 7);
    values = model.Values({L"2.9", L"7"});
    // The first non-zero alarm wins, not the largest: 2.9 is cut to 2 and the 7 is not considered.
    EXPECT_EQ(Alarm(model.Pars(), values), 2);
    // The count covers all three flagged parameters, including the bit, which cannot hold 12 and
    // stays 0 in the expected numbers. The last one stores tenths and still reads 12, so the
    // address goes through the scaling of its type.
    EXPECT_EQ(SetNetAdd(model.Pars(), values, 12), 3);
    const std::vector<double> expected = {2.9, 7, 12, 0, 12};
    const std::vector<double> numbers = model.Numbers(values);
    for (size_t j = 0; j < expected.size(); ++j) EXPECT_DOUBLE_EQ(numbers[j], expected[j]) << j;
}

}  // namespace

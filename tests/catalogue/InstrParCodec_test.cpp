// Parameter vectors of the older network: packing, unpacking, selections and
// counts over small hand-made parameter lists.
#include <gtest/gtest.h>

#include <algorithm>

#include <boost/numeric/conversion/converter_policies.hpp>

#include "catalogue/InstrParCodec.h"
#include "core/TextConvert.h"
#include "tests/catalogue/HandMadeParams.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

const auto kTemper = MakeType<Temper>();
const auto kHumidityDiff = MakeType<HumidityDiff>();
const auto kByte = MakeType<CharOne>();

// Owns its hand-made parameters and hands out the model's list.
class Model {
public:
    // The parameter lives on the heap and pars_ keeps its plain address, which stays valid while
    // owned_ grows and when the whole Model is moved, as on return from TemperBitHumidityBit.
    // Returning *this lets calls be chained, and the order of the calls is the order of the list.
    Model& Add(std::shared_ptr<const RTTypePure> type, InstrParFlags flags = {}) {
        owned_.push_back(std::make_unique<HandMadeInstrPar>(std::move(type), flags));
        pars_.push_back(owned_.back().get());
        return *this;
    }
    const InstrPars& Pars() const { return pars_; }
    // Values read from their plain texts, one per parameter.
    InstrParValues Values(std::initializer_list<const wchar_t*> texts) const {
        // NewValue makes one value per parameter first, so values[j] exists before a text is read
        // into it. Fewer texts leave the remaining values as NewValue made them; more texts than
        // parameters would index past both lists.
        InstrParValues values = NewValue(pars_);
        size_t j = 0;
        for (const wchar_t* text : texts) FromWString(pars_[j]->RTTPure(), text, values[j]), ++j;
        return values;
    }
    std::vector<double> Numbers(const InstrParValues& values) const {
        std::vector<double> numbers;
        for (size_t j = 0; j < pars_.size(); ++j) numbers.push_back(pars_[j]->RTTPure().ToDouble(values[j]));
        return numbers;
    }

private:
    // Declared before pars_, whose plain pointers refer to the objects held here.
    std::vector<std::unique_ptr<HandMadeInstrPar>> owned_;
    InstrPars pars_;
};

Model TemperBitHumidityBit() {
    Model model;
    model.Add(kTemper).Add(kBit).Add(kHumidity).Add(kBit);
    return model;
}

TEST(InstrParCodec, BytePartsThenOneBitArea) {
    const Model model = TemperBitHumidityBit();
    // Temper and humidity take two bytes each, which makes 4. The two bits share one further byte,
    // so the whole list takes 5.
    EXPECT_EQ(Bytes(model.Pars()), 4u);
    EXPECT_EQ(Bits(model.Pars()), 2u);
    EXPECT_EQ(Size(model.Pars()), 5u);
    const VUC packed = ToVUC(model.Pars(), model.Values({L"-55", L"1", L"12.3", L"1"}));
    // The byte values come first in list order, then the bits. The temper -55 packs as 0, the
    // humidity 12.3 as 123 tenths, which is 0x7B, and the two set bits give 1 + 2 = 0x03.
    EXPECT_EQ(packed, VUC({0x00, 0x00, 0x00, 0x7B, 0x03}));

    InstrParValues values = NewValue(model.Pars());
    FromVUC(model.Pars(), values, packed);
    const std::vector<double> expected = {-55.0, 1.0, 12.3, 1.0};
    const std::vector<double> numbers = model.Numbers(values);
    for (size_t j = 0; j < expected.size(); ++j) EXPECT_DOUBLE_EQ(numbers[j], expected[j]) << j;
}

TEST(InstrParCodec, BitAreaSizesAndOrder) {
    // Each pair is a number of bits and the bytes they need, rounded up: 8 bits still fit in one
    // byte and the ninth opens a second.
    for (const auto& [count, size] : {std::pair{0u, 0u}, {1u, 1u}, {8u, 1u}, {9u, 2u}, {16u, 2u}, {17u, 3u}}) {
        Model model;
        for (unsigned int i = 0; i < count; ++i) model.Add(kBit);
        EXPECT_EQ(Size(model.Pars()), size) << count << " bits";
    }
    // Bits 0, 3 and 8 set, between whole-byte values: least significant bit first.
    Model model;
    // The list is one bit, the byte 17, eight bits and the byte 34. Both bytes move to the front,
    // and the nine bits keep their order behind them: bits 0 and 3 give 1 + 8 = 0x09, bit 8 starts
    // the next byte as 0x01.
    model.Add(kBit).Add(kByte);
    for (int i = 0; i < 8; ++i) model.Add(kBit);
    model.Add(kByte);
    const InstrParValues values =
        model.Values({L"1", L"17", L"0", L"0", L"1", L"0", L"0", L"0", L"0", L"1", L"34"});
    const VUC packed = ToVUC(model.Pars(), values);
    EXPECT_EQ(packed, VUC({17, 34, 0x09, 0x01}));
    InstrParValues back = NewValue(model.Pars());
    FromVUC(model.Pars(), back, packed);
    EXPECT_EQ(model.Numbers(back), model.Numbers(values));
}

TEST(InstrParCodec, EmptyListIsTheEmptyVector) {
    const InstrPars none;
    InstrParValues values;
    EXPECT_EQ(Size(none), 0u);
    EXPECT_TRUE(ToVUC(none, values).empty());
    EXPECT_NO_THROW(FromVUC(none, values, VUC{}));
}

TEST(InstrParCodec, WrongSizeIsARangeErrorAndChangesNothing) {
    const Model model = TemperBitHumidityBit();
    // The right size is 5, so these are one byte short and one too long. Four bytes would cover
    // the byte part and lack just the bit area. The filler 0xFF differs from the packed values, so
    // a partial write would show in the comparison with before.
    for (const VUC& wrong : {VUC(4, 0xFF), VUC(6, 0xFF)}) {
        InstrParValues values = model.Values({L"10", L"1", L"20", L"0"});
        const VUC before = ToVUC(model.Pars(), values);
        try {
            FromVUC(model.Pars(), values, wrong);
            ADD_FAILURE() << wrong.size() << " bytes were unpacked";
        } catch (const std::range_error& e) {
            // The same text is expected for a broken value type further down, so it is the
            // exception type that tells the two cases apart: std::range_error is a runtime error,
            // not a std::logic_error.
            EXPECT_STREQ(e.what(), "In DV::FromVUC(InstrPars& iP,const VUC& v)");
        }
        EXPECT_EQ(ToVUC(model.Pars(), values), before);
    }
}

TEST(InstrParCodec, TooFewValuesAreOutOfRange) {
    const Model model = TemperBitHumidityBit();
    InstrParValues values = NewValue(model.Pars());
    values.pop_back();
    EXPECT_THROW(ToVUC(model.Pars(), values), std::out_of_range);
    // Five bytes is the correct size for this list, so the missing value is what raises the
    // exception here, not the size check.
    EXPECT_THROW(FromVUC(model.Pars(), values, VUC(5, 0)), std::out_of_range);
}

TEST(InstrParCodec, ValueOfAnotherMeasureIsABadAnyCast) {
    const Model model = TemperBitHumidityBit();
    InstrParValues values = NewValue(model.Pars());
    // Both measures take two bytes, but the value holds another C++ type than the humidity
    // parameter expects, and the cast inside the any refuses it.
    values[2] = kTemper->NewValue();
    EXPECT_THROW(ToVUC(model.Pars(), values), boost::bad_any_cast);
}

TEST(InstrParCodec, AlarmIsTheFirstNonZeroCode) {
    struct Case { std::vector<const wchar_t*> texts; int alarm; };
    // Codes are cut towards zero before they are tested: 2.9 gives 2, -3.5 gives -3, and -0.5
    // becomes 0 and raises no alarm. The fourth parameter carries no alarm flag, so its 9 is
    // ignored even when the others are 0.
    const Case cases[] = {
        {{L"0", L"5", L"7", L"9"}, 5},
        {{L"0", L"0", L"0", L"9"}, 0},
        {{L"2.9", L"0", L"0", L"0"}, 2},
        {{L"-0.5", L"0", L"0", L"0"}, 0},
        {{L"-3.5", L"0", L"0", L"0"}, -3},
    };
    for (const auto& c : cases) {
        Model model;
        model.Add(kHumidityDiff, {.al = true}).Add(kByte, {.al = true}).Add(kByte, {.al = true}).Add(kByte);
        InstrParValues values = NewValue(model.Pars());
        for (size_t j = 0; j < c.texts.size(); ++j) FromWString(model.Pars()[j]->RTTPure(), c.texts[j], values[j]);
        EXPECT_EQ(Alarm(model.Pars(), values), c.alarm) << WStrToStr(c.texts[0]);
    }
    // 4294967295 is 2^32 - 1, above the 2147483647 a 32-bit int can hold. The conversion throws
    // instead of wrapping to a negative code.
    Model huge;
    huge.Add(kHours, {.al = true});
    EXPECT_THROW(Alarm(huge.Pars(), huge.Values({L"4294967295"})), boost::numeric::positive_overflow);
}

TEST(InstrParCodec, SelectionsByFlags) {
    Model model;
    model.Add(kByte, {.read = true})
        .Add(kByte, {.set = true})
        .Add(kByte, {.read = true, .set = true})
        .Add(kByte, {.set = true, .slave = true})
        .Add(kByte, {.set = true, .bitSub = true})
        .Add(kByte, {.set = true, .pad = true})
        .Add(kByte, {.set = true});
    // Each value equals its own position in the list, so the expected numbers below serve both as
    // values and as indices into model.Pars().
    const InstrParValues values = model.Values({L"0", L"1", L"2", L"3", L"4", L"5", L"6"});
    struct Case { const char* what; InstrPars pars; InstrParValues values; std::vector<double> numbers; };
    // Setting by hand leaves out position 2, which is also read, and positions 3, 4 and 5, which
    // are slave, bit-sub and pad. That leaves 1 and 6 of the six set parameters.
    const Case cases[] = {
        {"read", JustRead(model.Pars()), JustRead(model.Pars(), values), {0, 2}},
        {"set", JustSet(model.Pars()), JustSet(model.Pars(), values), {1, 2, 3, 4, 5, 6}},
        {"set by hand", JustSetManual(model.Pars()), JustSetManual(model.Pars(), values), {1, 6}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.pars.size(), c.numbers.size()) << c.what;
        ASSERT_EQ(c.values.size(), c.numbers.size()) << c.what;
        for (size_t j = 0; j < c.numbers.size(); ++j) {
            EXPECT_EQ(c.pars[j], model.Pars()[static_cast<size_t>(c.numbers[j])]) << c.what;
            EXPECT_EQ(kByte->ToDouble(c.values[j]), c.numbers[j]) << c.what;
        }
    }
}

TEST(InstrParCodec, NetworkAddressIntoEveryFlaggedValue) {
    Model model;
    model.Add(kByte, {.maNetAdd = true}).Add(kByte).Add(kHumidity, {.maNetAdd = true}).Add(kBit, {.maNetAdd = true});
    InstrParValues values = NewValue(model.Pars());
    // The result counts the flagged parameters, not the values that changed: the bit refuses 12
    // and keeps 0, yet it is counted.
    EXPECT_EQ(SetMaNetAdd(model.Pars(), values, 12), 3);
    EXPECT_EQ(model.Numbers(values), std::vector<double>({12, 0, 12, 0})) << "a bit cannot hold 12 and stays";
    EXPECT_EQ(SetMaNetAdd(model.Pars(), values, 1), 3);
    EXPECT_EQ(model.Numbers(values), std::vector<double>({1, 0, 1, 1}));
}

TEST(InstrParCodec, OriginatingAddressIsTheFirstFlaggedValue) {
    Model model;
    model.Add(kByte).Add(kByte, {.originating = true}).Add(kByte, {.originating = true});
    // The first flagged value decides even when it is 0; the 4 behind it is not used instead. A
    // list without a flagged parameter gives 0 as well, so the result does not tell these two
    // cases apart.
    EXPECT_EQ(NetPrOrAdd(model.Pars(), model.Values({L"9", L"0", L"4"})), 0);
    EXPECT_EQ(NetPrOrAdd(model.Pars(), model.Values({L"9", L"21", L"4"})), 21);
    Model none;
    none.Add(kByte);
    EXPECT_EQ(NetPrOrAdd(none.Pars(), none.Values({L"9"})), 0);
}

TEST(InstrParCodec, ModeCountsOfNonZeroValues) {
    Model model;
    model.Add(kBit, {.liquid = true})
        .Add(kHumidityDiff, {.liquid = true, .hotGas = true})
        .Add(kBit, {.turbo = true})
        .Add(kBit, {.boost = true})
        .Add(kBit, {.liquid = true});
    // Here -0.1 counts as non-zero, while Alarm would cut it to 0. Liquid therefore counts 1, -0.1
    // and the last 1, which makes 3.
    const InstrParValues values = model.Values({L"1", L"-0.1", L"0", L"1", L"1"});
    EXPECT_EQ(RequireLiqRef(model.Pars(), values), 3);
    EXPECT_EQ(RequireHotGas(model.Pars(), values), 1);
    EXPECT_EQ(TurboMode(model.Pars(), values), 0);
    EXPECT_EQ(BoostMode(model.Pars(), values), 1);
}

// A script's value type that breaks the contract: it reports other widths
// from one call to the next, and its byte form is whatever it was given.
class FickleType : public RTP<CharOne> {
public:
    FickleType(std::vector<unsigned int> bytes, std::vector<unsigned int> bits, VUC form)
        : bytes_(std::move(bytes)), bits_(std::move(bits)), form_(std::move(form)) {}
    unsigned int Bytes() const override { return Next(bytes_, bytesCalls_); }
    unsigned int Bits() const override { return Next(bits_, bitsCalls_); }
    VUC ToVUC(const boost::any&) const override { return form_; }
    // Storing the raw bytes as the value lets a test see exactly which bytes were handed over.
    void FromVUC(const VUC& bytes, boost::any& value) const override { value = bytes; }

private:
    // The widths in turn, the last one for good.
    static unsigned int Next(const std::vector<unsigned int>& widths, size_t& calls) {
        // The index stops at the last entry however many calls follow. The list must not be empty,
        // because size() - 1 would then wrap round.
        return widths[std::min(calls++, widths.size() - 1)];
    }
    std::vector<unsigned int> bytes_, bits_;
    VUC form_;
    // The counters change inside the const width methods, hence mutable.
    mutable size_t bytesCalls_ = 0, bitsCalls_ = 0;
};

TEST(InstrParCodec, ValueTypesThatBreakTheirWidthsAreLogicErrors) {
    {
        Model model;
        // The first width asked for is 2, which fits the two bytes given; later calls say 1. So
        // 0xAB alone is handed over, and the cursor stops one byte before the end.
        model.Add(std::make_shared<FickleType>(std::vector{2u, 1u}, std::vector{0u}, VUC{}));
        InstrParValues values(1);
        try {
            FromVUC(model.Pars(), values, VUC{0xAB, 0xCD});
            ADD_FAILURE() << "the cursor did not end at the byte part's end";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "In DV::FromVUC(InstrPars& iP,const VUC& v)");
        }
        EXPECT_EQ(boost::any_cast<VUC>(values[0]), VUC{0xAB}) << "what was unpacked keeps its content";
    }
    {
        Model model;
        // The bit width falls from 1 to 0 between calls, so the size worked out first no longer
        // matches what is packed.
        model.Add(std::make_shared<FickleType>(std::vector{0u}, std::vector{1u, 0u}, VUC{1}));
        EXPECT_THROW(ToVUC(model.Pars(), InstrParValues(1)), std::logic_error);
    }
    {
        // A byte form shorter than the widths say is refused, never read past.
        Model model;
        // Four bytes are announced, but the form holds one.
        model.Add(std::make_shared<FickleType>(std::vector{4u}, std::vector{0u}, VUC{1}));
        EXPECT_THROW(ToVUC(model.Pars(), InstrParValues(1)), std::logic_error);
    }
}

}  // namespace

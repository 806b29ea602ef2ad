// The contract every value type keeps, run over all 31 measures.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "core/TextConvert.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

class ValueTypeContract : public ::testing::TestWithParam<ValueTypeCase> {
protected:
    const RTTRange& Type() const { return *GetParam().type; }
    // A value of another measure than this type's: the next one in the list.
    boost::any OtherMeasureValue() const {
        const auto& all = AllValueTypes();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].name == GetParam().name) return all[(i + 1) % all.size()].type->NewValue();
        throw std::logic_error("unknown value type");
    }
    // A value whose byte form is not the default one, to see failures leave it.
    boost::any NonDefaultValue() const {
        VUC bytes(GetParam().bytes + (GetParam().bits + 7) / 8, 0);
        bytes.back() = 1;
        return ValueFromBytes(Type(), bytes);
    }
};

TEST_P(ValueTypeContract, WidthsAndNewValue) {
    const auto& c = GetParam();
    EXPECT_EQ(Type().Bytes(), c.bytes);
    EXPECT_EQ(Type().Bits(), c.bits);
    const boost::any value = Type().NewValue();
    EXPECT_EQ(Type().ToVUC(value), VUC(c.bytes + (c.bits + 7) / 8, 0));
    EXPECT_DOUBLE_EQ(Type().ToDouble(value), c.newNumber);
}

TEST_P(ValueTypeContract, NewValuesAreIndependent) {
    boost::any changed = Type().NewValue();
    const boost::any untouched = Type().NewValue();
    Type().FromVUC(Type().ToVUC(NonDefaultValue()), changed);
    EXPECT_NE(Type().ToVUC(changed), Type().ToVUC(untouched));
    EXPECT_EQ(Type().ToVUC(untouched), Type().ToVUC(Type().NewValue()));
}

TEST_P(ValueTypeContract, RangeValuesAndUnitComeBackAsGiven) {
    const auto& c = GetParam();
    for (const boost::any& bound : {Type().MinValue(), Type().MaxValue(), Type().DftValue()}) {
        EXPECT_EQ(Type().ToVUC(bound).size(), c.bytes + (c.bits + 7) / 8);
        std::wostringstream text;
        Type().WOstream(text, bound);
        EXPECT_FALSE(text.str().empty());
        boost::any copy = bound;
        Type().FromVUC(Type().ToVUC(bound), copy);
        std::wistringstream in(L"1");
        Type().WIstream(in, copy);
        (void)Type().ToDouble(copy);
    }
    EXPECT_EQ(Type().Units(), L"/");
}

// Bytes to value to bytes, and through the plain text into a fresh value,
// for every byte form of one and two bytes and a spread of the larger ones.
TEST_P(ValueTypeContract, BytesAndTextRoundTripAcrossTheRange) {
    for (const VUC& bytes : ByteFormsAcrossRange(GetParam())) {
        const boost::any value = ValueFromBytes(Type(), bytes);
        ASSERT_EQ(Type().ToVUC(value), bytes);
        const std::wstring text = ToWString(Type(), value);
        const boost::any reread = ValueFromText(Type(), text);
        ASSERT_EQ(Type().ToVUC(reread), bytes) << "text " << WStrToStr(text);
        ASSERT_EQ(ToWString(Type(), reread), text);
        ASSERT_DOUBLE_EQ(Type().ToDouble(reread), Type().ToDouble(value));
    }
}

TEST_P(ValueTypeContract, WrongSizeIsARangeErrorAndLeavesTheValue) {
    const auto& c = GetParam();
    const size_t size = c.bytes + (c.bits + 7) / 8;
    for (size_t wrong : {size - 1, size + 1}) {
        boost::any value = NonDefaultValue();
        const VUC before = Type().ToVUC(value);
        try {
            Type().FromVUC(VUC(wrong, 0xAA), value);
            ADD_FAILURE() << "no error for " << wrong << " bytes";
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), "In UVector2Struct");
        }
        EXPECT_EQ(Type().ToVUC(value), before);
    }
}

TEST_P(ValueTypeContract, ValueOfAnotherMeasureIsABadAnyCastBeforeAnythingIsTouched) {
    const VUC bytes = Type().ToVUC(Type().NewValue());
    for (boost::any wrong : {boost::any(), OtherMeasureValue()}) {
        const boost::any original = wrong;
        EXPECT_THROW(Type().ToVUC(wrong), boost::bad_any_cast);
        EXPECT_THROW(Type().FromVUC(bytes, wrong), boost::bad_any_cast);
        EXPECT_THROW(Type().ToDouble(wrong), boost::bad_any_cast);
        std::wostringstream out;
        EXPECT_THROW(Type().WOstream(out, wrong), boost::bad_any_cast);
        EXPECT_TRUE(out.str().empty());
        std::wistringstream in(L"1 2");
        EXPECT_THROW(Type().WIstream(in, wrong), boost::bad_any_cast);
        EXPECT_EQ(in.tellg(), 0);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(wrong.type(), original.type());
    }
}

TEST_P(ValueTypeContract, TextWithoutNumberFailsTheStreamAndLeavesTheValue) {
    boost::any value = NonDefaultValue();
    const VUC before = Type().ToVUC(value);
    std::wistringstream in(L"abc");
    Type().WIstream(in, value);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(Type().ToVUC(value), before);
}

TEST_P(ValueTypeContract, ReaderStopsAfterTheNumber) {
    boost::any value = Type().NewValue();
    std::wistringstream in(L" 1xyz");
    Type().WIstream(in, value);
    EXPECT_FALSE(in.fail());
    std::wstring rest;
    in >> rest;
    EXPECT_EQ(rest, L"xyz");
    EXPECT_EQ(ToWString(Type(), value), L"1");
}

// The history reader takes the bytes of a plain count for its number without
// asking the value, so a type may call itself one only when that holds for
// every form; the four counts of whole bytes do.
TEST_P(ValueTypeContract, APlainCountsNumberIsItsBytes) {
    const auto& c = GetParam();
    const bool count = c.name == "Delay3" || c.name == "Dy3" || c.name == "HourCounter" || c.name == "CharOne";
    EXPECT_EQ(Type().IsPlainCount(), count);
    if (!count) return;
    for (const unsigned char fill : {0x00, 0x01, 0x7F, 0x80, 0xA5, 0xFF}) {
        VUC form(c.bytes, fill);
        form.front() ^= 0x5A;
        double bytes = 0;
        for (unsigned char byte : form) bytes = bytes * 256 + byte;
        EXPECT_EQ(Type().ToDouble(ValueFromBytes(Type(), form)), bytes) << static_cast<int>(fill);
    }
}

INSTANTIATE_TEST_SUITE_P(AllMeasures, ValueTypeContract, ::testing::ValuesIn(AllValueTypes()),
                         [](const auto& info) { return info.param.name; });

// The decimal reader keeps a fraction and leaves what follows unread.
TEST(ValueTypeInterface, DecimalReaderTakesOneNumber) {
    const auto humidity = MakeType<Humidity>();
    boost::any value = humidity->NewValue();
    std::wistringstream in(L" 12.5abc");
    humidity->WIstream(in, value);
    EXPECT_DOUBLE_EQ(humidity->ToDouble(value), 12.5);
    std::wstring rest;
    in >> rest;
    EXPECT_EQ(rest, L"abc");
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "catalogue/Measures.h"
#include "catalogue/RTP.h"
#include "comm/HistoryColumn.h"

using namespace Dravenco;

namespace {

// A type with whole bytes and bits at once, as a script may make one.
class ByteAndBits final : public RTTypePure {
public:
    boost::any NewValue() const override { return 0u; }
    unsigned int Bytes() const override { return 1; }
    unsigned int Bits() const override { return 2; }
    VUC ToVUC(const boost::any&) const override { return {0, 0}; }
    void FromVUC(const VUC& form, boost::any& value) const override {
        if (form.size() != 2) throw std::range_error("In UVector2Struct");
        boost::any_cast<unsigned&>(value) = form[0] * 4u + form[1];
    }
    std::wostream& WOstream(std::wostream& s, const boost::any&) const override { return s; }
    std::wistream& WIstream(std::wistream& s, boost::any&) const override { return s; }
    double ToDouble(const boost::any& value) const override { return boost::any_cast<unsigned>(value); }
};

// What the value type itself makes of the form.
double Direct(const RTTypePure& type, const VUC& form) {
    boost::any value = type.NewValue();
    type.FromVUC(form, value);
    return type.ToDouble(value);
}

TEST(HistoryColumn, GivesWhatTheValueTypeGivesForEveryForm) {
    const std::shared_ptr<const RTTypePure> types[] = {
        std::make_shared<RTP<CharOne>>(), std::make_shared<RTP<Temper>>(),       std::make_shared<RTP<Msr_I16D2>>(),
        std::make_shared<RTP<Delay3>>(),  std::make_shared<RTP<HourCounter>>(), std::make_shared<RTP<bool>>(),
        std::make_shared<ByteAndBits>(),
    };
    std::mt19937 random(571);
    for (const auto& type : types) {
        // The parameter stands after two bytes and three bits of others, so
        // that its bits cross into the second byte of the bit area.
        const size_t bytes = type->Bytes(), bitArea = 2 + bytes;
        HistoryColumn column(*type, 2, 3);
        VUC block(bitArea + 2 + HistoryColumn::blockPadding);
        // Many more forms than the column keeps, met again and again.
        for (int i = 0; i < 200000; ++i) {
            for (size_t b = 0; b < bitArea + 2; ++b) block[b] = static_cast<unsigned char>(random() % (i % 7 == 0 ? 256 : 3));
            VUC form(block.begin() + 2, block.begin() + 2 + static_cast<std::ptrdiff_t>(bytes));
            if (type->Bits() > 0) {
                form.push_back(0);
                for (unsigned k = 0; k < type->Bits(); ++k)
                    if (block[bitArea + (3 + k) / 8] & (1u << ((3 + k) % 8))) form.back() |= static_cast<unsigned char>(1u << k);
            }
            ASSERT_EQ(column.Decode(block.data(), bitArea), Direct(*type, form)) << i;
        }
    }
}

}  // namespace

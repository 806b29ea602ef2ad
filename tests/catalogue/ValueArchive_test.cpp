// A value saved into a wide XML archive and read back, for every measure.
#include <gtest/gtest.h>

#include <sstream>

#include <boost/archive/archive_exception.hpp>

#include "catalogue/ValueArchive.h"
#include "core/TextConvert.h"
#include "tests/catalogue/CommaDecimalLocale.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

// Gives the complete XML document. The inner block destroys the archive first, because its
// destructor writes the closing tags; without it the text would end too early to be read back.
std::wstring Saved(const RTTypePure& type, const boost::any& value) {
    std::wostringstream stream;
    {
        boost::archive::xml_woarchive archive(stream);
        SaveValueText(archive, type, value);
    }
    return stream.str();
}

void Load(const std::wstring& xml, const RTTypePure& type, boost::any& value) {
    std::wistringstream stream(xml);
    boost::archive::xml_wiarchive archive(stream);
    LoadValueText(archive, type, value);
}

// Saved in an operator's locale with a decimal comma, so that the archive
// must hold the classic texts to come back equal.
TEST(ValueArchive, EverySavedValueReadsBackEqual) {
    const CommaDecimalLocale comma;
    for (const ValueTypeCase& c : AllValueTypes()) {
        const auto forms = ByteFormsAcrossRange(c);
        // Takes at most 40 forms for a type: 65536 forms give a step of 1639, 256 give 7. The
        // added 1 keeps the step from being 0 when there are fewer than 40.
        for (size_t i = 0; i < forms.size(); i += forms.size() / 40 + 1) {
            const boost::any original = ValueFromBytes(*c.type, forms[i]);
            boost::any loaded = c.type->NewValue();
            Load(Saved(*c.type, original), *c.type, loaded);
            ASSERT_EQ(c.type->ToVUC(loaded), forms[i]) << c.name;
        }
        // The step usually passes over the last form, so the top end of the range is tested by
        // itself.
        const boost::any last = ValueFromBytes(*c.type, forms.back());
        boost::any loaded = c.type->NewValue();
        Load(Saved(*c.type, last), *c.type, loaded);
        EXPECT_EQ(c.type->ToVUC(loaded), forms.back()) << c.name;
    }
}

TEST(ValueArchive, ElementHoldsThePlainText) {
    const CommaDecimalLocale comma;
    struct Case { std::shared_ptr<const RTTRange> type; VUC bytes; const wchar_t* element; };
    // The text is the plain number, without a time form or the locale's marks: 0x3039 is 12345
    // tenths, 1234.5; 0x0E8D is 3725 seconds and not 1:02:05; 0xFFFE is -2 hundredths, -0.02.
    const Case cases[] = {
        {MakeType<Humidity>(), {0x30, 0x39}, L"<v>1234.5</v>"},
        {MakeType<Delay3>(), {0x00, 0x0E, 0x8D}, L"<v>3725</v>"},
        {MakeType<HourCounter>(), {0x00, 0x05, 0x7E, 0x40}, L"<v>360000</v>"},
        {MakeType<bool>(false, true, false), {0x01}, L"<v>1</v>"},
        {MakeType<Msr_I16D2>(), {0xFF, 0xFE}, L"<v>-0.02</v>"},
    };
    for (const auto& c : cases) {
        const std::wstring xml = Saved(*c.type, ValueFromBytes(*c.type, c.bytes));
        EXPECT_NE(xml.find(c.element), std::wstring::npos) << WStrToStr(xml);
    }
}

TEST(ValueArchive, UnreadableTextOrElementLeavesTheValue) {
    const auto humidity = MakeType<Humidity>();
    const std::wstring good = Saved(*humidity, ValueFromText(*humidity, L"12.5"));

    boost::any value = ValueFromText(*humidity, L"7");
    std::wstring letters = good;
    // The XML stays well formed and just the number is gone, so loading ends without an exception
    // and the value keeps its 7.
    letters.replace(letters.find(L"12.5"), 4, L"abc");
    Load(letters, *humidity, value);
    EXPECT_EQ(humidity->ToDouble(value), 7.0);

    const size_t start = good.find(L"<v>");
    // The 4 is the length of the closing tag, so the element is cut out whole.
    const std::wstring missing = good.substr(0, start) + good.substr(good.find(L"</v>") + 4);
    // Keeps the opening tag and one digit, so the document breaks off inside the element. Unlike
    // unreadable text, damage to the structure throws, and the value still stays.
    const std::wstring truncated = good.substr(0, start + 4);
    for (const std::wstring& damaged : {missing, truncated})
        EXPECT_THROW(Load(damaged, *humidity, value), boost::archive::archive_exception) << WStrToStr(damaged);
    EXPECT_EQ(humidity->ToDouble(value), 7.0);
}

}  // namespace

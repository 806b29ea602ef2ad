/*
 * Reads a template's bytes from front to back through one cursor, first the header and then as
 * many controls as its count states, and builds the items from them. Fields must be read in the
 * order they were written, because each read moves the cursor. Whatever does not fit throws a
 * TemplateError with the cursor's byte position, so a caller gets the whole template or nothing.
 */
#include "editors/templates/TemplateParse.h"

#include <string>

#include "core/TextConvert.h"
#include "editors/templates/TemplateBytes.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

namespace {

constexpr uint32_t kOrdinalMarker = 0xFFFF;

class TemplateReader {
public:
    explicit TemplateReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw TemplateError("Dialog template: " + what + " at byte " + std::to_string(pos_));
    }

    uint32_t Word(const char* what) {
        // The cursor never passes the end, so this unsigned subtraction cannot wrap; a check of
        // pos_ + 2 is not needed.
        if (bytes_.size() - pos_ < 2) Fail(std::string("the bytes end before the ") + what);
        const uint32_t value = bytes_[pos_] | static_cast<uint32_t>(bytes_[pos_ + 1]) << 8;
        pos_ += 2;
        return value;
    }

    uint32_t DWord(const char* what) {
        // The low word is read in a statement of its own, as the operands of | have no fixed order
        // of evaluation.
        const uint32_t low = Word(what);
        return low | Word(what) << 16;
    }

    // The cast restores the sign: 0xFFF6 comes back as -10.
    int32_t Signed(const char* what) { return static_cast<int16_t>(Word(what)); }

    // A zero-terminated UTF-16 text where a text is expected.
    std::wstring Text(const char* what) {
        std::u16string units;
        for (uint32_t unit = Word(what); unit != 0; unit = Word(what)) {
            // The marker means an ordinal only as the first unit; later in a text it is taken as
            // an ordinary unit.
            if (units.empty() && unit == kOrdinalMarker) Fail(std::string("an ordinal in place of the ") + what);
            units.push_back(static_cast<char16_t>(unit));
        }
        return Utf16ToWide(units);
    }

    // The value has already been read, so the cursor goes back one word to name the byte where it
    // starts: a refused menu is reported at byte 18, not 20.
    void Expect(uint32_t value, uint32_t expected, const std::string& what) {
        if (value != expected) {
            pos_ -= 2;
            Fail(what);
        }
    }

    // Positions count from the template's first byte, as in WinTemplate: after a header of 46
    // bytes, two zero bytes are skipped.
    void SkipPadding() {
        while (pos_ % kTemplateAlignment != 0) {
            if (pos_ == bytes_.size()) Fail("the bytes end before a control");
            if (bytes_[pos_] != 0) Fail("a padding byte that is not zero");
            ++pos_;
        }
    }

    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    std::span<const unsigned char> bytes_;
    size_t pos_ = 0;
};

InterfItem ReadContainer(TemplateReader& in, unsigned& count) {
    const uint32_t style = in.DWord("dialog style");
    // This comes before the font check, which would also refuse the value 0xFFFF0001, but with a
    // message about DS_SETFONT.
    if ((style & 0xFFFF) == 1 && style >> 16 == kOrdinalMarker) in.Fail("an extended template, which is not read,");
    if (!(style & Win::DS_SETFONT)) in.Fail("a dialog style without DS_SETFONT");
    in.Expect(in.Word("extended style"), 0, "a dialog extended style");
    in.Expect(in.Word("extended style"), 0, "a dialog extended style");
    count = in.Word("control count");
    if (count == 0 || count == kOrdinalMarker) in.Fail("a control count of " + std::to_string(count));
    // Declarators are evaluated from left to right, so x is read before y.
    const int32_t x = in.Signed("dialog rectangle"), y = in.Signed("dialog rectangle");
    const int32_t cx = in.Signed("dialog rectangle"), cy = in.Signed("dialog rectangle");
    in.Expect(in.Word("menu"), 0, "a menu");
    in.Expect(in.Word("window class"), 0, "a window class of its own");
    std::wstring caption = in.Text("caption");
    const auto points = static_cast<int32_t>(in.Word("font size"));
    if (points == 0) in.Fail("a font size of 0");
    std::wstring face = in.Text("font face name");
    if (face.empty()) in.Fail("an empty font face name");
    return InterfItem(0, 0, style, std::move(caption), x, y, cx, cy, 0, points, std::move(face));
}

InterfItem ReadControl(TemplateReader& in) {
    in.SkipPadding();
    const uint32_t style = in.DWord("control style");
    const uint32_t exStyle = in.DWord("control extended style");
    const int32_t x = in.Signed("control rectangle"), y = in.Signed("control rectangle");
    const int32_t cx = in.Signed("control rectangle"), cy = in.Signed("control rectangle");
    const auto id = static_cast<int32_t>(in.Word("control id"));
    in.Expect(in.Word("control class"), kOrdinalMarker, "a class name in place of a class ordinal");
    const auto cls = static_cast<int32_t>(in.Word("control class"));
    std::wstring title = in.Text("control title");
    in.Expect(in.Word("creation data size"), 0, "creation data");
    return InterfItem(id, cls, style, std::move(title), x, y, cx, cy, exStyle, 0, L"");
}

}  // namespace

InterfWin ParseWinTemplate(std::span<const unsigned char> bytes) {
    TemplateReader in(bytes);
    unsigned count = 0;
    std::vector<InterfItem> items{ReadContainer(in, count)};
    // Padding is skipped only before a control, so padding after the last one is refused below.
    for (unsigned i = 0; i < count; ++i) items.push_back(ReadControl(in));
    if (!in.AtEnd()) in.Fail("bytes after the last control");
    return InterfWin(std::move(items));
}

}  // namespace Dravenco

/*
 * Carries the contents of a workbook, or the reason for refusing it, as text and reads that text
 * back. The writers emit a first line, then either one refusal or sheets, each followed by its
 * cells, and a closing "end". ParseXlsAnswer walks the same form with a Reader that consumes the
 * text from the front, and throws std::runtime_error at the first departure from it. Numbers and
 * texts must be spelled just as the writers spell them.
 */
#include "platform/sheet/XlsAnswer.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

constexpr std::string_view FirstLine = "xlsread 1\n";

// The size in bytes goes first, so the text may itself hold line ends: "abc" is written as 3, a
// line end, abc, a line end.
void AppendText(std::string& out, const std::string& text) {
    out += std::to_string(text.size()) + '\n' + text + '\n';
}

std::string Place(const std::pair<int, int>& cell) {
    return std::to_string(cell.first) + ' ' + std::to_string(cell.second) + ' ';
}

// The bit pattern brings back exactly the same double, negative zero included, with no rounding
// through decimals: 1.0 is 3ff0000000000000. The buffer holds 16 digits and the closing zero.
std::string BitsOf(double value) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
    return digits;
}

// A cursor over the answer: rest_ is what is still unread, and each successful read shortens it.
// It only views the caller's text, which must outlive the Reader and the words it returns.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }

    // The word up to the next space or line end, which is consumed.
    std::string_view Word(char stop) {
        const size_t end = rest_.find(stop);
        if (end == std::string_view::npos) Fail("a line is cut short");
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return word;
    }

    // Decimal in its one canonical spelling, so that no two answers mean the same.
    template <typename T>
    T Number(char stop, T least, T most) {
        const std::string_view word = Word(stop);
        T value{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars would accept "007" and "-0", so the value is written out again and must match
        // the word. The limits are tested last, when the value is known to be good.
        if (error != std::errc() || end != word.data() + word.size() || std::to_string(value) != word ||
            value < least || value > most)
            Fail("\"" + std::string(word) + "\" is not a number the form allows here");
        return value;
    }

    double Bits() {
        const std::string_view word = Word('\n');
        uint64_t bits = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), bits, 16);
        // Comparing with BitsOf also rejects capital hex digits, which from_chars accepts.
        if (word.size() != 16 || error != std::errc() || end != word.data() + word.size() || word != BitsOf(std::bit_cast<double>(bits)))
            Fail("\"" + std::string(word) + "\" is not the 16 hex digits of a double");
        return std::bit_cast<double>(bits);
    }

    // Consumes nothing when the word does not match, so the parser can try one kind of line after
    // another.
    bool Take(std::string_view word) {
        if (!rest_.starts_with(word)) return false;
        rest_.remove_prefix(word.size());
        return true;
    }

    std::string Text() {
        const size_t size = Number<size_t>('\n', 0, std::numeric_limits<size_t>::max());
        // substr would quietly return less than asked for, so the size is compared with what is
        // left first.
        if (size > rest_.size()) Fail("a text is cut short");
        std::string text(rest_.substr(0, size));
        rest_.remove_prefix(size);
        if (rest_.empty() || rest_.front() != '\n') Fail("a text is not followed by a line end");
        rest_.remove_prefix(1);
        // The text must survive the trip to wide characters and back byte for byte.
        if (WideToUtf8(Utf8ToWide(text)) != text) Fail("a text is not UTF-8");
        return text;
    }

    [[noreturn]] static void Fail(const std::string& what) {
        throw std::runtime_error("malformed answer: " + what);
    }

private:
    std::string_view rest_;
};

std::pair<int, int> CellPlace(Reader& in) {
    const int row = in.Number<int>(' ', 1, XlsMaxRows);
    const int column = in.Number<int>(' ', 1, XlsMaxColumns);
    return {row, column};
}

}  // namespace

std::string XlsAnswerText(const std::vector<XlsSheet>& sheets) {
    std::string out(FirstLine);
    for (const auto& sheet : sheets) {
        out += "sheet ";
        AppendText(out, WideToUtf8(sheet.name));
        // The cells come out in the map's order, by row and then by column, which is the order
        // ParseXlsAnswer insists on. Only the value is written; the rest of an XlsCell is left at
        // its default on reading.
        for (const auto& [place, cell] : sheet.cells) {
            if (const auto* number = std::get_if<int32_t>(&cell.value))
                out += "int " + Place(place) + std::to_string(*number) + '\n';
            else if (const auto* real = std::get_if<double>(&cell.value))
                out += "double " + Place(place) + BitsOf(*real) + '\n';
            else if (const auto* text = std::get_if<std::wstring>(&cell.value)) {
                out += "text " + Place(place);
                AppendText(out, WideToUtf8(*text));
            } else
                throw std::invalid_argument("a cell of a kind the reader does not hand back");
        }
    }
    return out + "end\n";
}

// The reason is written as it is and must be UTF-8, or Reader::Text will reject it. No "end" line
// follows a refusal.
std::string XlsRefusalText(const std::string& reason) {
    std::string out(FirstLine);
    out += "refused ";
    AppendText(out, reason);
    return out;
}

XlsAnswer ParseXlsAnswer(std::string_view answer) {
    if (!answer.starts_with(FirstLine)) Reader::Fail("it does not begin with \"xlsread 1\"");
    Reader in(answer.substr(FirstLine.size()));
    XlsAnswer parsed;
    if (in.Take("refused ")) {
        parsed.refusal = in.Text();
        if (!in.AtEnd()) Reader::Fail("bytes follow the reason");
        return parsed;
    }
    const auto put = [&](std::pair<int, int> place, SheetVariant value) {
        if (parsed.sheets.empty()) Reader::Fail("a cell comes before any sheet");
        auto& cells = parsed.sheets.back().cells;
        // Places must strictly rise, row first: after (2, 3) may come (2, 4) or (3, 1), but not
        // (2, 3) again or (2, 1). This also makes the end of the map the right hint for the
        // insertion.
        if (!cells.empty() && !(cells.rbegin()->first < place)) Reader::Fail("a cell comes twice or out of order");
        cells.emplace_hint(cells.end(), place, XlsCell{std::move(value), {}});
    };
    for (;;) {
        if (in.Take("end\n")) {
            if (!in.AtEnd()) Reader::Fail("bytes follow its end");
            return parsed;
        }
        if (in.Take("sheet ")) {
            parsed.sheets.push_back({Utf8ToWide(in.Text()), {}});
        } else if (in.Take("int ")) {
            // The place is read in a statement of its own, here and below, because the order in
            // which function arguments are evaluated is not fixed and the value could otherwise be
            // read first.
            const auto place = CellPlace(in);
            put(place, in.Number<int32_t>('\n', INT32_MIN, INT32_MAX));
        } else if (in.Take("double ")) {
            const auto place = CellPlace(in);
            put(place, in.Bits());
        } else if (in.Take("text ")) {
            const auto place = CellPlace(in);
            put(place, Utf8ToWide(in.Text()));
        } else {
            // Nothing matched: either the text ran out before its closing line, or the line starts
            // with an unknown word.
            Reader::Fail(in.AtEnd() ? "it ends before \"end\"" : "a line of an unknown kind");
        }
    }
}

}  // namespace Dravenco

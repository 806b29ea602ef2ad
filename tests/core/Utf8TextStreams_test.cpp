#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/StoredBytes.h"
#include "core/Utf8TextStreams.h"
#include "core/Utf8WStreamBuf.h"

using namespace Dravenco;

namespace {

// Characters of one to four bytes in turn, so that every kind of character
// falls on the edge of the streams' buffers somewhere.
std::wstring MixedText(size_t length) {
    const wchar_t kinds[] = {L'a', L'\u00E9', L'\u20AC', L'\U0001F600', L'\n', L'<'};
    std::wstring text;
    for (size_t i = 0; i < length; ++i) text += kinds[(i * 7 + i / 5) % std::size(kinds)];
    return text;
}

TEST(Utf8TextStreams, AWideTextWrittenAndReadBackThroughTheBuffersIsUnchanged) {
    const std::wstring text = MixedText(30000);
    std::string bytes;
    {
        Utf8AppendBuf converter(bytes);
        std::wostream out(&converter);
        out << text.substr(0, 5000) << L'x';
        out.write(text.data() + 5000, std::streamsize(text.size() - 5000));
        out << L'\xD800' << std::flush;  // no character: written as U+FFFD
    }
    EXPECT_EQ(bytes, WideToUtf8(text.substr(0, 5000) + L'x' + text.substr(5000)) + "\xEF\xBF\xBD");

    Utf8WideIStream in(bytes);
    std::wstring read(text.size() + 2, L'\0');
    in.read(read.data(), std::streamsize(read.size()));
    EXPECT_EQ(read, text.substr(0, 5000) + L'x' + text.substr(5000) + L'\uFFFD');
    wchar_t beyond;
    EXPECT_FALSE(in.get(beyond));
}

// A reader told where it stands, then read to the end, goes back there.
TEST(Utf8TextStreams, TheReaderReturnsToAPlaceItWasTold) {
    const std::wstring text = MixedText(12000);
    const std::string bytes = WideToUtf8(text);
    for (const size_t before : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{9001}, text.size()}) {
        Utf8WideIStream in(bytes);
        std::wstring head(before, L'\0');
        in.read(head.data(), std::streamsize(before));
        const auto told = in.tellg();
        ASSERT_NE(told, std::wistream::pos_type(-1)) << before;
        EXPECT_EQ(std::streamoff(told), std::streamoff(WideToUtf8(head).size())) << before;
        const std::wstring rest{std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>()};
        EXPECT_EQ(rest, text.substr(before)) << before;
        in.clear();
        in.seekg(told);
        const std::wstring again{std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>()};
        EXPECT_EQ(again, rest) << before;
    }
}

// A reader that takes a stretch of bytes at once (a text up to its tag) sees
// the bytes from the next character on, and the characters go on after the
// stretch it skips, at the edges of the buffer as well as inside it.
TEST(Utf8TextStreams, TheUnreadBytesAreThoseAfterTheCharactersRead) {
    const std::wstring text = MixedText(12000);
    const std::string bytes = WideToUtf8(text);
    for (const size_t before : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{9001}}) {
        for (const size_t skipped : {size_t{0}, size_t{1}, size_t{2000}, text.size() - before}) {
            SCOPED_TRACE(std::to_string(before) + " read, " + std::to_string(skipped) + " skipped");
            Utf8WideIStream in(bytes);
            std::wstring head(before, L'\0');
            in.read(head.data(), std::streamsize(before));
            const std::string_view unread = in.Buffer().Unread();
            ASSERT_EQ(unread, std::string_view(bytes).substr(WideToUtf8(head).size()));
            const std::string stretch = WideToUtf8(text.substr(before, skipped));
            in.Buffer().Skip(stretch.size());
            const std::wstring rest{std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>()};
            EXPECT_EQ(rest, text.substr(before + skipped));
        }
    }
}

// Over a file's bytes the memory of what was read goes back as the reading
// goes on; the reader can no longer return there.
TEST(Utf8TextStreams, TheBytesReadGiveTheirMemoryBack) {
    const std::string bytes = WideToUtf8(MixedText(3'000'000));
    StoredBytes stored(bytes);
    Utf8WideIStream in(stored);
    const auto start = in.tellg();
    const std::wstring read{std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>()};
    EXPECT_EQ(read, MixedText(3'000'000));
    EXPECT_GT(stored.Released(), bytes.size() / 2);
    in.clear();
    in.seekg(start);
    EXPECT_TRUE(in.fail());
}

// A writer past the converter's limit finds its stream failed, and nothing
// beyond the limit was taken.
TEST(Utf8TextStreams, AWriterPastTheLimitFindsItsStreamFailed) {
    std::string bytes;
    Utf8AppendBuf converter(bytes, 10000);
    std::wostream out(&converter);
    out << MixedText(3000) << std::flush;
    EXPECT_TRUE(out.good());
    EXPECT_FALSE(converter.TooLarge());
    out << MixedText(30000) << std::flush;
    EXPECT_TRUE(out.bad());
    EXPECT_TRUE(converter.TooLarge());
    EXPECT_LE(bytes.size(), 10000u);
}

}  // namespace

/*
 * Checks EncodedWords, which turns a subject into Base64 header words, and QuotedPrintable, which
 * escapes a mail body. Short inputs are compared with exact output. Long ones are checked for line
 * length and for characters or escapes cut in two, and are then decoded and compared with the
 * input. The decoding is done here, by Crypto++ or by a small loop, so that an error in the
 * encoder cannot be cancelled out by a matching one in its own decoder.
 */
#include <gtest/gtest.h>

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/mail/MailEncoding.h"

using namespace Dravenco::Platform;

namespace {

// Drops the line feed but keeps a carriage return, which the soft break test relies on to find
// stray ones. A final line feed adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool IsValidUtf8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // A continuation byte (0x80 to 0xBF) in the lead position gets 99 and is refused, which
        // catches a word that starts in the middle of a character.
        const size_t follow = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 99;
        // Catches a word that ends too early: for a lone 0xC3 follow is 1, and 0 + 1 reaches the
        // size of 1.
        if (follow == 99 || i + follow >= bytes.size()) return false;
        for (size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

// Each word's bytes, decoded by Crypto++ rather than by the code under test.
std::vector<std::string> DecodedWords(const std::string& header) {
    std::vector<std::string> words;
    for (const auto& line : Lines(header)) {
        // A folded header continues on lines that begin with a blank; it belongs to the folding,
        // not to the word.
        const std::string word = line.starts_with(" ") ? line.substr(1) : line;
        EXPECT_TRUE(word.starts_with("=?UTF-8?B?") && word.ends_with("?=")) << word;
        std::string bytes;
        // The opening mark has 10 characters and the closing one 2, hence 10 and 12. With true the
        // whole input is pumped in the constructor, so bytes is complete after this statement; the
        // source owns the decoder and the sink and deletes them.
        CryptoPP::StringSource(word.substr(10, word.size() - 12), true,
                               new CryptoPP::Base64Decoder(new CryptoPP::StringSink(bytes)));
        words.push_back(bytes);
    }
    return words;
}

std::string QuotedPrintableDecoded(const std::string& encoded) {
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '=') {
            decoded += encoded[i];
        } else if (encoded[i + 1] == '\n') {
            ++i;
        } else {
            decoded += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return decoded;
}

TEST(EncodedWords, ShortSubjectsAreOneWord) {
    EXPECT_EQ(EncodedWords(""), "");
    EXPECT_EQ(EncodedWords("Subj"), "=?UTF-8?B?U3Viag==?=");
    EXPECT_EQ(EncodedWords("K\xC3\xBChlraum"), "=?UTF-8?B?S8O8aGxyYXVt?=");
}

// A long subject is folded into words that each stay within the header line
// and each hold whole characters, whatever mix of byte widths it has.
TEST(EncodedWords, LongSubjectsFoldIntoWordsOfWholeCharacters) {
    // The literals are split after \xBC because a hex escape would swallow the b or f that
    // follows. The single a before the 4-byte characters shifts them, so that their edges do not
    // fall on multiples of four bytes.
    const std::vector<std::string> subjects{
        std::string(200, 'x'),
        "Temperatur \xC3\xBC" "ber dem Grenzwert im K\xC3\xBChlraum 3 \xE2\x80\x94 bitte sofort pr\xC3\xBC" "fen",
        [] { std::string s; for (int i = 0; i < 40; ++i) s += "\xE2\x82\xAC"; return s; }(),    // 3-byte euro signs
        [] { std::string s = "a"; for (int i = 0; i < 30; ++i) s += "\xF0\x9F\xA7\x8A"; return s; }(),  // 4-byte ice
    };
    for (const auto& subject : subjects) {
        const std::string header = EncodedWords(subject);
        // The header name shares the first line with the first word, so it has to count towards
        // the 78 characters.
        const auto lines = Lines("Subject: " + header);
        EXPECT_GT(lines.size(), 1u) << subject;
        for (const auto& line : lines) EXPECT_LE(line.size(), 78u) << line;
        std::string joined;
        for (const auto& word : DecodedWords(header)) {
            EXPECT_TRUE(IsValidUtf8(word)) << "a character was split: " << header;
            joined += word;
        }
        EXPECT_EQ(joined, subject);
    }
}

// Blanks and tabs are escaped only at the end of a line, and CR LF, a lone CR and a lone LF all
// become LF. The text with the zero byte needs its length, or the literal would end at the zero.
TEST(QuotedPrintable, EscapesWhatA7BitTransportWouldChange) {
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"Body", "Body"},
        {"", ""},
        {"a=b", "a=3Db"},
        {"K\xC3\xBChlraum", "K=C3=BChlraum"},
        {"blank at the end \nand a tab\t", "blank at the end=20\nand a tab=09"},
        {"inner  blanks\tstay", "inner  blanks\tstay"},
        {"one\r\ntwo\rthree\nfour", "one\ntwo\nthree\nfour"},
        {"\n\n", "\n\n"},
        {".\nFrom here", ".\nFrom here"},
        {std::string("nul\0byte", 8), "nul=00byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedPrintable(c.text), c.encoded) << c.text;
}

// Long lines get soft breaks: every line holds at most 76 characters, no escape
// is cut in two, and decoding gives the text back.
TEST(QuotedPrintable, LongLinesBreakSoftlyAndDecodeBack) {
    // In the last text 75 letters and the escaped blank =20 would make 78 characters, so the break
    // has to fall before the escape and not inside it.
    const std::vector<std::string> texts{
        std::string(200, 'x'),
        [] { std::string s; for (int i = 0; i < 60; ++i) s += "\xC3\xA9"; return s; }(),
        [] { std::string s; for (int i = 0; i < 50; ++i) s += "ab= "; return s + "end"; }(),
        std::string(75, 'y') + " \n" + std::string(80, 'z'),
    };
    for (const auto& text : texts) {
        const std::string encoded = QuotedPrintable(text);
        for (const auto& line : Lines(encoded)) {
            EXPECT_LE(line.size(), 76u) << line;
            EXPECT_EQ(line.find_first_of("\r"), std::string::npos);
            const auto lastEquals = line.rfind('=');
            // An equals sign in the last column is a soft break; any other must have its two hex
            // digits on the same line.
            if (lastEquals != std::string::npos && lastEquals + 1 < line.size()) {
                EXPECT_LE(lastEquals + 3, line.size()) << "escape cut in two: " << line;
            }
        }
        EXPECT_EQ(QuotedPrintableDecoded(encoded), text);
    }
}

}  // namespace

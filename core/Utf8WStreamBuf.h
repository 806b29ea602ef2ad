#pragma once
// A wide stream buffer that writes every character as UTF-8 into a narrow
// stream buffer, so that no character can put the stream into a failed state.
#include <memory>
#include <streambuf>
#include <string>

namespace Dravenco {

class Utf8WStreamBuf : public std::wstreambuf {
public:
    explicit Utf8WStreamBuf(std::streambuf* sink) : sink_(sink), firstSink_(sink) {}

    // Takes ownership of the new sink; the old one is flushed first.
    void ReplaceSink(std::unique_ptr<std::streambuf> sink);
    // Back to the sink given at construction; the one in use is flushed and dropped.
    void RestoreFirstSink();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const wchar_t* s, std::streamsize n) override;
    int sync() override;

private:
    std::streambuf* sink_;
    std::streambuf* firstSink_;
    std::unique_ptr<std::streambuf> ownedSink_;
};

// Appends the UTF-8 form of one wide character (invalid code points become U+FFFD).
void AppendUtf8(std::string& out, wchar_t c);
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);
// For stored files, where a damaged byte must fail the reading rather than
// change a name: the offset of the first byte that starts no character (the
// decoding stops there), or npos when the whole text is UTF-8.
size_t Utf8ToWideStrict(const std::string& text, std::wstring& out);

}  // namespace Dravenco

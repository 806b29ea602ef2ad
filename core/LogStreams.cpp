/*
 * Keeps three logs, for activity, errors and serial text, which several threads may write to.
 * Insertions go through Locked, which holds the mutex for one insertion, so the parts of a chained
 * << may be mixed with those of other threads. Redirecting takes the same mutex and exchanges the
 * sink beneath the stream, so the stream object itself stays. The flag atLineStart_ links the text
 * insertions, WriteLine and ChangeSink.
 */
#include "core/LogStreams.h"

#include <fstream>
#include <iostream>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

// Each log is a wide stream of its own over a UTF-8 buffer; before start-up
// points them at their files, activity and serial text go to the standard
// output and error text to the standard error.
struct LogTarget {
    explicit LogTarget(std::streambuf* console) : buffer(console), stream(&buffer) {}
    // Declared before the stream, so that it is built before the stream that points to it and
    // destroyed after it.
    Utf8WStreamBuf buffer;
    std::wostream stream;
};

std::wostream& ActivityTarget() {
    // Built at the first call, which C++ makes safe between threads; later calls return the same
    // stream.
    static LogTarget target(std::cout.rdbuf());
    return target.stream;
}
std::wostream& ErrorTarget() {
    static LogTarget target(std::cerr.rdbuf());
    return target.stream;
}
std::wostream& SerCommWStream() {
    static LogTarget target(std::cout.rdbuf());
    return target.stream;
}

}  // namespace

// constinit makes the compiler set these up before any code runs, so initialisers of other static
// objects can already log. They hold just the functions' addresses; the targets are built later.
constinit LockedWStream ActivityLogStream(&ActivityTarget);
constinit LockedWStream ErrorLogStream(&ErrorTarget);
constinit LockedWStream SerCommLogStream(&SerCommWStream);

template <typename Insert>
LockedWStream& LockedWStream::Locked(Insert insert) {
    // The mutex is not recursive, so `insert` must not write to this same log, or the thread would
    // block itself.
    std::lock_guard<std::mutex> lock(mutex_);
    insert(Target());
    return *this;
}

LockedWStream& LockedWStream::operator<<(std::wstring text) {
    return Locked([&](std::wostream& os) {
        os << text;
        // An empty text writes nothing and leaves the flag as it was.
        if (!text.empty()) atLineStart_ = text.back() == L'\n';
    });
}
LockedWStream& LockedWStream::operator<<(const wchar_t* text) { return *this << std::wstring(text); }
LockedWStream& LockedWStream::WriteLine(std::wstring text) {
    return Locked([&](std::wostream& os) {
        // The line break goes before the text, not after it: "x" after "abc" writes a break and
        // then "x", and that line stays open. A text with its own leading break gets no second
        // one.
        if (!atLineStart_ && (text.empty() || text.front() != L'\n')) os << L'\n';
        os << text;
        if (!text.empty()) atLineStart_ = text.back() == L'\n';
    });
}
LockedWStream& LockedWStream::operator<<(const char* text) {
    std::wstring wide;
    // Each byte becomes the character of the same number, without UTF-8 decoding; the unsigned
    // step keeps bytes above 127 from turning negative.
    for (const char* p = text; *p; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return Locked([&](std::wostream& os) { os << wide; });
}
LockedWStream& LockedWStream::operator<<(int value) {
    return Locked([&](std::wostream& os) { os << value; });
}
LockedWStream& LockedWStream::operator<<(long value) {
    return Locked([&](std::wostream& os) { os << value; });
}
LockedWStream& LockedWStream::operator<<(unsigned long value) {
    return Locked([&](std::wostream& os) { os << value; });
}
LockedWStream& LockedWStream::operator<<(bool value) {
    return Locked([&](std::wostream& os) { os << value; });
}
LockedWStream& LockedWStream::operator<<(std::wostream& (*manipulator)(std::wostream&)) {
    return Locked([&](std::wostream& os) { os << manipulator; });
}

template <typename Change>
bool LockedWStream::ChangeSink(Change change) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Exchanging the sink needs this kind of buffer; with any other, nothing is changed and the
    // result is false.
    auto* buffer = dynamic_cast<Utf8WStreamBuf*>(Target().rdbuf());
    if (!buffer) return false;
    // Flushed before the exchange, so that pending text still goes to the old sink.
    Target().flush();
    change(*buffer);
    // An error left by the old sink would otherwise silence the new one.
    Target().clear();
    // Keeps the next WriteLine from opening the new sink with an empty line.
    atLineStart_ = true;
    return true;
}

bool LockedWStream::RedirectToFile(const std::filesystem::path& file) {
    // Opened before the stream is touched, so a failure leaves the log where it was. Existing
    // content is kept and appended to.
    auto fileBuffer = std::make_unique<std::filebuf>();
    if (!fileBuffer->open(file, std::ios::out | std::ios::app | std::ios::binary)) return false;
    return ChangeSink([&](Utf8WStreamBuf& buffer) { buffer.ReplaceSink(std::move(fileBuffer)); });
}

void LockedWStream::RedirectToConsole() {
    ChangeSink([](Utf8WStreamBuf& buffer) { buffer.RestoreFirstSink(); });
}

void LogActivity(const std::wstring& text) { ActivityLogStream << text; }
void LogError(const std::wstring& text) { ErrorLogStream << text; }
void LogSerComm(const std::wstring& text) { SerCommLogStream << text; }

bool PointLogStreamsAtFolder(const std::filesystem::path& folder) {
    bool ok = ErrorLogStream.RedirectToFile(folder / "DV_Error_Log_W.txt");
    // The call stands before "&& ok", so this log is redirected even when an earlier one failed;
    // the result is true when all three succeeded.
    ok = ActivityLogStream.RedirectToFile(folder / "DV_Activity_Log_W.txt") && ok;
    ok = SerCommLogStream.RedirectToFile(folder / "DV_Ser_Comm_Log_W.txt") && ok;
    return ok;
}

void PointLogStreamsAtConsole() {
    for (LockedWStream* stream : {&ErrorLogStream, &ActivityLogStream, &SerCommLogStream}) stream->RedirectToConsole();
}

}  // namespace Dravenco

#pragma once
// The three process-wide logs (activity, error, serial communication). Each is a
// wide stream behind a lock of its own, so that every thread can write whole
// pieces without tearing; the text reaches its target encoded as UTF-8.
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>

namespace Dravenco {

class LockedWStream {
public:
    using TargetFn = std::wostream& (*)();

    explicit LockedWStream(std::wostream* target) : target_(target) {}
    // For the process-wide logs: constant-initialised, so usable from any static initialiser.
    constexpr explicit LockedWStream(TargetFn target) : targetFn_(target) {}
    LockedWStream(const LockedWStream&) = delete;
    LockedWStream& operator=(const LockedWStream&) = delete;

    LockedWStream& operator<<(std::wstring text);
    LockedWStream& operator<<(const wchar_t* text);
    // Each byte becomes one wide character on its own (no multi-byte decoding).
    LockedWStream& operator<<(const char* text);
    LockedWStream& operator<<(int value);
    LockedWStream& operator<<(long value);
    LockedWStream& operator<<(unsigned long value);
    LockedWStream& operator<<(bool value);
    LockedWStream& operator<<(std::wostream& (*manipulator)(std::wostream&));
    // A whole line: it starts on a line of its own even when the text written
    // before it did not end one.
    LockedWStream& WriteLine(std::wstring text);

    std::wostream& Target() const { return target_ ? *target_ : targetFn_(); }

    // Appends everything written from now on to the file (UTF-8), creating it
    // when missing. Only for the process-wide logs. False when it cannot be opened.
    bool RedirectToFile(const std::filesystem::path& file);
    // Back to the console, where the process-wide logs start.
    void RedirectToConsole();

private:
    template <typename Insert> LockedWStream& Locked(Insert insert);
    template <typename Change> bool ChangeSink(Change change);

    std::wostream* target_ = nullptr;
    TargetFn targetFn_ = nullptr;
    std::mutex mutex_;
    bool atLineStart_ = true;  // the text written last ended a line
};

extern constinit LockedWStream ActivityLogStream;
extern constinit LockedWStream ErrorLogStream;
extern constinit LockedWStream SerCommLogStream;

// One insertion each: the caller builds the whole line (time stamp, text, "\n").
void LogActivity(const std::wstring& text);
void LogError(const std::wstring& text);
void LogSerComm(const std::wstring& text);

// Points the three logs at "DV_Error_Log_W.txt", "DV_Activity_Log_W.txt" and
// "DV_Ser_Comm_Log_W.txt" in the folder, appending. False when one cannot be opened.
bool PointLogStreamsAtFolder(const std::filesystem::path& folder);
// Points the three logs back at the console (tests that captured them end so).
void PointLogStreamsAtConsole();

}  // namespace Dravenco

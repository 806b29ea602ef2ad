#pragma once
// Delays (3-byte values, "[D ]h:mm:ss") and run-hour counters (unsigned 32-bit,
// "h:mm:ss" with unlimited hours) between seconds and the operator's text.
#include <cstdint>
#include <optional>
#include <string>

namespace Dravenco {

// The largest delay, the largest 3-byte value.
inline constexpr int kLargestDelay = 16777215;

std::wstring DelayToText(int seconds);
int TextToDelay(std::wstring text);  // at most kLargestDelay
std::wstring HourCounterToText(uint32_t seconds);
uint32_t TextToHourCounter(std::wstring text);

// The two kinds of duration an edit may show as time text: each is read and
// written in its own form, as a counter's hours run past a delay's days.
enum class DurationKind { delay, hourCounter };
std::wstring RewriteDuration(DurationKind kind, const std::wstring& text);

// Plain seconds ("90") or a day-and-time text ("1:30", "2 3:04:05"), capped as
// TextToDelay caps; anything else is no delay.
std::optional<int> ReadDelayEntry(const std::wstring& text);
// Whether the text reads as that kind of duration: a delay as above, an hour
// counter as seconds or hours, minutes and seconds between colons.
bool IsDurationEntry(DurationKind kind, const std::wstring& text);

// Building blocks of the parsers.
bool IsBlankChar(wchar_t c);
std::wstring TrimLeftBlanks(std::wstring text);
std::wstring TrimRightBlanks(std::wstring text);
std::wstring TrimBlanks(std::wstring text);
int TextToIntOr0(std::wstring text);
// Takes one field off `text` at the first (fromFront) or last separator.
int TakeTimeField(std::wstring& text, wchar_t separator, bool fromFront);
int DhmsToSeconds(int days, int hours, int minutes, int seconds);
uint32_t HmsToSeconds(int hours, int minutes, int seconds);

}  // namespace Dravenco

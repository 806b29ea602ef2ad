#pragma once
// Delays (3-byte values, "[D ]h:mm:ss") and run-hour counters (unsigned 32-bit,
// "h:mm:ss" with unlimited hours) between seconds and the operator's text.
#include <cstdint>
#include <string>

namespace Dravenco {

std::wstring DelayToText(int seconds);
int TextToDelay(std::wstring text);  // at most 16777215
std::wstring HourCounterToText(uint32_t seconds);
uint32_t TextToHourCounter(std::wstring text);

// The two kinds of duration an edit may show as time text: each is read and
// written in its own form, as a counter's hours run past a delay's days.
enum class DurationKind { delay, hourCounter };
std::wstring RewriteDuration(DurationKind kind, const std::wstring& text);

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

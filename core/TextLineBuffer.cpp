/*
 * Cuts appended text into lines of limited length and keeps only the newest ones. Text continues
 * the last line until a break character or a full line opens another, which starts with a freshly
 * generated prefix; the oldest line goes when the count is at its maximum. Appending reports
 * whether any line was lost that way, which also shifts the indexes of the rest.
 */
#include "core/TextLineBuffer.h"

#include <deque>
#include <stdexcept>

#include "core/Assertion.h"

namespace Dravenco {

struct TextLineBuffer::Impl {
    Impl(int maximumLines, int maximumLineLength, PrefixGenerator prefix)
        : maximumLines_(static_cast<size_t>(maximumLines)),
          maximumLineLength_(static_cast<size_t>(maximumLineLength)),
          prefix_(std::move(prefix)) {
        DRAVENCO_ASSERT(maximumLines >= 1 && maximumLineLength >= 1, L"Bad limits for TextLineBuffer");
    }

    // True when the oldest line had to go.
    bool OpenLine() {
        // The prefix is asked for anew for each line and counts towards the line's length.
        std::wstring line = prefix_();
        // A prefix filling the line would leave no room for any character.
        DRAVENCO_ASSERT(line.size() < maximumLineLength_, L"Prefix too long for TextLineBuffer");
        const bool forgot = lines_.size() >= maximumLines_;
        if (forgot) lines_.pop_front();
        lines_.push_back(std::move(line));
        return forgot;
    }

    size_t maximumLines_;
    size_t maximumLineLength_;
    PrefixGenerator prefix_;
    std::deque<std::wstring> lines_;
};

TextLineBuffer::TextLineBuffer(int maximumLines, int maximumLineLength, PrefixGenerator prefix)
    : impl_(new Impl(maximumLines, maximumLineLength, std::move(prefix))) {}

TextLineBuffer::~TextLineBuffer() = default;

bool TextLineBuffer::Append(const std::wstring& text) {
    Impl& buffer = *impl_;
    bool forgot = false;
    size_t next = 0;
    const auto isBreak = [](wchar_t c) { return c == L'\n' || c == L'\r'; };
    for (;;) {
        // Each break character opens a line, so two line feeds in a row leave a line holding only
        // its prefix.
        while (next < text.size() && isBreak(text[next])) {
            ++next;
            // OpenLine stands on the left so that it runs even when a line was already forgotten.
            forgot = buffer.OpenLine() || forgot;
        }
        if (next == text.size()) return forgot;
        // The result can be ignored: an empty buffer has no line to lose.
        if (buffer.lines_.empty()) buffer.OpenLine();
        // A full line is left only when another character comes, so text that fits exactly opens
        // no empty line.
        if (buffer.lines_.back().size() >= buffer.maximumLineLength_) forgot = buffer.OpenLine() || forgot;
        std::wstring& line = buffer.lines_.back();
        // At least 1, as a new line's prefix is shorter than the limit, so each pass moves on.
        // With a limit of 10 and a prefix of 3, twelve characters become lines of 7 and 5 after
        // their prefixes.
        const size_t room = buffer.maximumLineLength_ - line.size();
        size_t end = next;
        while (end < text.size() && end - next < room && !isBreak(text[end])) ++end;
        line.append(text, next, end - next);
        next = end;
    }
}

int TextLineBuffer::LineCount() const { return static_cast<int>(impl_->lines_.size()); }

// The reference holds until that line is dropped; a later Append may do that or lengthen the last
// line.
const std::wstring& TextLineBuffer::LineAt(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= impl_->lines_.size())
        throw std::out_of_range("Line index out of range in TextLineBuffer::LineAt");
    return impl_->lines_[static_cast<size_t>(i)];
}

}  // namespace Dravenco

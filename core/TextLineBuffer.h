#pragma once
// The most recent lines of a stream of wide text, bounded in number of lines
// and in line length (prefix included); each line begins with the text of a
// prefix generator called when the line opens. Used from one thread.
#include <string>

#include <boost/function.hpp>

#include "core/ImmPtr.h"

namespace Dravenco {

class TextLineBuffer {
public:
    using PrefixGenerator = boost::function<std::wstring()>;

    // At least one line, and room for a character after every prefix (asserted).
    TextLineBuffer(int maximumLines, int maximumLineLength, PrefixGenerator prefix);
    ~TextLineBuffer();

    // Line feeds and carriage returns each open a line, a full line opens the
    // next; text after the last break stays in the open last line. True when
    // an old line was forgotten to make room.
    bool Append(const std::wstring& text);
    int LineCount() const;
    const std::wstring& LineAt(int i) const;

private:
    struct Impl;
    ImmScoped<Impl> impl_;
};

}  // namespace Dravenco

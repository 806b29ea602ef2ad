#pragma once
// The shell that holds one plant document's content: the GUI's document class,
// or the headless document of tests and tools. The content asks it only for
// the document's path.
#include <string>

namespace Dravenco {

class DocShell {
public:
    // Empty while the document has never been saved.
    virtual std::wstring PathName() const = 0;

protected:
    ~DocShell() = default;
};

}  // namespace Dravenco

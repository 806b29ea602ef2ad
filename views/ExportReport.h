#pragma once
// How an export or import tells of its failure: a title line naming the entry
// point and the text in the error log, and the text in a message box when the
// operator is to see it.
#include <string>

#include "views/ExportDocument.h"

namespace Dravenco {

class ExportReport {
public:
    ExportReport(const ExportDocument& document, bool showMessages, std::wstring title)
        : document_(document), showMessages_(showMessages), title_(std::move(title)) {}

    // Always false, so that the caller can return it.
    bool Fail(const std::wstring& text) const;
    // No failure, but what the operator must know of the result: logged and
    // shown like a failure.
    void Warn(const std::wstring& text) const;
    // An unforeseen exception: logged with its text, never shown.
    bool FailUnforeseen(const std::wstring& text) const;

private:
    const ExportDocument& document_;
    bool showMessages_;
    std::wstring title_;
};

}  // namespace Dravenco

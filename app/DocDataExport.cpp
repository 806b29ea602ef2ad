#include "app/DocDataExport.h"

#include <algorithm>

#include "app/ShellFiles.h"
#include "core/UserPrompts.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"
#include "views/ExcelExport.h"
#include "views/ExportDocument.h"
#include "views/OptionRows.h"

namespace Dravenco {
namespace {

class OpenExportDocument final : public ExportDocument {
public:
    explicit OpenExportDocument(DviDocIStd& document) : document_(document) {}

    std::wstring DocFolder() const override { return Dravenco::DocFolder(document_); }
    std::wstring DocDateText(time_t time) const override {
        std::wstring format = document_.RDviDocF().GetPIGph().gO.dteFmt_.Ref().text;
        std::replace_if(format.begin(), format.end(), [](wchar_t c) { return c == L'\n' || c == L'\r'; }, L' ');
        return DateText(time, format);
    }
    const InstrNet& Network() const override { return document_.PINOC()->PIN(); }
    void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const override {
        shown_ = true;
        Prompts().MessageBox(text, caption, flags & 0x10 ? BoxIcon::stop : BoxIcon::none);
    }
    bool OpenWithShell(const std::wstring& path) const override { return Dravenco::OpenWithShell(path); }

    bool Shown() const { return shown_; }

private:
    DviDocIStd& document_;
    mutable bool shown_ = false;
};

}  // namespace

std::optional<std::wstring> RunDataExport(DviDocIStd& document, const ExcelExportArgs& args) {
    OpenExportDocument exportDocument(document);
    if (ExcelExport(exportDocument, args, true)) return std::nullopt;
    if (exportDocument.Shown()) return std::wstring();
    return L"The export failed; the error log holds the reason.";
}

}  // namespace Dravenco

#include "app/DocDataExport.h"

#include "views/DocumentForExport.h"
#include "views/ExcelExport.h"

namespace Dravenco {
namespace {

// The open document for the export, noting whether the export showed a message.
class NotingExportDocument final : public ExportDocument {
public:
    explicit NotingExportDocument(const DviDocIStd& document) : document_(document) {}

    std::wstring DocFolder() const override { return document_.DocFolder(); }
    std::wstring DocDateText(time_t time) const override { return document_.DocDateText(time); }
    const InstrNet& Network() const override { return document_.Network(); }
    void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const override {
        shown_ = true;
        document_.MessageBox(text, caption, flags);
    }
    bool OpenWithShell(const std::wstring& path) const override { return document_.OpenWithShell(path); }

    bool Shown() const { return shown_; }

private:
    DocumentForExport document_;
    mutable bool shown_ = false;
};

}  // namespace

std::optional<std::wstring> RunDataExport(DviDocIStd& document, const ExcelExportArgs& args) {
    NotingExportDocument exportDocument(document);
    if (ExcelExport(exportDocument, args, true)) return std::nullopt;
    if (exportDocument.Shown()) return std::wstring();
    return L"The export failed; the error log holds the reason.";
}

}  // namespace Dravenco

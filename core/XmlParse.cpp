/*
 * Turns the bytes of one table into a DOM document, or into log lines that say why there is none.
 * Both ParseXmlFile overloads and CopyXmlFile go through XmlParser::Parse, which starts the
 * platform, configures a builder, gets the bytes from the caller or the disk, scans their
 * attributes and then parses them in memory. The flags failed and refused gather the outcome from
 * exceptions, the error handler and the shape filter; only a parse without complaint hands its
 * document on. The result keeps builder and platform alive as long as it lives itself.
 */
#include "core/XmlParse.h"

#include <cerrno>
#include <sstream>
#include <utility>

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLocator.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/XmlLimits.h"
#include "core/XmlWrite.h"
#include "core/XmlText.h"

namespace Dravenco {

using namespace xercesc;

// An XMLException ends here, so the failure shows only in Initialised(), which Parse tests before
// it asks for a builder.
XmlPlatformUse::XmlPlatformUse() {
    try {
        XMLPlatformUtils::Initialize("en_US");
        initialised_ = true;
    } catch (const XMLException& e) {
        LogError(L"Error during initialization:" + XmlToWide(e.getMessage()) + L"\n");
        LogActivity(L"Error occurred. Closing the application ... \n");
    }
}

// The platform counts a failed initialisation too, so it is always terminated.
XmlPlatformUse::~XmlPlatformUse() { XMLPlatformUtils::Terminate(); }

bool DOMErrH::handleError(const DOMError& error) {
    sawErrors_ = true;
    std::wostringstream text;
    switch (error.getSeverity()) {
        case DOMError::DOM_SEVERITY_WARNING: text << L"Warning at file "; break;
        case DOMError::DOM_SEVERITY_ERROR: text << L"Error at file "; break;
        default: text << L"Fatal Error at file "; break;
    }
    const DOMLocator* where = error.getLocation();
    text << XmlToWide(where ? where->getURI() : nullptr) << L", line " << (where ? where->getLineNumber() : 0)
         << L", char " << (where ? where->getColumnNumber() : 0) << L"\n"
         << L"    Message: " << XmlToWide(error.getMessage()) << L"\n";
    LogError(text.str());
    // True tells the parser to go on, so one parse can log several problems; sawErrors_ still
    // fails it afterwards, even for a warning.
    return true;
}

XmlParseResult::XmlParseResult() : platform_(std::make_unique<XmlPlatformUse>()) {}

// The source is left with null pointers, so its destructor releases nothing and the builder is
// released once.
XmlParseResult::XmlParseResult(XmlParseResult&& other) noexcept
    : platform_(std::move(other.platform_)),
      builder_(std::exchange(other.builder_, nullptr)),
      document_(std::exchange(other.document_, nullptr)) {}

// The builder goes first: members are destroyed after this body, so the platform is terminated
// only after the release.
XmlParseResult::~XmlParseResult() {
    if (builder_) builder_->release();
}

namespace {


void ApplyParserSettings(DOMConfiguration& config, SecurityManager& limits) {
    config.setParameter(XMLUni::fgDOMNamespaces, true);
    config.setParameter(XMLUni::fgXercesSchema, true);
    config.setParameter(XMLUni::fgXercesSchemaFullChecking, true);
    config.setParameter(XMLUni::fgDOMElementContentWhitespace, false);
    config.setParameter(XMLUni::fgDOMDatatypeNormalization, true);
    config.setParameter(XMLUni::fgDOMValidateIfSchema, true);
    // The tables are local files: nothing they name is ever fetched or read,
    // and entity expansion is bounded.
    config.setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    config.setParameter(XMLUni::fgXercesLoadSchema, false);
    config.setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    // Only the address is stored, so the manager has to outlive the parse; Parse clears it before
    // its local goes.
    config.setParameter(XMLUni::fgXercesSecurityManager, &limits);
    // The limit on entity expansions counts them, not their size: a hundred
    // kilobytes used twenty thousand times passes it. No table has a document
    // type declaration, so none may declare an entity at all.
    config.setParameter(XMLUni::fgDOMDisallowDoctype, true);
}

}  // namespace

class XmlParser {
public:
    // The copy's own texts differ from the parse's in one label only. The
    // file's bytes are read unless `readBytes` holds them already.
    static XmlParseResult Parse(const std::wstring& path, const wchar_t* domCodeLabel,
                                const std::string* readBytes = nullptr);
};

XmlParseResult XmlParser::Parse(const std::wstring& path, const wchar_t* domCodeLabel, const std::string* readBytes) {
    XmlParseResult result;
    if (!result.platform_->Initialised()) return result;

    static const XMLCh featuresLS[] = u"LS";
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(featuresLS);
    result.builder_ = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
    SecurityManager limits;
    ApplyParserSettings(*result.builder_->getDomConfig(), limits);

    DOMErrH handler;
    result.builder_->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, &handler);
    TableShapeFilter shape;
    result.builder_->setFilter(&shape);
    bool failed = false;
    bool refused = false;  // with its own line, for its shape or its kind
    DOMDocument* document = nullptr;
    const std::u16string uri = WideToXml(path);
    try {
        result.builder_->resetDocumentPool();
        // Read by the program itself so that its UTF-8 name reaches the file system unchanged.
        std::error_code noSize;
        // On failure file_size returns the largest uintmax_t, which would pass for too large; the
        // noSize test leaves such a file to the read below. With the 16 MB limit, 16777216 bytes
        // still pass and 16777217 are refused.
        const bool tooLarge =
            !readBytes && std::filesystem::file_size(WidePath(path), noSize) > maxTableBytes && !noSize;
        if (tooLarge) {
            refused = true;
            LogError(L"Error during parsing:'" + path + L"'.\nNo table is larger than " +
                     std::to_wstring(maxTableBytes >> 20) + L" MB.\n");
        }
        std::optional<std::string> read;
        if (!readBytes && !tooLarge) read = ReadRegularFile(WidePath(path), maxTableBytes);
        const std::string* bytes = readBytes ? readBytes : read ? &*read : nullptr;
        const std::wstring tooManyAttributes = bytes ? AttributeRefusal(*bytes) : std::wstring();
        if (!tooManyAttributes.empty()) {
            refused = true;
            LogError(L"Error during parsing:'" + path + L"'.\nNo table has " + tooManyAttributes + L".\n");
        } else if (bytes) {
            MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes->data()), bytes->size(), uri.c_str());
            // False keeps the wrapper from adopting source, which lives on the stack and would
            // otherwise be deleted.
            Wrapper4InputSource input(&source, false);
            document = result.builder_->parse(&input);
            // The parser names a refused declaration only "invalid document structure".
            if (handler.SawErrors() && bytes->find("<!DOCTYPE") != std::string::npos)
                LogError(L"Error during parsing:'" + path + L"'.\nNo table has a document type declaration.\n");
        } else if (!tooLarge && errno != ENOENT) {
            refused = true;
            LogError(L"    " + path + L" not read: " + FileErrorText(errno) + L"\n");
        }
    } catch (const XMLException& e) {
        failed = true;
        LogError(L"Error during parsing:'" + path + L"'.\nXML exception message is:" + XmlToWide(e.getMessage()) +
                 L"\n");
    } catch (const DOMException& e) {
        failed = true;
        std::wstring text = L"Error during parsing:'" + path + L"'.\n" + domCodeLabel +
                            std::to_wstring(e.code) + L"\n";
        XMLCh message[2048];
        if (DOMImplementation::loadDOMExceptionMsg(e.code, message, 2047))
            text += L"Message is:" + XmlToWide(message) + L"\n";
        LogError(text);
    } catch (...) {
        LogError(L"Unexpected error during parsing:'" + path + L"'.\n");
        failed = true;
    }
    // The filter, the handler and the security manager are locals, while the builder lives on in
    // the result; each is detached before the return, after a caught exception too, so that the
    // builder keeps no dangling pointer.
    result.builder_->setFilter(nullptr);
    // The filter only records its reason, so it is logged here once the parse has stopped; a
    // document cut short is never passed on.
    if (!shape.Refusal().empty()) {
        failed = refused = true;
        LogError(L"Error during parsing:'" + path + L"'.\nNo table has " + shape.Refusal() + L".\n");
    }
    result.builder_->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, static_cast<void*>(nullptr));
    result.builder_->getDomConfig()->setParameter(XMLUni::fgXercesSecurityManager, static_cast<void*>(nullptr));
    if (handler.SawErrors()) failed = true;
    if (!document) {
        failed = true;
        if (!refused) LogError(L"    " + path + L" file not found\n");
    }
    // The document stays the builder's; on failure it is simply not shown, and goes when the
    // builder is released.
    if (!failed) result.document_ = document;
    return result;
}

XmlParseResult ParseXmlFile(std::wstring path) { return XmlParser::Parse(path, L"DOM exception code is::"); }

XmlParseResult ParseXmlFile(const XmlTableChoice& table) {
    // Vouched bytes are lent for the call and take the place of the file, which is then neither
    // measured nor read; the attribute and shape limits still apply.
    return XmlParser::Parse(table.path, L"DOM exception code is::", table.vouchedBytes ? &*table.vouchedBytes : nullptr);
}

void CopyXmlFile(std::wstring source, std::wstring target) {
    // parsed lives to the end of the function, and with it the platform use that WriteXmlFile
    // needs.
    const XmlParseResult parsed = XmlParser::Parse(source, L"DOM exception code is:");
    if (parsed.Document()) WriteXmlFile(parsed.Document(), target);
}

}  // namespace Dravenco

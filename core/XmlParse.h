#pragma once
// Reading the program's XML tables: one parse of a file into a DOM document
// with the program's fixed parser settings, every problem reported to the
// error log. A table never makes the parser fetch or read another file: no
// external DTD, schema or entity is loaded.
#include <memory>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/dom/DOMLSParser.hpp>

#include "core/Manifest.h"
#include "core/NoInit.h"

namespace Dravenco {

// One use of the parser platform: initialised on construction, terminated on
// destruction, also when the initialisation failed, so that the two always pair.
class XmlPlatformUse {
public:
    XmlPlatformUse();
    ~XmlPlatformUse();
    XmlPlatformUse(const XmlPlatformUse&) = delete;
    XmlPlatformUse& operator=(const XmlPlatformUse&) = delete;

    bool Initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

// Turns the parser's warnings and errors into error-log lines; installed for one parse.
class DOMErrH : public xercesc::DOMErrorHandler {
public:
    DOMErrH() = default;
    DOMErrH(const DOMErrH&) = delete;
    DOMErrH& operator=(const DOMErrH&) = delete;
    ~DOMErrH() override = default;

    bool handleError(const xercesc::DOMError& error) override;
    bool SawErrors() const { return sawErrors_.Ref(); }

private:
    NoInit<bool, false> sawErrors_;
};

// The outcome of one parse. The builder owns the document; when this object
// goes, the builder is released (freeing the document) and the platform use
// ends, so no reader can forget either or do them twice. Keep no node of the
// document beyond its life.
class XmlParseResult {
public:
    XmlParseResult(XmlParseResult&& other) noexcept;
    XmlParseResult& operator=(XmlParseResult&&) = delete;
    ~XmlParseResult();

    // Null only when the platform could not be initialised.
    xercesc::DOMLSParser* Builder() const { return builder_; }
    // Null when the parse failed or drew any warning or error.
    xercesc::DOMDocument* Document() const { return document_; }

private:
    friend class XmlParser;
    XmlParseResult();

    std::unique_ptr<XmlPlatformUse> platform_;
    xercesc::DOMLSParser* builder_ = nullptr;
    xercesc::DOMDocument* document_ = nullptr;
};

XmlParseResult ParseXmlFile(std::wstring path);
// The chosen table: the bytes its manifest vouched for when it has them, else its file.
XmlParseResult ParseXmlFile(const XmlTableChoice& table);

// Parses the source as ParseXmlFile does and writes the document to the target
// (nothing when the parse failed).
void CopyXmlFile(std::wstring source, std::wstring target);

}  // namespace Dravenco

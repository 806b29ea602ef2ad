#pragma once
// The document's XML reader: reads what the library's wide XML archive reads,
// as it reads it. The tags the writer produces are read straight from the
// stream buffer, and any other form of a tag (spaces where the writer puts
// none, attributes of other kinds) goes to the library's grammar unchanged, so
// a damaged file fails as it always has. The library's own reader took a
// guarded stream call per character and a full grammar run per tag, most of
// the time a large plant took to load. Texts are decoded from the file's
// bytes into a string made at its size once, and the bytes read give their
// memory back as the reading goes on: a load costs a bounded multiple of the
// file, whatever its texts hold.
#include <istream>
#include <string>
#include <string_view>

#include <boost/archive/xml_wiarchive.hpp>
#include <boost/serialization/serialization.hpp>

#include "core/Utf8TextStreams.h"

namespace Dravenco {

class DocIArchive : public boost::archive::xml_wiarchive_impl<DocIArchive> {
public:
    DocIArchive(Utf8WideIStream& in, unsigned flags);
    ~DocIArchive() override;

private:
    friend class boost::archive::detail::interface_iarchive<DocIArchive>;
    friend class boost::archive::basic_xml_iarchive<DocIArchive>;
    friend class boost::archive::load_access;

    using xml_wiarchive_impl::load;
    void load(std::wstring& text);
    void load_start(const char* name);
    void load_end(const char* name);

    // The stream's characters up to the end of the next tag into text_.
    void ReadTag();
    bool ReadStartTag();
    bool ReadEndTag();
    // The library's grammar run on text_, for every form the writer does not produce.
    template <typename Parse>
    bool ParseAsTheLibrary(Parse parse);

    Utf8ReadBuf& bytes_;
    std::wstring text_;
    unsigned depth_ = 0;
};

}  // namespace Dravenco

BOOST_SERIALIZATION_REGISTER_ARCHIVE(Dravenco::DocIArchive)

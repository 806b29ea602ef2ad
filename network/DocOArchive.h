#pragma once
// The document's XML writer: the library's wide XML archive byte for byte,
// with element names and texts put straight into the stream buffer. The
// library's own writer makes and drops a converting locale facet for every
// element name and guards every character with a stream sentry, which took
// most of the time a large plant spent saving.
#include <ostream>
#include <string>

#include <boost/archive/xml_woarchive.hpp>
#include <boost/serialization/serialization.hpp>

namespace Dravenco {

class DocOArchive : public boost::archive::xml_woarchive_impl<DocOArchive> {
public:
    DocOArchive(std::wostream& out, unsigned flags);
    ~DocOArchive() override;

private:
    friend class boost::archive::detail::interface_oarchive<DocOArchive>;
    friend class boost::archive::basic_xml_oarchive<DocOArchive>;
    friend class boost::archive::save_access;

    using xml_woarchive_impl::save;
    void save(const char* text);
    void save(const std::wstring& text);
    void put(wchar_t c);
    void put(const char* text);
    // The character as the archive's XML escaping writes it.
    void PutEscaped(wchar_t c);
};

}  // namespace Dravenco

BOOST_SERIALIZATION_REGISTER_ARCHIVE(Dravenco::DocOArchive)

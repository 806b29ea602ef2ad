#pragma once
// What a frame's creation hands to the view it makes: the framework's
// creation context followed by one value of any type (the instrument window
// of a program view, the description of a graph view). A view that takes the
// value over leaves it empty, so that whoever made the context knows.
#include <boost/any.hpp>

class wxClassInfo;
class wxDocument;
class wxDocTemplate;
class wxFrame;
class wxView;

namespace Dravenco {

struct CCreateContextEx {
    wxClassInfo* m_pNewViewClass = nullptr;
    wxDocument* m_pCurrentDoc = nullptr;
    wxDocTemplate* m_pNewDocTemplate = nullptr;
    wxView* m_pLastView = nullptr;
    wxFrame* m_pCurrentFrame = nullptr;
    boost::any extra_;
};

}  // namespace Dravenco

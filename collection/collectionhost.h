#pragma once
// What the collection's window needs of the program around it. A lesson chosen for the
// editor is read into memory and handed back here; the host opens it in the editor. The
// editor page implements it (the main window hands its editor page over when the welcome
// question opens the collection, the import window hands on its own host).

#include "base/records.h"

#include <vector>

class CollectionHost {
public:
    virtual ~CollectionHost() = default;
    // Opens `vocs` with `props` in the editor as a new, untitled, unchanged unit, whatever
    // the editor held before.
    virtual void Collection_TakeUnit(std::vector<MainVoc> vocs, const UnitProps &props) = 0;
};

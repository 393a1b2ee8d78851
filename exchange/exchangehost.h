#pragma once
// What the import/export window and its operations need of the editor they serve. An
// import reads the file into memory and hands the unit back (Collection_TakeUnit, shared
// with the collection's window, which the import window opens on the same host); an
// export asks for the grids' texts first. The editor page implements it.

#include "collection/collectionhost.h"

class ExchangeHost : public CollectionHost {
public:
    // A unit is open in the editor and has changes that are not saved.
    virtual bool Exchange_EditorHasChanges() const = 0;
    // Saves the editor's unit as its "Speichern" does; false when it was not written.
    virtual bool Exchange_SaveEditor() = 0;
    // Closes the editor without a question.
    virtual void Exchange_CloseEditor() = 0;
    // The grids' texts into UnitVocs, so that an export writes what the editor shows.
    virtual void Exchange_GridsToUnitVocs() = 0;
    // The editor's file name in the status line again (the window's listings used it).
    virtual void Exchange_ShowFileName() = 0;
};

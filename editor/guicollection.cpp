/*
 * Shows an information box saying the lesson collection isn't available yet, and reports that
 * nothing was opened.
 */
#include "editor/guicollection.h"

#include "base/prompter.h"

bool Collection_OpenImport(QWidget *)
{
    MsgBox(QStringLiteral("Die Datenbank mit vorgefertigten Lektionen ist noch nicht verfügbar.\n"
                          "Sie folgt mit einer späteren Version von Wendrel."),
           MsgButtons::OK, MsgIcon::Information);
    return false;
}

#pragma once
// Opening documents and web addresses with the desktop's default program.

#include <QString>
#include <functional>

// Asks the desktop to open the address (a web address or a file); failures show nothing.
void Shell_Open(const QString &address);
// Tests catch the addresses instead of starting a browser; nullptr restores the desktop.
void Shell_SetOpenHook(std::function<void(const QString &)> hook);

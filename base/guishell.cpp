/*
 * Opens an address through the desktop, or hands it to the hook when one is set.
 */
#include "base/guishell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString &)> g_hook;
}

void Shell_Open(const QString &address)
{
    if (g_hook) {
        g_hook(address);
        return;
    }
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void Shell_SetOpenHook(std::function<void(const QString &)> hook)
{
    g_hook = std::move(hook);
}

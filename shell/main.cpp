// Wendrel: starts the splash window, which runs the start sequence.

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/frmerror.h"
#include "shell/frmintro.h"
#include "shell/frmupdate.h"
#include "base/guiprompter.h"
#include "base/guiwindows.h"
#include "base/prompter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLockFile>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wendrel"));
    // Every window shows the program's icon, the same picture as the menu entry's; the
    // desktop file name lets Wayland compositors match windows to that entry.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/wendrel.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("wendrel"));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    QApplication::setQuitOnLastWindowClosed(false);

    static GuiPrompter prompter;
    Prompter_Install(&prompter);
    frmError::install();
    frmUpdate::install();
    Gui_InstallFormLookup();
    Gui_ApplyProgramFont();
    Gui_InstallDialogGuard();
    Fonts_SetInstalledFamilies(QFontDatabase::families());

    // One running instance per user: the lock sits in the data folder. A lock left by a
    // crashed run names a dead process and is taken over.
    QLockFile lock(AppInfo_DataDir() + QStringLiteral("wendrel.lock"));
    if (!lock.tryLock(0)) {
        MsgBox(QStringLiteral("Eine Version von Wendrel läuft bereits."), MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    Error_SetEndHook([&lock](int code) {
        // "&Ende" in the error window: end at once, no window events, nothing saved.
        lock.unlock();
        std::_Exit(code);
    });

    FRMIntro intro;
    intro.Form_Load();
    intro.show();
    return app.exec();
}

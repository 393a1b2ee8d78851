// Wendrel: starts the splash window, which runs the start sequence.

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/frmerror.h"
#include "base/guiprompter.h"
#include "base/guitranslations.h"
#include "base/guiwindows.h"
#include "base/instancechannel.h"
#include "base/prompter.h"
#include "base/speech.h"
#include "lessonfiles/tempfiles.h"
#include "shell/frmintro.h"
#include "shell/frmupdate.h"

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
    // Qt's own texts (file dialog, context menus) in German like the rest of the program;
    // without the catalogue they stay English and nothing else changes.
    Gui_InstallQtTranslations(&app);

    static GuiPrompter prompter;
    Prompter_Install(&prompter);
    frmError::install();
    frmUpdate::install();
    Gui_InstallFormLookup();
    Gui_ApplyProgramFont();
    Gui_InstallDialogGuard();
    Fonts_SetInstalledFamilies(QFontDatabase::families());

    // One running instance per user: the lock sits in the data folder.
    const QString dataDir = AppInfo_DataDir();
    QLockFile lock(dataDir + QStringLiteral("wendrel.lock"));
    const StartLock started = Startup_TakeLock(lock, dataDir);
    if (started == StartLock::OtherInstance)
        return 0;
    // With the lock held nothing else writes: new files left by a run killed while
    // rewriting go.
    if (started == StartLock::Taken)
        Files_RemoveStaleTemps(dataDir + QStringLiteral("Users"));
    // A later start asks through this channel for the window instead of starting twice.
    InstanceChannel channel;
    channel.showRequested = [] { Gui_BringToFront(); };
    if (started == StartLock::Taken)
        channel.listen(dataDir);
    Error_SetEndHook([&lock](int code) {
        // "&Ende" in the error window: end at once, no window events, nothing saved.
        lock.unlock();
        std::_Exit(code);
    });

    FRMIntro intro;
    intro.Form_Load();
    intro.show();
    const int code = app.exec();
    // The speech engine ends while the application still exists.
    Speech_SetEngine(nullptr);
    return code;
}

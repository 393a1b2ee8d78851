// The splash window's start sequence and the error window.

#include "base/fileutil.h"
#include "base/frmerror.h"
#include "base/guiwindows.h"
#include "base/records.h"
#include "shell/frmintro.h"
#include "shell/frmmain.h"
#include "testsupport.h"
#include "users/frmlogin.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class TstGuiStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorWindow();
    void versionLabelShowsItsText();
    void newerFormatIsFatal();
    void olderFormatAsksForConversion();
    void firstStartRunsThrough();
    void formIsLoaded();
};

// A fatal report (second argument true) must leave only the end button usable, show its text
// read-only and let the window go only through a button. A non-fatal report must enable continue
// as well.
void TstGuiStartup::errorWindow()
{
    frmError fatal(QStringLiteral("ID: x\r\nzwei"), true);
    QCOMPARE(fatal.size(), QSize(482, 233));
    QCOMPARE(fatal.windowTitle(), QStringLiteral("Fehlermeldung"));
    // A tool window: no task-bar entry, no close box.
    QCOMPARE(fatal.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(fatal.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!fatal.CmdAction[0]->isEnabled());
    QCOMPARE(fatal.CmdAction[0]->text(), QStringLiteral("&Weiter"));
    QCOMPARE(fatal.CmdAction[1]->text(), QStringLiteral("&Ende"));
    // Text passed in with CR LF line ends is expected back with plain LF, so "ID: x\r\nzwei" reads
    // "ID: x\nzwei" in the text box.
    QCOMPARE(fatal.TXTDescription->toPlainText(), QStringLiteral("ID: x\nzwei"));
    QVERIFY(fatal.TXTDescription->isReadOnly());
    fatal.show();
    // close() returns false when the close event is refused, so the window stays open even though
    // it is shown.
    QVERIFY(!fatal.close()); // no way out but the buttons
    QTest::mouseClick(fatal.CmdAction[1], Qt::LeftButton);
    // Clicking end both stores ErrorChoice::End and hides the window, so a caller can read the
    // choice once the window is gone.
    QCOMPARE(fatal.choice(), ErrorChoice::End);
    QVERIFY(!fatal.isVisible());

    frmError normal(QStringLiteral("x"), false);
    QVERIFY(normal.CmdAction[0]->isEnabled());
    normal.show();
    QTest::mouseClick(normal.CmdAction[0], Qt::LeftButton);
    QCOMPARE(normal.choice(), ErrorChoice::Continue);
}

void TstGuiStartup::versionLabelShowsItsText()
{
    // Each word of "Version 0.20" fits the label's width, its lines its height, and the
    // label lies inside the splash window, above the "Beta" label.
    TestEnv env;
    FRMIntro intro;
    intro.Form_Load();
    // Stopped so that the splash does not move on to the main window while its layout is being
    // measured.
    intro.TimerIntro->stop();
    const QLabel *label = intro.LBLVersion;
    QCOMPARE(label->text(), QStringLiteral("Version 0.20"));
    const QFontMetrics fm(label->font());
    // Word wrap can break only between words, so each word on its own has to fit the label's
    // width; a wider word would be cut off.
    for (const QString &word : label->text().split(QLatin1Char(' ')))
        QVERIFY2(fm.horizontalAdvance(word) <= label->width(), qPrintable(word));
    // The height of 1000 only gives the wrapped text room to grow. The measured height of all
    // wrapped lines must then fit the label's real height.
    QVERIFY(fm.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text()).height()
            <= label->height());
    // The label must lie within the splash's own rectangle and end above the top of the "Beta"
    // label, so the two never overlap.
    QVERIFY(QRect(QPoint(0, 0), intro.size()).contains(label->geometry()));
    QVERIFY(label->geometry().bottom() < intro.lvlBetaInfo6->y());
    WENDREL_VERIFY_CLEAN(env);
}

void TstGuiStartup::newerFormatIsFatal()
{
    TestEnv env;
    // FileData 2.00 lies above the supported format 1.00 that the expected message names, which is
    // the case this test expects to end the program.
    QVERIFY(env.writeConfigFile("[VersionInfo]\nFileData=2.00\n"));
    // Kept so the test can show afterwards that the failed start wrote nothing to the config file.
    const QByteArray before = readBytes(env.configFile());
    FRMIntro intro;
    intro.Form_Load();
    QCOMPARE(intro.LBLVersion->text(), QStringLiteral("Version 0.20"));
    // Exactly one fatal report and one program end are expected. The timer that would go on to the
    // main window must not be running.
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].fatal);
    QCOMPARE(env.programEnds, 1);
    QVERIFY(!intro.TimerIntro->isActive());
    const QString entry = env.reports[0].entry;
    QVERIFY(entry.contains(
        QStringLiteral("\r\nVersionskonflikt der Wendrel-Dateien mit unterstützter Formatversion "
                       "der aktuellen Anwendungsversion.\r\nFehler im Modul: FRMIntro_Form_Load()\r\n")));
    QVERIFY(entry.contains(QStringLiteral(
        "Beschreibung: Sie scheinen eine zu alte Version von Wendrel installiert zu haben, denn die Formatversion "
        "Ihrer "
        "Wendrel-Dateien ist höher als diejenige, die von der aktuellen Anwendungsversion unterstützt wird.\r\n\r\n"
        "Dateiversion: 2.00\r\nUnterstützte Dateiversion (aktuelle Anwendunsversion): 1.00\r\n\r\n"
        "Bitte wenden Sie sich an den Hersteller!\r\nProgrammversion: 0.20")));
    // The log holds exactly this one record; the store is untouched.
    const QByteArray log = readBytes(AppInfo.errorDir + QStringLiteral("/errors.txt"));
    // Counting the record marker shows that the error was written to the log once, not repeated.
    QCOMPARE(log.count("\"ID: Error("), 1);
    QVERIFY(log.endsWith("WDU-Formatversion: 1.00\r\n\r\n\"\r\n"));
    QCOMPARE(readBytes(env.configFile()), before);
    // The one report expected here has been checked, so it is removed before the closing check of
    // the environment.
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TstGuiStartup::olderFormatAsksForConversion()
{
    TestEnv env;
    // The config file has a users section but no version section. The splash is expected to treat
    // this as data in an older format.
    QVERIFY(env.writeConfigFile("[Users]\nCount=1\nUser%231.Name=Alt\n"));
    // The scripted prompter answers the conversion question with Cancel. The follow-up message is
    // still expected, so cancelling does not stop the start.
    env.prompter.expectMessage(QStringLiteral("kürzlich ein Update installiert"), MsgResult::Cancel);
    env.prompter.expectMessage(QStringLiteral("Sie können in Wendrel fortfahren."));
    FRMIntro intro;
    intro.Form_Load();
    QCOMPARE(env.prompter.messages.size(), 2);
    const MsgRequest ask = env.prompter.messages[0];
    QCOMPARE(ask.title, QStringLiteral("Konvertieren bestehender Daten"));
    QCOMPARE(ask.buttons, MsgButtons::OKCancel);
    QCOMPARE(ask.icon, MsgIcon::Information);
    QCOMPARE(ask.text,
             QStringLiteral("Wendrel hat festgestellt, dass kürzlich ein Update installiert wurde.\n"
                            "Dieses Update unterstützt ein neues Format der Wendrel-Dateien.\n\n"
                            "Wendrel wird nun alle vorhandenen Dateien in das neue Format umwandeln."));
    QCOMPARE(env.prompter.messages[1].text,
             QStringLiteral("Sie können in Wendrel fortfahren.\n"
                            "Beim Laden neuer Dateien werden diese automatisch "
                            "konvertiert."));
    // After both messages the 1500 ms splash timer runs, so the start goes on as usual.
    QVERIFY(intro.TimerIntro->isActive());
    QCOMPARE(intro.TimerIntro->interval(), 1500);
    WENDREL_VERIFY_CLEAN(env);
}

void TstGuiStartup::firstStartRunsThrough()
{
    TestEnv env;
    // With no users folder this is a first start, and Form_Load is expected to create that folder
    // and the error folder.
    QDir(AppInfo.usersDir).removeRecursively();
    auto *intro = new FRMIntro;
    // The splash deletes itself when it closes. The QPointer then becomes null, which marks the
    // end of the hand-over to the main window.
    intro->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<FRMIntro> guard(intro);
    intro->Form_Load();
    intro->show();
    QVERIFY(QFileInfo(AppInfo.usersDir).isDir());
    QVERIFY(QFileInfo(AppInfo.errorDir).isDir());
    // The main window is created later from the splash's timer, so the test polls for it for up to
    // 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(intro->mainWindow() != nullptr, 3000);
    FRMMain *main = intro->mainWindow();
    // While the splash stands in front, the main window takes no input.
    QVERIFY(!main->isEnabled());
    // The splash stays in front of the full-screen main window until it closes.
    QVERIFY(intro->isVisible());
    QCOMPARE(intro->windowHandle()->transientParent(), main->windowHandle());
    QVERIFY(intro->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(main->windowTitle(), QStringLiteral("Harlund's Wendrel 0.20"));
    QCOMPARE(main->lblStatus->text(), QStringLiteral("> Programm initialisieren..."));
    // The hand-over ends in the modal login window; it is closed here once seen.
    bool loginSeen = false;
    // The login window is modal and runs its own event loop. A 20 ms timer therefore looks for it
    // from inside that loop, checks the main window's state at that moment, and rejects the login
    // to end the loop.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto *login = qobject_cast<FRMLogin *>(QApplication::activeModalWidget())) {
            loginSeen = true;
            QVERIFY(main->isEnabled());
            QCOMPARE(main->lblStatus->text(), QStringLiteral("> Login ausführen..."));
            login->done(QDialog::Rejected);
        }
    });
    poll.start(20);
    // Both conditions are awaited for up to 3 s each: the splash has closed, and the login has
    // been seen.
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(loginSeen, 3000);
    QVERIFY(main->isEnabled());
    WENDREL_VERIFY_CLEAN(env);
    delete main;
}

// Form_IsLoaded matches object names without regard to case, and counts a window only while it is
// shown. An unknown name gives false.
void TstGuiStartup::formIsLoaded()
{
    Gui_InstallFormLookup();
    QWidget keys;
    keys.setObjectName(QStringLiteral("FRMKeys"));
    QVERIFY(!Form_IsLoaded(QStringLiteral("FRMKeys")));
    keys.show();
    QVERIFY(Form_IsLoaded(QStringLiteral("FRMKeys")));
    QVERIFY(Form_IsLoaded(QStringLiteral("frmkeys")));
    QVERIFY(!Form_IsLoaded(QStringLiteral("frmAssist")));
    keys.hide();
    QVERIFY(!Form_IsLoaded(QStringLiteral("FRMKeys")));
}

QTEST_MAIN(TstGuiStartup)
#include "tst_gui_startup.moc"

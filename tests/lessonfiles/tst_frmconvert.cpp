// The conversion window driven like a user would, and the update window the unit reader
// shows for a unit of a newer format.

#include "base/appinfo.h"
#include "base/guishell.h"
#include "base/guiwindows.h"
#include "base/records.h"
#include "base/settings.h"
#include "base/textfile.h"
#include "lessonfiles/conversion.h"
#include "lessonfiles/frmconvert.h"
#include "lessonfiles/unitfile.h"
#include "lessonfilestest.h"
#include "shell/frmintro.h"
#include "shell/frmupdate.h"
#include "tests/common/guitestsupport.h"
#include "tests/common/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// The controls Tab visits, starting with the one that has the focus.
QStringList tabStops(QWidget *window)
{
    QStringList stops;
    QWidget *first = window->focusWidget();
    // The walk starts at the control that has the focus and stops after 20 names, so a focus chain
    // that never leads back to its start cannot hold the test for ever.
    for (QWidget *w = first; w && stops.size() < 20; w = w->nextInFocusChain()) {
        // Controls that are hidden within the window, disabled or without Tab focus stay in the
        // chain but are skipped, so labels and greyed buttons never appear as stops.
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            stops << w->objectName();
        // The chain is a ring: once the next control is the first one again, every stop has been
        // listed once and the walk ends.
        if (w->nextInFocusChain() == first)
            break;
    }
    return stops;
}

QStringList statusLines(const FRMConvert &w)
{
    // Empty lines are dropped, so the counts and lists compared against this hold only lines with
    // text.
    return w.txtStatus->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestFrmConvert : public QObject {
    Q_OBJECT

private slots:
    void layout();
    void convertsTree();
    void runWithoutUnits();
    void statusBoxStartsAfresh();
    void formatConflictShowsUpdateWindow();
    void startupQuestionOpensWindow();
};

void TestFrmConvert::layout()
{
    TestEnv env;
    // The window as the program shows it, in the program's font.
    const QFont applicationFont = QApplication::font();
    // The program font changes the whole application's font; the font saved above is put back
    // before the end so later tests see the default again.
    Gui_ApplyProgramFont();
    FRMConvert w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Konvertieren der Daten"));
    // The size is checked only after the program font is set, since that font decides the window's
    // measures.
    QCOMPARE(w.size(), QSize(404, 299));
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(w.LBLLabel[1]->text(), QStringLiteral("Konvertierung der Stammdaten"));
    QCOMPARE(w.cmdAction[0]->text(), QStringLiteral("&Starten"));
    QCOMPARE(w.cmdAction[1]->text(), QStringLiteral("&Abbrechen"));
    QCOMPARE(w.Label[1]->text(), QStringLiteral("0% fertig"));
    QCOMPARE(statusLines(w),
             QStringList({ "Bitte klicken Sie auf \"Starten\", um mit dem Konvertieren zu beginnen.",
                           "Dieser Vorgang kann - je nach Datenmenge - einige Sekunden bis Minuten",
                           "dauern, ist aber nur einmalig nötig." }));
    // "&Starten" has the focus at first; Tab goes on to "&Abbrechen" and the status box.
    w.show();
    // The start text fits the box: nothing to scroll sideways at first view.
    QCOMPARE(w.txtStatus->horizontalScrollBar()->maximum(), 0);
    // Tab stops are named by object name, so the arrays' controls appear as "cmdAction_0" and
    // "cmdAction_1".
    QCOMPARE(tabStops(&w), QStringList({ "cmdAction_0", "cmdAction_1", "txtStatus" }));
    // "&Abbrechen" closes the window before the start.
    QTest::mouseClick(w.cmdAction[1], Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QApplication::setFont(applicationFont);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFrmConvert::convertsTree()
{
    TestEnv env;
    const QByteArray old = readBytes(testData("lessonfiles/old000.wdu"));
    const QByteArray current = readBytes(testData("lessonfiles/example.wdu"));
    putUserFile(QStringLiteral("Anna/alt.wdu"), old);
    putUserFile(QStringLiteral("Anna/Eng/Verben/alt2.wdu"), old);
    putUserFile(QStringLiteral("Anna/alt.wd1"), old); // companion files are not converted
    putUserFile(QStringLiteral("Anna/neu.wdu"), current);
    putUserFile(QStringLiteral("Bert/.versteckt/alt3.wdu"), old);

    FRMConvert w;
    w.show();
    // The status is read right after the click, so the backup, the search and every conversion
    // have finished by the time the click returns.
    QTest::mouseClick(w.cmdAction[0], Qt::LeftButton);

    const QStringList lines = statusLines(w);
    // Eight lines: two for the backup, one for the search, the count found, three converted file
    // names and the closing count.
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[0], QStringLiteral("Erstelle Sicherungskopie der Daten..."));
    QVERIFY(lines[1].startsWith(QStringLiteral("Sicherungskopie erstellt in \"") + AppInfo.programDir
                                + QStringLiteral("Backup [")));
    QVERIFY(lines[1].endsWith(QStringLiteral("]/\"!")));
    // Four ".wdu" files are found (the ".wd1" file is not), but the current file "neu.wdu" is left
    // alone, so three are converted and listed relative to the users folder.
    QCOMPARE(lines.mid(2),
             QStringList({ "Suche und konvertiere Lektionsdateien...", "4 Dateien gefunden.", "Anna/alt.wdu",
                           "Anna/Eng/Verben/alt2.wdu", "Bert/.versteckt/alt3.wdu", "3 Dateien konvertiert." }));
    QCOMPARE(w.Label[1]->text(), QStringLiteral("100%"));
    QCOMPARE(w.ProgressBar1->value(), w.ProgressBar1->maximum());
    QCOMPARE(w.cmdAction[0]->text(), QStringLiteral("&Weiter"));
    QVERIFY(w.cmdAction[0]->isEnabled());
    QVERIFY(!w.cmdAction[1]->isEnabled());
    // The window reports its own count in the status box; the shared ConvertedCount reads 0 after
    // its run.
    QCOMPARE(ConvertedCount, 0);
    // No busy cursor is left behind once the run is over.
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    QVERIFY(readBytes(AppInfo.usersDir + "/Anna/alt.wdu").startsWith("\"v1.00\"\r\n"));
    QCOMPARE(readBytes(AppInfo.usersDir + "/Anna/alt.wd1"), old);
    QCOMPARE(readBytes(AppInfo.usersDir + "/Anna/neu.wdu"), current);
    // The backup holds the files as they were before.
    const QString backup = lines[1].mid(29, lines[1].size() - 29 - 2);
    // The backup folder is cut from the second status line: 29 characters of the opening text and
    // quote before it, the closing quote and "!" after it, leaving the path with its trailing
    // slash.
    QCOMPARE(readBytes(backup + "Anna/Eng/Verben/alt2.wdu"), old);
    QCOMPARE(readBytes(backup + "Bert/.versteckt/alt3.wdu"), old);

    // After the run the first button reads "&Weiter"; clicking it closes the window as accepted.
    QTest::mouseClick(w.cmdAction[0], Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFrmConvert::runWithoutUnits()
{
    TestEnv env;
    // A user folder holding only "options" gives a run with nothing to convert.
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/options"));
    FRMConvert w;
    w.show();
    QTest::mouseClick(w.cmdAction[0], Qt::LeftButton);
    const QStringList lines = statusLines(w);
    QCOMPARE(
        lines.mid(2),
        QStringList({ "Suche und konvertiere Lektionsdateien...", "0 Dateien gefunden.", "0 Dateien konvertiert." }));
    // With no files at all the progress still ends at 100%, as Convert_Percent gives 100 for a
    // maximum of 0.
    QCOMPARE(w.Label[1]->text(), QStringLiteral("100%"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFrmConvert::statusBoxStartsAfresh()
{
    TestEnv env;
    FRMConvert w;
    const QString line(99, QLatin1Char('x'));
    // 600 lines of 99 characters plus a line end would make 60000 characters if the box kept
    // everything.
    for (int i = 0; i < 600; ++i)
        w.Status_Print(line);
    const qsizetype length = w.txtStatus->toPlainText().size();
    // The box must start afresh and stay at 24000 characters, with room for one more line of at
    // most 101 characters.
    QVERIFY2(length <= 24000 + 101, qPrintable(QString::number(length)));
    QVERIFY(length > 0);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFrmConvert::formatConflictShowsUpdateWindow()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // The header "v1.01" is newer than the "1.00" this program reads, so loading must end in a
    // format conflict.
    const QString path = putUserFile(QStringLiteral("Anna/neu.wdu"),
                                     Text_QuotedLine("v1.01") + Text_QuotedLine("1<;>M<;>a<;>b<;><;>"));
    // This makes the update window the one shown on a format conflict; it is unregistered after
    // the load so later tests do not meet it.
    frmUpdate::install();
    int editorClosed = 0;
    // The hook counts how often the editor is closed, so its order against the window can be
    // checked.
    Files_SetEditorCloseHook([&] { ++editorClosed; });

    QString title, text, caption;
    bool closedByButton = false;
    int editorClosedWhileShown = -1;
    // The handler runs while the modal update window is shown, records the editor count at that
    // moment and closes the window with its first button.
    whenModal<frmUpdate>(this, [&](frmUpdate *w) {
        editorClosedWhileShown = editorClosed;
        caption = w->windowTitle();
        title = w->LBLLabel[1]->text();
        text = w->LBLLabel[0]->text();
        QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
        closedByButton = !w->isVisible();
    });
    // The load shows the update window modally before it returns its result.
    QCOMPARE(Files_LoadUnit(path), UnitLoad::FormatConflict);
    Files_SetFormatConflictWindow(nullptr);
    Files_SetEditorCloseHook(nullptr);

    QCOMPARE(caption, QStringLiteral("Wendrel Update"));
    QCOMPARE(title, QStringLiteral("Format-Versionskonflikt"));
    QCOMPARE(text,
             QStringLiteral("Eine Datei kann nicht geladen werden, da ihr Format aktueller ist als jenes, das von "
                            "dieser Wendrel-Version unterstützt wird. Bitte aktualisieren Sie Ihre "
                            "Wendrel-Version, indem Sie ein Update installieren."));
    QVERIFY(closedByButton);
    QCOMPARE(editorClosedWhileShown, 0); // the editor closes after the window
    QCOMPARE(editorClosed, 1);

    // Opened from the settings page it keeps its own texts.
    frmUpdate plain;
    QCOMPARE(plain.LBLLabel[1]->text(), QStringLiteral("Neue Version von Wendrel"));
    QVERIFY(plain.LBLLabel[4]->text().contains(QStringLiteral("https://wendrel.example.org")));
    QCOMPARE(plain.size(), QSize(404, 173));
    // The address opens through the program's shell call, like the info page's.
    QStringList opened;
    // The hook catches the address instead of opening a browser.
    Shell_SetOpenHook([&opened](const QString &address) { opened << address; });
    // Emitting the signal stands for a click on the address in the label.
    emit plain.LBLLabel[4]->linkActivated(AppInfo_Homepage());
    Shell_SetOpenHook(nullptr);
    QCOMPARE(opened, QStringList { AppInfo_Homepage() });
    plain.show();
    // The plain window's Tab stops are its button and the label with the address.
    QCOMPARE(tabStops(&plain), QStringList({ "cmdAction_0", "LBLLabel_4" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFrmConvert::startupQuestionOpensWindow()
{
    // An account exists and the store records the old format: start-up asks, and OK
    // opens the conversion window, which converts the user's old unit.
    TestEnv env;
    // These settings give start-up one account, "Anna", and a store recorded in format 0.00, which
    // makes it ask about converting.
    Settings_Write(QStringLiteral("Users"), QStringLiteral("Count"), QStringLiteral("1"));
    Settings_Write(QStringLiteral("Users"), QStringLiteral("User#1.Name"), QStringLiteral("Anna"));
    Settings_Write(QStringLiteral("VersionInfo"), QStringLiteral("FileData"), QStringLiteral("0.00"));
    const QString old = putUserFile(QStringLiteral("Anna/alt.wdu"), readBytes(testData("lessonfiles/old000.wdu")));
    // The prompter answers OK to the message starting with this text, which leads to the
    // conversion window.
    env.prompter.expectMessage(QStringLiteral("Wendrel hat festgestellt"), MsgResult::OK);

    QString shownWindow;
    whenModal<FRMConvert>(this, [&](FRMConvert *w) {
        shownWindow = w->objectName();
        // The first click starts the conversion; the second, on "&Weiter", closes the window.
        QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
        QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
    });
    FRMIntro intro;
    intro.Form_Load();
    // The intro timer is stopped so start-up does not go on past the question and the conversion.
    intro.TimerIntro->stop();
    QCOMPARE(shownWindow, QStringLiteral("FRMConvert"));
    QVERIFY(readBytes(old).startsWith("\"v1.00\"\r\n"));
    WENDREL_VERIFY_CLEAN(env);
}

// Unlike the conversion test, this one runs a full GUI application, since it shows and clicks
// windows.
QTEST_MAIN(TestFrmConvert)
#include "tst_frmconvert.moc"

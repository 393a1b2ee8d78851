// The lesson manager's window driven as a user would: what it shows for each purpose,
// which controls the selection enables, the list's sorting, saving and loading, the
// property boxes' key rules, the details state, the learning and test pages opening it,
// and the file operations through its toolbar and keys.

#include "base/status.h"
#include "filehandlertest.h"
#include "lessonmanager/frmfilehandler.h"
#include "study/frmresult.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanagertest.h"
#include "study/guistudypages.h"
#include "study/studyrun.h"
#include "studysettings/studysettings.h"
#include "tests/common/guitestsupport.h"
#include "tests/common/testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Anna's folder: three units at the top (Verben with a companion of unknown entries),
// two folders below, and "options" with her log.
void annasUnits()
{
    // Every later userPath and putUserFile call resolves under the logged-in user, so logging in
    // comes first; the folders and units made here are the ones the tree and list assertions below
    // expect, with Anna as the root.
    logInUser(QStringLiteral("Anna"));
    // Verben is the only unit with a description and an intro; the '#' in the intro comes back as
    // a line break in the intro box, and the dates and the count 12 fill list columns 1 to 3.
    putUserFile(QStringLiteral("Anna/Verben.wdu"),
                unitFile(QStringLiteral("14.07.2002"), 12, QStringLiteral("15.08.2003"),
                         QStringLiteral("Unregelmäßige Verben"), QStringLiteral("Zeile 1#Zeile 2")));
    // The companion of Verben: it never appears in the list, which shows three units at the top,
    // but its presence enables "Nur ungekonnte..." when Verben is chosen.
    putUserFile(QStringLiteral("Anna/Verben.wd1"), unitFile());
    // A lower-case name checks that the list sorts without regard to case: "adjektive" comes
    // before "Farben".
    putUserFile(QStringLiteral("Anna/adjektive.wdu"), unitFile(QStringLiteral("01.02.2024"), 9));
    putUserFile(QStringLiteral("Anna/Farben.wdu"),
                unitFile(QStringLiteral("28.01.2023"), 30, QStringLiteral("02.03.2024")));
    putUserFile(QStringLiteral("Anna/Latein/Vokabeln.wdu"), unitFile());
    // One mkpath creates Englisch, Grammatik and the options folder below Grammatik; the tree
    // later shows the first two but not options.
    QDir().mkpath(userPath(QStringLiteral("Anna/Englisch/Grammatik/options")));
    // Two log entries, 70 for the unit and 71 for its companion; toolbarOperations checks that a
    // copy of Verben keeps 70, and saveOverExistingUnit checks when both entries survive.
    AppState.tendencies
        = { logged(QStringLiteral("Anna/Verben.wdu"), 70), logged(QStringLiteral("Anna/Verben.wd1"), 71) };
    // Writes AppState.tendencies out, so that logOnDisk() in the tests starts from these two
    // entries.
    Tends_Save();
}

// Reads column c of the top-level items in their current display order, so a comparison after
// sorting sees the new order.
QStringList column(const QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// The tree as indented lines.
QStringList treeLines(const QTreeWidget *tree)
{
    QStringList out;
    // Each line is indented two spaces per level; a node that has children but is collapsed gets "
    // +", so a fully expanded tree shows no "+" at all.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *n, int depth) {
        out << QString(depth * 2, QLatin1Char(' ')) + n->text(0) + (n->isExpanded() || !n->childCount() ? "" : " +");
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    // The walk starts only at top-level items; deeper levels are reached through the recursion in
    // walk.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

// Enabled toolbar positions, as "1 2 4 ...".
QString enabledButtons(const frmFileHandler &w)
{
    QStringList on;
    // Positions 3 and 9 are separators and are skipped; tbButtons is indexed from 1, so index 0 is
    // never read. With a unit chosen at the root the result is "2 4 5 7 8 10".
    for (int p = 1; p <= 10; ++p) {
        if (p != 3 && p != 9 && w.tbButtons[size_t(p)]->isEnabled())
            on << QString::number(p);
    }
    return on.join(QLatin1Char(' '));
}

// Chooses `unit` in the window the page opens, ticks "Nur ungekonnte..." when asked,
// and presses "&Laden".
void chooseWhenOpened(QObject *context, const QString &unit, bool onlyUnknown)
{
    // The handler is registered before the page command that opens the window; every caller below
    // runs chooseWhenOpened first and then runCommand.
    whenModal<frmFileHandler>(context, [unit, onlyUnknown](frmFileHandler *w) {
        click(w->lvFileList, unit);
        if (onlyUnknown)
            w->CheckOnlyUnknown->setChecked(true);
        // cmdAction[0] reads "&Laden" for purposes 3 and 4, the test and learning pages that use
        // this helper.
        QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
    });
}

} // namespace

// Each slot builds its own TestEnv and ends with WENDREL_VERIFY_CLEAN(env), so the slots share no
// files.
class TestGuiFileHandler : public QObject {
    Q_OBJECT

private slots:
    void layoutByPurpose_data();
    void layoutByPurpose();
    void openingShowsTreeAndFirstUnit();
    void emptyUserFolder();
    void folderClickThenUnitClick();
    void columnsSortAscendingByShownText();
    void saveMode();
    void saveOverExistingUnit_data();
    void saveOverExistingUnit();
    void propertyBoxesTakeNoPastedText();
    void detailsStateKeptUntilLogin();
    void testPageAddsUnits();
    void learningPageChoosesUnit();
    void editorLoadUsesTheEditorsHooks();
    void formatConflictClosesTheWindow();
    void toolbarOperations();
    void keysInTreeAndList();
    void failedRenameClosesTheWindow();
    void readingFailuresKeepTheWindowUsable();
    void progressOverviewShowsTheLog();
};

void TestGuiFileHandler::layoutByPurpose_data()
{
    QTest::addColumn<int>("purpose");
    QTest::addColumn<QString>("button");
    // Purpose 1 is saving, the only one whose main button reads "&Speichern"; purposes 2 to 4
    // load.
    QTest::addRow("save") << 1 << "&Speichern";
    QTest::addRow("editor") << 2 << "&Laden";
    QTest::addRow("test") << 3 << "&Laden";
    QTest::addRow("learning") << 4 << "&Laden";
}

void TestGuiFileHandler::layoutByPurpose()
{
    QFETCH(int, purpose);
    QFETCH(QString, button);
    TestEnv env;
    annasUnits();
    // Set before the window opens: in save mode the property boxes are filled from these, and the
    // "\r\n" in the intro shows as a single line break.
    AppState.editor.props.Description = QStringLiteral("Meine Beschreibung");
    AppState.editor.props.Intro = QStringLiteral("Erste\r\nZweite");
    Opened o(purpose);
    frmFileHandler &w = o.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Lektionen verwalten"));
    // 605 by 272 is the collapsed size; detailsStateKeptUntilLogin checks the expanded height.
    QCOMPARE(w.size(), QSize(605, 272));
    QVERIFY(w.isModal());
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(w.cmdAction[0]->text(), button);
    QCOMPARE(w.cmdAction[1]->text(), QStringLiteral("&Abbrechen"));
    QCOMPARE(w.cmdAction[2]->text(), QStringLiteral("&Details >>"));
    // Only the three units at the top are listed: adjektive, Farben and Verben, without the
    // companion and without Latein/Vokabeln.
    QCOMPARE(column(w.lvFileList, 0).size(), 3);
    QCOMPARE(w.lvFileList->headerItem()->text(0), QStringLiteral("Lektion"));
    QCOMPARE(w.lvFileList->headerItem()->text(3), QStringLiteral("Anzahl"));
    // A hidden Frame1 means the details part is collapsed when the window opens.
    QVERIFY(w.Frame1->isHidden());
    QVERIFY(w.Label1->text().contains(QStringLiteral("Quellenangaben")));
    // No caption is cut.
    for (QWidget *c :
         std::initializer_list<QWidget *> { w.lblLabel[0], w.lblLabel[1], w.lblLabel[2], w.CheckTendency,
                                            w.CheckOnlyUnknown, w.cmdAction[0], w.cmdAction[1], w.cmdAction[2] })
        QVERIFY2(c->sizeHint().width() <= c->width(), qPrintable(c->objectName()));

    // Ten positions, separators at 3 and 9; the pictures are named for screen readers.
    const QStringList tips { "Ins übergeordneten Verzeichnis wechseln",
                             "Neues Verzeichnis erstellen",
                             "",
                             "Ausschneiden",
                             "Kopieren",
                             "Einfügen",
                             "Löschen",
                             "Umbenennen",
                             "",
                             "Lernfortschritt ansehen" };
    // Exactly ten actions, compared by position: tbButtons[p] must be the action at index p - 1.
    QCOMPARE(w.tbToolBar->actions().size(), 10);
    for (int p = 1; p <= 10; ++p) {
        QAction *a = w.tbButtons[size_t(p)];
        QCOMPARE(a, w.tbToolBar->actions().at(p - 1));
        QCOMPARE(a->isSeparator(), p == 3 || p == 9);
        // Separators carry no tooltip, which matches the empty entries 3 and 9 of tips.
        QCOMPARE(a->toolTip().isEmpty() ? QString() : a->toolTip(), tips.at(p - 1));
        if (!a->isSeparator()) {
            QVERIFY(!a->icon().isNull());
            // The text of each picture button equals its tooltip, so it has a name even though
            // only the icon is shown.
            QCOMPARE(a->text(), tips.at(p - 1));
        }
    }

    // Only save mode makes the name and property boxes editable and turns the name box white; the
    // other purposes show it grey (192, 192, 192).
    const bool save = purpose == 1;
    QCOMPARE(w.txtFileName->isReadOnly(), !save);
    QCOMPARE(w.txtFileName->palette().color(QPalette::Base), save ? QColor(Qt::white) : QColor(192, 192, 192));
    QCOMPARE(w.txtProperty0->isReadOnly(), !save);
    QCOMPARE(w.txtProperty1->isReadOnly(), !save);
    QCOMPARE(w.CheckTendency->isVisible(), save);
    // The "only unknown" box belongs to loading for a test or for learning, purposes 3 and 4.
    QCOMPARE(w.CheckOnlyUnknown->isVisible(), purpose == 3 || purpose == 4);
    QVERIFY(w.CheckTendency->isChecked());
    QVERIFY(!w.CheckOnlyUnknown->isChecked());
    // In save mode the boxes hold the editor's texts; otherwise they stay empty until
    // a unit is clicked.
    QCOMPARE(w.txtProperty0->text(), save ? QStringLiteral("Meine Beschreibung") : QString());
    QCOMPARE(w.txtProperty1->toPlainText(), save ? QStringLiteral("Erste\nZweite") : QString());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::openingShowsTreeAndFirstUnit()
{
    TestEnv env;
    annasUnits();
    // An old-format unit; reading the folder converts it in place, so the file starts with "v1.00"
    // afterwards.
    putUserFile(QStringLiteral("Anna/alt.wdu"), readBytes(testData(QStringLiteral("lessonfiles/old000.wdu"))));
    QStringList status;
    // The sink captures the local list by reference, which is why it is reset to nullptr before
    // the test ends.
    Status_SetSink([&](const QString &text) { status << text; });
    Opened o(3);
    frmFileHandler &w = o.w;
    // The status line while the tree is read and while the old unit is converted.
    QCOMPARE(status, QStringList({ "", "Lade Verzeichnislisten...", "", "Konvertiere Datei...", "" }));

    // The root is the user, every node is open, "options" is never shown.
    QCOMPARE(treeLines(w.tvTreeView), QStringList({ "Anna", "  Englisch", "    Grammatik", "  Latein" }));
    QCOMPARE(w.tvTreeView->currentItem()->text(0), QStringLiteral("Anna"));
    QVERIFY(w.rootIsSelected());
    // Units by name without regard to case; an old unit converted, created today.
    QCOMPARE(column(w.lvFileList, 0), QStringList({ "adjektive", "alt", "Farben", "Verben" }));
    // The converted unit shows today's date as its creation date and "00.00.0000" where no date is
    // set.
    QCOMPARE(column(w.lvFileList, 1), QStringList({ "01.02.2024", Unit_Today(), "28.01.2023", "14.07.2002" }));
    QCOMPARE(column(w.lvFileList, 2), QStringList({ "00.00.0000", "00.00.0000", "02.03.2024", "15.08.2003" }));
    QCOMPARE(column(w.lvFileList, 3), QStringList({ "9", "3", "30", "12" }));
    QVERIFY(readBytes(userPath(QStringLiteral("Anna/alt.wdu"))).startsWith("\"v1.00\""));
    // The first unit is chosen and can be loaded at once; its properties wait for a click.
    QCOMPARE(w.lvFileList->currentItem()->text(0), QStringLiteral("adjektive"));
    QCOMPARE(w.txtFileName->text(), QStringLiteral("adjektive"));
    QVERIFY(w.cmdAction[0]->isEnabled());
    QVERIFY(w.txtProperty0->text().isEmpty());
    // FocusedElement 1 goes with the list having the focus; after a click in the tree it is 0.
    QCOMPARE(w.FocusedElement, 1);
    QVERIFY(w.lvFileList->hasFocus());
    // Compared with the other tests: position 1 is enabled only below the root, and 4, 5 and 10
    // only while a unit is chosen.
    QCOMPARE(enabledButtons(w), QStringLiteral("2 4 5 7 8 10"));
    QVERIFY(w.isEnabled());
    status.clear();
    // Clicking a folder shows "Lade Lektionenstruktur..." and then clears the status line.
    click(w.tvTreeView, QStringLiteral("Latein"));
    QCOMPARE(status, QStringList({ "Lade Lektionenstruktur...", "" }));
    // The sink refers to the local list, so it must not stay installed after this test.
    Status_SetSink(nullptr);
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::emptyUserFolder()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Opened o(4);
    frmFileHandler &w = o.w;
    QCOMPARE(treeLines(w.tvTreeView), QStringList { QStringLiteral("Anna") });
    QCOMPARE(w.lvFileList->topLevelItemCount(), 0);
    QVERIFY(!w.cmdAction[0]->isEnabled());
    // With no unit and the root selected, only "new folder" is enabled.
    QCOMPARE(enabledButtons(w), QStringLiteral("2"));
    // Enter on the empty name does nothing.
    QTest::keyClick(w.txtFileName, Qt::Key_Return);
    QVERIFY(w.isVisible());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::folderClickThenUnitClick()
{
    TestEnv env;
    annasUnits();
    Opened o(3);
    frmFileHandler &w = o.w;
    click(w.tvTreeView, QStringLiteral("Latein"));
    // selectedFolder gives the path relative to the users' base, starting with the user's name.
    QCOMPARE(w.selectedFolder(), QStringLiteral("Anna/Latein"));
    QCOMPARE(w.FocusedElement, 0);
    QCOMPARE(column(w.lvFileList, 0), QStringList { QStringLiteral("Vokabeln") });
    // The first unit is highlighted, but nothing is chosen until it is clicked.
    QCOMPARE(w.lvFileList->currentItem()->text(0), QStringLiteral("Vokabeln"));
    QVERIFY(w.txtFileName->text().isEmpty());
    QVERIFY(!w.cmdAction[0]->isEnabled());
    // Without a chosen unit in a subfolder: up, new folder, and delete and rename acting on the
    // folder.
    QCOMPARE(enabledButtons(w), QStringLiteral("1 2 7 8"));

    click(w.tvTreeView, QStringLiteral("Anna"));
    // Back at the root, delete and rename are off as well, since the root is never deleted or
    // renamed.
    QCOMPARE(enabledButtons(w), QStringLiteral("2"));
    click(w.lvFileList, QStringLiteral("Verben"));
    QCOMPARE(w.FocusedElement, 1);
    QCOMPARE(w.txtFileName->text(), QStringLiteral("Verben"));
    QVERIFY(w.cmdAction[0]->isEnabled());
    QCOMPARE(w.txtProperty0->text(), QStringLiteral("Unregelmäßige Verben"));
    QCOMPARE(w.txtProperty1->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    QVERIFY(w.CheckOnlyUnknown->isEnabled()); // Verben.wd1 exists
    // Ticked here so that the next click can show that another unit both disables and unticks it.
    w.CheckOnlyUnknown->setChecked(true);

    click(w.lvFileList, QStringLiteral("Farben"));
    // Placeholder texts when a unit has neither a description nor an intro.
    QCOMPARE(w.txtProperty0->text(), QStringLiteral("[Keine Beschreibung verfügbar.]"));
    QCOMPARE(w.txtProperty1->toPlainText(), QStringLiteral("[Kein Hinweis verfügbar.]"));
    QVERIFY(!w.CheckOnlyUnknown->isEnabled());
    QVERIFY(!w.CheckOnlyUnknown->isChecked());

    // The keys move the choice as well.
    QTest::keyClick(w.lvFileList, Qt::Key_Down);
    // In the list order adjektive, Farben, Verben, Down from Farben lands on Verben and chooses it
    // like a click.
    QCOMPARE(w.txtFileName->text(), QStringLiteral("Verben"));
    QVERIFY(w.CheckOnlyUnknown->isEnabled());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::columnsSortAscendingByShownText()
{
    TestEnv env;
    annasUnits();
    Opened o(2);
    QTreeWidget *list = o.w.lvFileList;
    QHeaderView *header = list->header();
    // The click lands 5 pixels inside the left edge of section c, halfway down, so it hits that
    // section's label.
    auto sortBy = [&](int c) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    };
    // Sorting the shown text puts "01.02.2024" before "14.07.2002" although it is the later date.
    sortBy(1); // dates sort by the day first
    QCOMPARE(column(list, 1), QStringList({ "01.02.2024", "14.07.2002", "28.01.2023" }));
    // As text "12" would come before "9"; by value the order is 9, 12, 30.
    sortBy(3); // numbers in the shown text by their value
    QCOMPARE(column(list, 3), QStringList({ "9", "12", "30" }));
    // A second click on the same column does not toggle to descending.
    sortBy(3); // and again ascending
    QCOMPARE(column(list, 3), QStringList({ "9", "12", "30" }));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Name order ignores case, so "adjektive" stays first.
    sortBy(0);
    QCOMPARE(column(list, 0), QStringList({ "adjektive", "Farben", "Verben" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::saveMode()
{
    TestEnv env;
    annasUnits();
    // One entry in the editor's list; its line "1<;>M<;>to go<;>gehen<;><;>" is looked for in the
    // saved file.
    UnitVocs = Unit_NewVocs();
    UnitVocs[0].Foreign = QStringLiteral("to go");
    UnitVocs[0].Native = QStringLiteral("gehen");
    AppState.editor.props
        = UnitProps { QStringLiteral("alt"), QString(), QStringLiteral("01.01.2024"), QStringLiteral("00.00.0000") };
    Opened o(1);
    frmFileHandler &w = o.w;
    // The name box starts empty with the focus, "&Speichern" disabled: Enter at once
    // saves nothing. Typing the name of a unit in any case lets the user keep its
    // progress, any other name does not.
    QVERIFY(w.txtFileName->hasFocus());
    QCOMPARE(w.txtFileName->text(), QString());
    QVERIFY(!w.cmdAction[0]->isEnabled());
    // Keeping the progress is offered only when the typed name is an existing unit, so the box
    // starts disabled.
    QVERIFY(!w.CheckTendency->isEnabled());
    QCOMPARE(w.FocusedElement, 1);
    // Enter with an empty name neither closes the window nor shows a message.
    QTest::keyClick(w.txtFileName, Qt::Key_Return);
    QVERIFY(w.isVisible());
    QVERIFY(env.prompter.messages.isEmpty());
    // A click on a unit still puts its name into the box.
    click(w.lvFileList, QStringLiteral("adjektive"));
    QCOMPARE(w.txtFileName->text(), QStringLiteral("adjektive"));
    QVERIFY(w.CheckTendency->isEnabled());
    w.txtFileName->clear();
    QTest::keyClicks(w.txtFileName, QStringLiteral("VERBEN"));
    QCOMPARE(w.txtFileName->text(), QStringLiteral("VERBEN"));
    QVERIFY(w.CheckTendency->isEnabled());
    QVERIFY(w.CheckTendency->isChecked());
    // Unticked here to show that a name that no longer matches ticks it again.
    w.CheckTendency->setChecked(false);
    QTest::keyClicks(w.txtFileName, QStringLiteral("2"));
    // "VERBEN2" names no unit: the box is disabled and back to ticked, although it was unticked a
    // moment earlier.
    QVERIFY(!w.CheckTendency->isEnabled());
    QVERIFY(w.CheckTendency->isChecked());

    // A colon is refused and the window stays open and usable.
    w.txtFileName->setText(QStringLiteral("Verben: neu"));
    // The message lists every refused character; the colon in "Verben: neu" is one of them.
    env.prompter.expectMessage(QStringLiteral("Der Name enthält ein oder mehrere unzulässige Zeichen:\n"
                                              "/ \\ * \" ? | < > :"));
    QTest::keyClick(w.txtFileName, Qt::Key_Return);
    QCOMPARE(env.prompter.messages.constLast().icon, MsgIcon::Critical);
    QVERIFY(w.isVisible());
    QVERIFY(w.isEnabled());

    // A new name in a folder, the extension cut off, the property boxes' texts saved.
    click(w.tvTreeView, QStringLiteral("Latein"));
    w.txtFileName->setText(QStringLiteral("Neu.wdu"));
    w.txtProperty0->setText(QStringLiteral("Kurz"));
    w.txtProperty1->setPlainText(QStringLiteral("Zeile A\nZeile B"));
    // "Neu.wdu" is saved as Latein/Neu.wdu, and the name box then shows "Neu".
    QTest::mouseClick(w.cmdAction[0], Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.txtFileName->text(), QStringLiteral("Neu"));
    const QByteArray saved = readBytes(userPath(QStringLiteral("Anna/Latein/Neu.wdu")));
    // The description goes to the i1 line, the intro to i2 with its two lines joined by '#', then
    // the entries; each line is quoted and ends in CRLF.
    QVERIFY2(saved.contains("\"i1;Kurz\"\r\n\"i2;Zeile A#Zeile B\"\r\n\"1<;>M<;>to go<;>gehen<;><;>\""),
             saved.constData());
    // After saving, the editor works on the new file and takes the description typed in the box.
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Latein/Neu.wdu"));
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("Kurz"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::saveOverExistingUnit_data()
{
    // The name typed, whether "CheckTendency" is ticked (a new progress log), and the answer to
    // the overwrite question.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("newTendency");
    QTest::addColumn<bool>("overwrite");
    QTest::addRow("new progress log") << "Verben" << true << true;
    QTest::addRow("progress kept") << "Verben" << false << true;
    // A name that differs only in case is the existing unit, on a file system that tells
    // the cases apart as well: the same question, and the save goes to its file.
    QTest::addRow("other case") << "vERBEN.wdu" << false << true;
    QTest::addRow("other case, not overwritten") << "verben" << true << false;
}

void TestGuiFileHandler::saveOverExistingUnit()
{
    QFETCH(QString, typed);
    QFETCH(bool, newTendency);
    QFETCH(bool, overwrite);
    TestEnv env;
    annasUnits();
    // Kept to show that answering No leaves the file byte for byte unchanged.
    const QByteArray before = readBytes(userPath(QStringLiteral("Anna/Verben.wdu")));
    AppState.editor.props
        = UnitProps { QString(), QString(), QStringLiteral("01.01.2024"), QStringLiteral("09.09.2024") };
    Opened o(1);
    frmFileHandler &w = o.w;
    QTest::keyClicks(w.txtFileName, typed);
    // Every row's name matches Verben in some case, so keeping the progress is offered in all four
    // rows.
    QVERIFY(w.CheckTendency->isEnabled());
    w.CheckTendency->setChecked(newTendency);
    // The question names the file as it is spelled on disk, "Verben.wdu", whatever case was typed.
    env.prompter.expectMessage(QStringLiteral("Eine Datei \"Verben.wdu\" ist bereits vorhanden."),
                               overwrite ? MsgResult::Yes : MsgResult::No);
    QTest::mouseClick(w.cmdAction[0], Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(env.prompter.messages.size(), 1);
    // The default answer is No, so Enter alone does not overwrite.
    QCOMPARE(env.prompter.messages.constLast().defaultButton, MsgDefault::Negative);
    // Listed ignoring case, still exactly three .wdu files: no second Verben in another case was
    // created.
    QCOMPARE(QDir(userPath(QStringLiteral("Anna"))).entryList({ "*.wdu" }, QDir::Files, QDir::Name | QDir::IgnoreCase),
             QStringList({ "adjektive.wdu", "Farben.wdu", "Verben.wdu" }));
    const QByteArray saved = readBytes(userPath(QStringLiteral("Anna/Verben.wdu")));
    if (!overwrite) {
        // Answering No changes neither the file nor the log entry.
        QCOMPARE(saved, before);
        QVERIFY(logInMemory().contains(QStringLiteral("Anna/Verben.wdu")));
    } else {
        QVERIFY(saved != before);
        // The header line "i0;01.01.2024;" with the editor's date is found only when the progress
        // is kept; with a new log it is not.
        QCOMPARE(saved.contains("\"i0;01.01.2024;"), !newTendency);
        QCOMPARE(logInMemory().contains(QStringLiteral("Anna/Verben.wdu")), !newTendency);
        // When the progress is kept, the log entries of both the unit and its companion survive;
        // with a new log both are gone.
        QCOMPARE(logInMemory().contains(QStringLiteral("Anna/Verben.wd1")), !newTendency);
        QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Verben.wdu"));
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::propertyBoxesTakeNoPastedText()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Opened o(1);
    frmFileHandler &w = o.w;
    // Opening the details shows Frame1, so the property boxes can take focus and clicks.
    QTest::mouseClick(w.cmdAction[2], Qt::LeftButton);
    QClipboard *clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("kopiert#mit\nUmbruch"));
    w.txtProperty0->setFocus(Qt::TabFocusReason);
    // Giving the description box the focus empties the clipboard, here even text with '#' and a
    // line break.
    QVERIFY(clipboard->text().isEmpty());
    clipboard->setText(QStringLiteral("kopiert"));
    QTest::keyClicks(w.txtProperty0, QStringLiteral("a#b\"c"));
    // A typed '#' is dropped and '"' becomes "'": "a#b\"c" becomes "ab'c". Typing also empties the
    // clipboard again.
    QCOMPARE(w.txtProperty0->text(), QStringLiteral("ab'c"));
    QVERIFY(clipboard->text().isEmpty());
    clipboard->setText(QStringLiteral("kopiert"));
    // Even with the clipboard refilled, Ctrl+V adds nothing to the box.
    QTest::keyClick(w.txtProperty0, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.txtProperty0->text(), QStringLiteral("ab'c"));

    clipboard->setText(QStringLiteral("kopiert"));
    // A click in the intro box empties the clipboard the same way.
    QTest::mouseClick(w.txtProperty1->viewport(), Qt::LeftButton);
    QVERIFY(clipboard->text().isEmpty());
    QTest::keyClicks(w.txtProperty1, QStringLiteral("x\"#y"));
    QTest::keyClick(w.txtProperty1, Qt::Key_Return);
    QTest::keyClicks(w.txtProperty1, QStringLiteral("z"));
    // The same character rules hold in the intro box, and Return makes a line break: "x\"#y",
    // Return, "z" gives "x'y\nz".
    QCOMPARE(w.txtProperty1->toPlainText(), QStringLiteral("x'y\nz"));

    // The boxes hold at most 100 and 1000 characters.
    QTest::keyClicks(w.txtProperty0, QString(120, QLatin1Char('d')));
    QCOMPARE(w.txtProperty0->text().size(), 100);
    // The 1000-character limit holds for text set by code as well, not only for typed text.
    w.txtProperty1->setPlainText(QString(1005, QLatin1Char('n')));
    QCOMPARE(w.txtProperty1->toPlainText().size(), 1000);
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::detailsStateKeptUntilLogin()
{
    TestEnv env;
    annasUnits();
    {
        Opened o(3);
        // The details button expands the window and shows Frame1.
        QTest::mouseClick(o.w.cmdAction[2], Qt::LeftButton);
        // 391 and the row of the language choices.
        QCOMPARE(o.w.size(), QSize(605, 391 + 27));
        QCOMPARE(o.w.cmdAction[2]->text(), QStringLiteral("<< &Details"));
        QVERIFY(o.w.Frame1->isVisible());
        QVERIFY(o.w.isVisible());
        // Escape closes the window while it is expanded.
        QTest::keyClick(&o.w, Qt::Key_Escape);
        QVERIFY(!o.w.isVisible());
    }
    // The expanded state is kept after the window closes and is used by the next window.
    QVERIFY(DetailsAreShown);
    {
        Opened o(4);
        // The next window, even for another purpose, opens expanded.
        QVERIFY(o.w.isExpanded());
        QCOMPARE(o.w.height(), 391 + 27);
        QTest::mouseClick(o.w.cmdAction[2], Qt::LeftButton);
        QCOMPARE(o.w.height(), 272);
        QVERIFY(o.w.Frame1->isHidden());
        QTest::mouseClick(o.w.cmdAction[2], Qt::LeftButton);
        // Expanded again before Cancel, so the kept state is still "shown".
        QTest::mouseClick(o.w.cmdAction[1], Qt::LeftButton);
    }
    QVERIFY(DetailsAreShown);
    LessonManager_ResetRecords(); // as at the next login
    Opened o(2);
    // After the reset, the next window opens collapsed.
    QVERIFY(!o.w.isExpanded());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::testPageAddsUnits()
{
    TestEnv env;
    annasUnits();
    NoPageHost host;
    TestPage page(&host, nullptr);
    // Mode 3 is the test page; enter() comes before any command runs.
    AppState.mode = 3;
    page.enter();
    chooseWhenOpened(this, QStringLiteral("Farben"), false);
    // Command 7 opens the lesson manager, which chooseWhenOpened answers; each call adds one unit.
    page.runCommand(7);
    chooseWhenOpened(this, QStringLiteral("Farben"), false);
    page.runCommand(7);
    chooseWhenOpened(this, QStringLiteral("Verben"), true);
    page.runCommand(7);
    // The purpose goes back to 0 once the window has closed.
    QCOMPARE(AppState.loadPurpose, 0);
    // The same unit twice gives two slots; "only unknown" adds the companion file.
    QCOMPARE(int(TestUnits.size()), 3);
    QCOMPARE(TestUnits[0].Path, userPath(QStringLiteral("Anna/Farben.wdu")));
    QCOMPARE(TestUnits[1].Path, userPath(QStringLiteral("Anna/Farben.wdu")));
    QVERIFY(!TestUnits[1].OnlyUnknown);
    // With "only unknown", the slot points to the companion .wd1 rather than to the .wdu.
    QCOMPARE(TestUnits[2].Path, userPath(QStringLiteral("Anna/Verben.wd1")));
    QVERIFY(TestUnits[2].OnlyUnknown);
    // The page's first list shows one line for each added slot.
    QCOMPARE(page.lstListFiles[0]->count(), 3);
    QVERIFY(page.commands().at(6)->isEnabled());

    // Cancelled: nothing is added.
    whenModal<frmFileHandler>(this, [](frmFileHandler *w) { QTest::mouseClick(w->cmdAction[1], Qt::LeftButton); });
    // Cancel closes the window without adding a slot.
    page.runCommand(7);
    QCOMPARE(int(TestUnits.size()), 3);
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::learningPageChoosesUnit()
{
    TestEnv env;
    annasUnits();
    // The companion is given real unknown entries, so loading it can be told apart from loading
    // the unit.
    putUserFile(QStringLiteral("Anna/Verben.wd1"), readBytes(testData(QStringLiteral("study/unknown.wd1"))));
    NoPageHost host;
    LearningPage page(&host, nullptr);
    // Mode 2 is the learning page.
    AppState.mode = 2;
    page.enter();
    chooseWhenOpened(this, QStringLiteral("Verben"), true);
    // Command 9 opens the lesson manager and loads the chosen unit.
    page.runCommand(9);
    QCOMPARE(AppState.loadPurpose, 0);
    QCOMPARE(LearnUnit.Path, userPath(QStringLiteral("Anna/Verben.wd1")));
    QVERIFY(LearnUnit.OnlyUnknown);
    // The unknown entries are loaded, not the unit.
    QCOMPARE(UnitVocs[1].Foreign, QStringLiteral("see"));
    // LearnUnit.Path is the full path from userPath, while AppState.study.UnitPath keeps the
    // relative form.
    QCOMPARE(AppState.study.UnitPath, QStringLiteral("Anna/Verben.wd1"));
    QVERIFY(page.commands().at(10)->isEnabled());
    // Once a unit is loaded, the label no longer shows the no-unit text.
    QVERIFY(page.lblLabel[3]->text() != Study_NoUnitText());

    chooseWhenOpened(this, QStringLiteral("Farben"), false);
    page.runCommand(9);
    // A second choice replaces the first, and "only unknown" is cleared again.
    QCOMPARE(LearnUnit.Path, userPath(QStringLiteral("Anna/Farben.wdu")));
    QVERIFY(!LearnUnit.OnlyUnknown);
    QCOMPARE(AppState.study.UnitPath, QStringLiteral("Anna/Farben.wdu"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::editorLoadUsesTheEditorsHooks()
{
    TestEnv env;
    annasUnits();
    QStringList calls;
    // The hooks record their calls; the second reads UnitVocs after the entries are loaded and the
    // third reads unitPath after it has been set, so the recorded texts also show what each hook
    // could see.
    LessonManager_SetEditorHooks({ [&] { calls << "new"; }, [&] { calls << "lists " + UnitVocs[0].Foreign; },
                                   [&] { calls << "file name " + AppState.editor.unitPath; } });
    // Marked as changed, so the test can show that loading clears the flag.
    AppState.editor.changed = true;
    {
        Opened o(2);
        click(o.w.lvFileList, QStringLiteral("Verben"));
        QTest::keyClick(o.w.lvFileList, Qt::Key_Return); // Enter on a unit loads it
        QVERIFY(!o.w.isVisible());
    }
    // The hooks capture the local list, so they are removed before it goes out of scope.
    LessonManager_SetEditorHooks({});
    // The hooks run in the order new, lists, file name; the second already sees the unit's first
    // entry.
    QCOMPARE(calls, QStringList({ "new", "lists house", "file name Anna/Verben.wdu" }));
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Verben.wdu"));
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("Unregelmäßige Verben"));
    // The intro's '#' comes back as "\r\n" in the editor's properties.
    QCOMPARE(AppState.editor.props.Intro, QStringLiteral("Zeile 1\r\nZeile 2"));
    QVERIFY(!AppState.editor.changed);
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::formatConflictClosesTheWindow()
{
    TestEnv env;
    annasUnits();
    // A header with version "v2.00", newer than the "v1.00" that converted units get.
    putUserFile(QStringLiteral("Anna/Zukunft.wdu"),
                quotedLines({ "v2.00", "i0;01.01.2030;1;00.00.0000", "i1;", "i2;" }));
    Opened o(4);
    click(o.w.lvFileList, QStringLiteral("Zukunft"));
    env.prompter.expectMessage(QStringLiteral("Format-Versionskonflikt"));
    QTest::mouseClick(o.w.cmdAction[0], Qt::LeftButton);
    QVERIFY(!o.w.isVisible());
    // After the version message the window closes as rejected, so nothing is loaded.
    QCOMPARE(o.w.result(), int(QDialog::Rejected));
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::toolbarOperations()
{
    TestEnv env;
    annasUnits();
    Opened o(3);
    frmFileHandler &w = o.w;

    // A new folder below the selected one: selected, open, its list empty.
    click(w.tvTreeView, QStringLiteral("Englisch"));
    // The queued answer goes to the input prompt whose text contains "Verzeichnisname".
    env.prompter.expectInput(QStringLiteral("Verzeichnisname"), QStringLiteral("Aussprache"));
    // Position 2 makes a new folder below the selected one.
    w.tbToolBar_ButtonClick(2);
    QCOMPARE(w.selectedFolder(), QStringLiteral("Anna/Englisch/Aussprache"));
    // The new folder is placed by name before Grammatik, and every node stays expanded.
    QCOMPARE(treeLines(w.tvTreeView),
             QStringList({ "Anna", "  Englisch", "    Aussprache", "    Grammatik", "  Latein" }));
    QVERIFY(QFileInfo(userPath(QStringLiteral("Anna/Englisch/Aussprache"))).isDir());
    QCOMPARE(w.lvFileList->topLevelItemCount(), 0);
    // An empty new folder gives the same buttons as a subfolder without a chosen unit.
    QCOMPARE(enabledButtons(w), QStringLiteral("1 2 7 8"));

    // Cut Verben at the top: it leaves the list at once; pasted into the new folder it
    // moves there with its companion and its results.
    click(w.tvTreeView, QStringLiteral("Anna"));
    click(w.lvFileList, QStringLiteral("Verben"));
    // Position 4 cuts: the unit leaves the list but stays on disk until it is pasted.
    w.tbToolBar_ButtonClick(4);
    QCOMPARE(column(w.lvFileList, 0), QStringList({ "adjektive", "Farben" }));
    // A cut or copied unit enables paste, also after moving to another folder.
    QVERIFY(w.tbButtons[6]->isEnabled());
    QVERIFY(existsRel(QStringLiteral("Anna/Verben.wdu")));
    click(w.tvTreeView, QStringLiteral("Aussprache"));
    QVERIFY(w.tbButtons[6]->isEnabled());
    // Position 6 pastes: the unit moves with its companion, and the log names the new paths with
    // backslashes.
    w.tbToolBar_ButtonClick(6);
    QCOMPARE(column(w.lvFileList, 0), QStringList { QStringLiteral("Verben") });
    QVERIFY(!existsRel(QStringLiteral("Anna/Verben.wdu")));
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Aussprache/Verben.wd1")));
    QCOMPARE(logOnDisk(),
             QStringList({ "Anna\\Englisch\\Aussprache\\Verben.wdu", "Anna\\Englisch\\Aussprache\\Verben.wd1" }));
    QVERIFY(!w.tbButtons[6]->isEnabled()); // a move clears the mark

    // Copy it back to the top; the mark stays.
    click(w.lvFileList, QStringLiteral("Verben"));
    // Position 5 copies; unlike a move, a pasted copy leaves the mark set.
    w.tbToolBar_ButtonClick(5);
    click(w.tvTreeView, QStringLiteral("Anna"));
    QVERIFY(w.tbButtons[6]->isEnabled());
    w.tbToolBar_ButtonClick(6);
    QCOMPARE(column(w.lvFileList, 0), QStringList({ "adjektive", "Farben", "Verben" }));
    // The copy at the top has the result value 70 that annasUnits logged for Verben.
    QCOMPARE(logInMemory().value(QStringLiteral("Anna/Verben.wdu")), 70);

    // Rename the folder: its node, the mark and the log follow.
    click(w.tvTreeView, QStringLiteral("Englisch"));
    env.prompter.expectInput(QStringLiteral("folgenden Ordner"), QStringLiteral("English"));
    // Position 8 renames the selected folder after the prompt whose text contains "folgenden
    // Ordner".
    w.tbToolBar_ButtonClick(8);
    QCOMPARE(w.tvTreeView->currentItem()->text(0), QStringLiteral("English"));
    QVERIFY(logInMemory().contains(QStringLiteral("Anna/English/Aussprache/Verben.wdu")));
    click(w.tvTreeView, QStringLiteral("Latein"));
    // The mark followed the rename: pasting into Latein copies from the renamed folder, companion
    // included.
    w.tbToolBar_ButtonClick(6);
    QVERIFY(existsRel(QStringLiteral("Anna/Latein/Verben.wd1")));

    // Rename a unit: its item and the name box follow.
    click(w.lvFileList, QStringLiteral("Verben"));
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Zeitwörter"));
    w.tbToolBar_ButtonClick(8);
    QCOMPARE(w.lvFileList->currentItem()->text(0), QStringLiteral("Zeitwörter"));
    QCOMPARE(w.txtFileName->text(), QStringLiteral("Zeitwörter"));
    // Renaming a unit renames its companion too.
    QVERIFY(existsRel(QStringLiteral("Anna/Latein/Zeitwörter.wd1")));

    // Delete the unit, then the folder: the tree starts again at the root.
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion \"Zeitwörter\""), MsgResult::Yes);
    // Position 7 deletes after a Yes to the question.
    w.tbToolBar_ButtonClick(7);
    QCOMPARE(column(w.lvFileList, 0), QStringList { QStringLiteral("Vokabeln") });
    QVERIFY(!existsRel(QStringLiteral("Anna/Latein/Zeitwörter.wd1")));
    click(w.tvTreeView, QStringLiteral("English"));
    env.prompter.expectMessage(QStringLiteral("Soll der Ordner \"English\""), MsgResult::Yes);
    // Deleting a folder removes it with its units, and the selection goes back to the root.
    w.tbToolBar_ButtonClick(7);
    QCOMPARE(treeLines(w.tvTreeView), QStringList({ "Anna", "  Latein" }));
    QVERIFY(w.rootIsSelected());
    // The mark pointed into the deleted folder and is now empty.
    QVERIFY(w.SourceFile.SourcePath.isEmpty());
    QCOMPARE(enabledButtons(w), QStringLiteral("2"));
    // Only the log entries of the copy at the top are left.
    QCOMPARE(logOnDisk(), QStringList({ "Anna\\Verben.wdu", "Anna\\Verben.wd1" }));
    QVERIFY(w.isEnabled());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::keysInTreeAndList()
{
    TestEnv env;
    annasUnits();
    Opened o(3);
    frmFileHandler &w = o.w;
    // In the list: copy with Ctrl+C; in the tree: down to a folder, paste with Ctrl+V,
    // up again with Backspace.
    click(w.lvFileList, QStringLiteral("Farben"));
    QTest::keyClick(w.lvFileList, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C in the list marks the chosen unit; the mark holds the path relative to the users'
    // base.
    QCOMPARE(w.SourceFile.SourcePath, QStringLiteral("Anna/Farben.wdu"));
    click(w.tvTreeView, QStringLiteral("Latein"));
    // Ctrl+V in the tree pastes into the selected folder.
    QTest::keyClick(w.tvTreeView, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(existsRel(QStringLiteral("Anna/Latein/Farben.wdu")));
    // Backspace in the tree goes up to the parent folder.
    QTest::keyClick(w.tvTreeView, Qt::Key_Backspace);
    QVERIFY(w.rootIsSelected());
    // F2 and Delete act on the pane that has the focus.
    click(w.lvFileList, QStringLiteral("Farben"));
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Bunt"));
    // F2 in the list renames the chosen unit.
    QTest::keyClick(w.lvFileList, Qt::Key_F2);
    QVERIFY(existsRel(QStringLiteral("Anna/Bunt.wdu")));
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion \"Bunt\""), MsgResult::Yes);
    QTest::keyClick(w.lvFileList, Qt::Key_Delete);
    QVERIFY(!existsRel(QStringLiteral("Anna/Bunt.wdu")));
    // The root folder is neither renamed nor deleted, whatever the keys say.
    click(w.tvTreeView, QStringLiteral("Anna"));
    // No answer is queued for these two keys, so neither may ask anything.
    QTest::keyClick(w.tvTreeView, Qt::Key_Delete);
    QTest::keyClick(w.tvTreeView, Qt::Key_F2);
    // Ctrl+Shift+N makes a folder from either pane; from the list, Backspace then goes
    // back up from the new folder.
    env.prompter.expectInput(QStringLiteral("Verzeichnisname"), QStringLiteral("Neu"));
    // Ctrl+Shift+N from the tree asks for a name and creates the folder below the root.
    QTest::keyClick(w.tvTreeView, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QFileInfo(userPath(QStringLiteral("Anna/Neu"))).isDir());
    click(w.tvTreeView, QStringLiteral("Anna"));
    click(w.lvFileList, QStringLiteral("Verben"));
    env.prompter.expectInput(QStringLiteral("Verzeichnisname"), QStringLiteral("Neu2"));
    // The same keys from the list make the folder and select it.
    QTest::keyClick(w.lvFileList, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.selectedFolder(), QStringLiteral("Anna/Neu2"));
    // Unlike the folder made from the toolbar earlier, which showed "1 2 7 8", here delete and
    // rename stay off.
    QCOMPARE(enabledButtons(w), QStringLiteral("1 2"));
    // Backspace in the list goes up as well.
    QTest::keyClick(w.lvFileList, Qt::Key_Backspace);
    QVERIFY(w.rootIsSelected());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::failedRenameClosesTheWindow()
{
    TestEnv env;
    annasUnits();
    Opened o(3);
    click(o.w.lvFileList, QStringLiteral("Farben"));
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Bunt"));
    // The hook returns true for the "rename" step, making the rename fail; it is removed right
    // after.
    LessonManager_SetFaultHook([](const QString &step, const QString &) { return step == "rename"; });
    o.w.tbToolBar_ButtonClick(8);
    LessonManager_SetFaultHook(nullptr);
    // A failed rename closes the window with one report, and the unit keeps its name.
    QVERIFY(!o.w.isVisible());
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports.takeFirst().entry.contains(QStringLiteral("Umbennenen war nicht möglich!")));
    QVERIFY(existsRel(QStringLiteral("Anna/Farben.wdu")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::readingFailuresKeepTheWindowUsable()
{
    TestEnv env;
    annasUnits();
    // A unit with a header line only, which is listed as damaged below.
    putUserFile(QStringLiteral("Anna/Latein/b.wdu"), "\"v1.00\"\r\n");
    putUserFile(QStringLiteral("Anna/Latein/a.wdu"), unitFile());
    const QString blocked = userPath(QStringLiteral("Anna/Englisch"));
    // Only listing the Englisch folder fails; every other folder reads normally.
    LessonManager_SetFaultHook(
        [&](const QString &step, const QString &path) { return step == "list" && path == blocked; });
    Opened o(3);
    // Removed right after opening, so the reload below reads everything.
    LessonManager_SetFaultHook(nullptr);
    frmFileHandler &w = o.w;
    // The tree keeps what was read before the folder that could not be listed.
    QCOMPARE(treeLines(w.tvTreeView), QStringList({ "Anna", "  Englisch" }));
    QCOMPARE(env.reports.size(), 1);
    QString report = env.reports.takeFirst().entry;
    QVERIFY(report.contains(QStringLiteral("Fehler beim Einlesen der Dateistruktur")));
    // The report names the listing function and the root folder's path.
    QVERIFY2(report.contains(QStringLiteral("frmFileHandler_Files_GetAll(") + userPath(QStringLiteral("Anna/)"))),
             qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Fehler 75: ")));

    // Damaged units are listed among the others, marked, with one report for the listing;
    // they can be renamed and deleted.
    putUserFile(QStringLiteral("Anna/Latein/c.wdu"), QByteArray());
    putUserFile(QStringLiteral("Anna/Latein/d.wdu"), unitFile(QStringLiteral("03.03.2023"), 5));
    // Reading the tree anew now that the fault hook is gone.
    w.FileStructure_Load();
    click(w.tvTreeView, QStringLiteral("Latein"));
    QCOMPARE(column(w.lvFileList, 0), QStringList({ "a", "b", "c", "d", "Vokabeln" }));
    // Damaged units show the mark in the date column and are sorted among the others by name.
    QCOMPARE(column(w.lvFileList, 1),
             QStringList({ "01.02.2024", "(Datei beschädigt)", "(Datei beschädigt)", "03.03.2023", "01.02.2024" }));
    QCOMPARE(env.reports.size(), 1);
    report = env.reports.takeFirst().entry;
    QVERIFY(report.contains(QStringLiteral("Fehler beim Konvertieren!")));
    QVERIFY(report.contains(QStringLiteral("frmFileHandler_Files_UnitsGetAll()")));
    QVERIFY(report.contains(QStringLiteral("Fehler 62: ")));
    // One report for the listing: one damaged unit is described and the other counted as "und 1
    // weitere".
    QVERIFY2(report.contains(QStringLiteral("und 1 weitere")), qPrintable(report));
    // A click on a damaged unit shows the mark as its description and reports nothing more.
    click(w.lvFileList, QStringLiteral("c"));
    QCOMPARE(w.txtProperty0->text(), QStringLiteral("(Datei beschädigt)"));
    // The unit was already reported when the list was read, so the click adds no report.
    QCOMPARE(env.reports.size(), 0);
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("kaputt"));
    w.tbToolBar_ButtonClick(8);
    // A damaged unit can be renamed like any other.
    QVERIFY(existsRel(QStringLiteral("Anna/Latein/kaputt.wdu")));
    QVERIFY(!existsRel(QStringLiteral("Anna/Latein/c.wdu")));
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion \"kaputt\""), MsgResult::Yes);
    w.tbToolBar_ButtonClick(7);
    QVERIFY(!existsRel(QStringLiteral("Anna/Latein/kaputt.wdu")));
    env.reports.clear(); // the remaining damaged unit is reported again as the list is read anew
    QCOMPARE(column(w.lvFileList, 0), QStringList({ "a", "b", "d", "Vokabeln" }));

    // A unit that went away while the window was open: one report when it is clicked.
    QFile::remove(userPath(QStringLiteral("Anna/Latein/a.wdu")));
    // The list still shows a unit whose file was removed behind its back; clicking it gives
    // exactly one report.
    click(w.lvFileList, QStringLiteral("a"));
    QCOMPARE(env.reports.size(), 1);
    env.reports.clear();
    // With the file gone, the placeholder description is shown and the window stays usable.
    QCOMPARE(w.txtProperty0->text(), QStringLiteral("[Keine Beschreibung verfügbar.]"));
    QVERIFY(w.isEnabled());
    click(w.tvTreeView, QStringLiteral("Anna"));
    // Back at the root, the three top units are listed as before.
    QCOMPARE(w.lvFileList->topLevelItemCount(), 3);
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFileHandler::progressOverviewShowsTheLog()
{
    TestEnv env;
    // The study pages install the overview in the program; here the test does.
    LessonManager_SetProgressOverview(Study_ShowProgressOverview);
    annasUnits();
    Opened o(3);
    // A unit with logged results: the review window in its overview mode.
    click(o.w.lvFileList, QStringLiteral("Verben"));
    // With a unit chosen, position 10 is enabled.
    QVERIFY(o.w.tbButtons[10]->isEnabled());
    QString caption;
    // The handler records the review window's title and closes it with its button.
    whenModal<frmResult>(&o.w, [&caption](frmResult *r) {
        caption = r->windowTitle();
        r->cmdAction->click();
    });
    o.w.tbToolBar_ButtonClick(10);
    QCOMPARE(caption, QStringLiteral("Lernfortschritt - Überblick"));
    // A unit never tested: a warning instead.
    click(o.w.lvFileList, QStringLiteral("adjektive"));
    // For a unit that was never tested, a warning appears instead of the review window, and the
    // lesson manager stays open.
    env.prompter.expectMessage(QStringLiteral("Diese Lektion wurde noch nicht abgefragt!"));
    o.w.tbToolBar_ButtonClick(10);
    QVERIFY(o.w.isVisible());
    WENDREL_VERIFY_CLEAN(env);
}

// Qt's test main runs each private slot in the order declared.
QTEST_MAIN(TestGuiFileHandler)
#include "tst_gui_filehandler.moc"

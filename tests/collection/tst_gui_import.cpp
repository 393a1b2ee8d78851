// The collection's window driven with the mouse: what it shows, what a click on a node
// enables, the floating windows put aside, the import into the user's folder (twice), and
// failures that leave the window open, and the lesson for the editor handed back to the
// window's host. The import into the real editor, which changes the main window's mode,
// is tried on the real main window (tests/shell/tst_gui_mainwindow).

#include "tests/common/guitestsupport.h"
#include "tests/common/testsupport.h"

#include "base/appinfo.h"
#include "base/guishell.h"
#include "base/guiwindows.h"
#include "base/records.h"
#include "collection/collection.h"
#include "collection/collectionhost.h"
#include "collection/frmimport.h"
#include "lessonfiles/unitfile.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Anna logged in; the window's parent stands in for the main window, whose mode
// switches are recorded.
struct ImportFixture {
    // Declared first so the test environment exists before the window parent and the hooks that
    // rely on it, and is torn down last.
    TestEnv env;
    // Parent of every import window in these tests; it is shown so the window opens over a visible
    // main window.
    QWidget main;
    // Every address the window asks the shell to open, in call order.
    QStringList opened;
    // Every mode the window asks the main window to switch to, in call order.
    QList<int> modeSwitches;
    ImportFixture()
    {
        // Both hooks are replaced before the user logs in, so no call made by a test can reach the
        // real shell or mode switch.
        Shell_SetOpenHook([this](const QString &a) { opened << a; });
        Collection_SetModeSwitch([this](int mode) { modeSwitches << mode; });
        // Creates Anna's folder with its "options" subfolder, which userFiles() leaves out.
        logInUser(QStringLiteral("Anna"));
        main.resize(800, 600);
        main.show();
    }
    ~ImportFixture()
    {
        // Hooks are cleared before the members go, so none is left holding this fixture's lambdas.
        Shell_SetOpenHook(nullptr);
        Collection_SetModeSwitch(nullptr);
    }
    static QString userDir() { return AppInfo.usersDir + QStringLiteral("/Anna"); }
    // The user's top folder without "options".
    static QStringList userFiles()
    {
        // Hidden entries count too, so any leftover copy the import writes there shows up in the
        // comparisons.
        QStringList names = QDir(userDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("options"));
        return names;
    }
};

// Records the lessons handed back for the editor.
struct TakenUnits : CollectionHost {
    // vocs[i] and props[i] belong to the same handed-back unit.
    std::vector<std::vector<MainVoc>> vocs;
    std::vector<UnitProps> props;
    void Collection_TakeUnit(std::vector<MainVoc> v, const UnitProps &p) override
    {
        // The words are moved in, so each call adds exactly one entry to both vectors.
        vocs.push_back(std::move(v));
        props.push_back(p);
    }
};

// The window as the program opens it, shown.
struct Opened {
    frmImport w;
    explicit Opened(QWidget *parent, CollectionHost *host = nullptr)
        : w(parent, host)
    {
        // Form_Load runs before show, so the checks see the tree, captions and buttons in their
        // first state.
        w.Form_Load();
        w.show();
    }
};

void clickNode(QTreeWidget *tree, const QString &caption)
{
    // Recursive exact search, so a lesson nested under two categories is found by its caption
    // alone.
    const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(caption));
    // Scrolling first keeps the item's rectangle inside the viewport, where the click can reach
    // it.
    tree->scrollToItem(found.first());
    // The click goes to the viewport's centre of the item, which is what selects it, as a user's
    // click would.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
}

void clickButton(QPushButton *b)
{
    // A real mouse click, so a disabled button does not react, as it would not for a user.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// The tree as indented lines, each with its picture (1 category, 2 lesson) and "+" for
// a closed category.
QStringList treeLines(const QTreeWidget *tree)
{
    QStringList out;
    // std::function so the lambda can call itself for the children; e.g. "Vokabellisten" at depth
    // 1, picture 1, expanded, gives "  1 Vokabellisten" with no "+".
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *n, int depth) {
        const int picture = n->data(0, Qt::UserRole + 1).toInt();
        out << QString(depth * 2, QLatin1Char(' ')) + QString::number(picture) + QLatin1Char(' ') + n->text(0)
                + (picture == 1 && !n->isExpanded() ? QStringLiteral(" +") : QString());
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    // Top-level items start at depth 0, so the root has no indent.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

QByteArray lesson(const QString &key)
{
    QByteArray bytes;
    // The collection's own bytes for a key, against which the files written into the user's folder
    // are compared.
    Collection_LessonBytes(key, &bytes);
    return bytes;
}

// The first part of the success note; the relative path of the file follows it after a newline.
const QString kSuccess = QStringLiteral("Die Datei wurde erfolgreich in ihrem Benutzerverzeichnis abgespeichert:");

} // namespace

class TestGuiImport : public QObject {
    Q_OBJECT
private slots:
    void windowAsOpened();
    void nodeClick_data();
    void nodeClick();
    void floatingWindowsStepAside();
    void importIntoUserFolderTwice();
    void importSeveralIntoUserFolder();
    void failureKeepsWindowOpen_data();
    void failureKeepsWindowOpen();
    void lessonForTheEditorHandedBack_data();
    void lessonForTheEditorHandedBack();
};

void TestGuiImport::windowAsOpened()
{
    ImportFixture f;
    Opened o(&f.main);
    frmImport &w = o.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Import aus Vokabeldatenbank"));
    QCOMPARE(w.Frame->title(), QStringLiteral("Datenbank"));
    QCOMPARE(w.lblHint->text(),
             QStringLiteral("Klicken Sie auf eine Lektion, die Sie importieren wollen. Sie starten "
                            "den Vorgang mit einem Klick auf \"Importieren\"."));
    // No line ends in "+", so every category is open when the window first shows.
    QCOMPARE(treeLines(w.TreeView),
             QStringList({ "1 Englisch", "  1 Vokabellisten", "    2 Characterization - useful words and expressions",
                           "    2 Figurative language - rhetorical devices and expressions", "    2 General words #1",
                           "    2 Irregular adjectives - irregular comparatives and superlatives",
                           "    2 Irregular verbs", "    2 Poetry - useful words and expressions",
                           "  1 Grammatikübungen", "    2 Usage of 'since' and 'for'" }));
    // The info box is read-only and empty until a node is clicked.
    QVERIFY(w.txtInfo->isReadOnly());
    QVERIFY(w.txtInfo->toPlainText().isEmpty());
    QCOMPARE(w.cmdAction[0]->text(), QStringLiteral("&Importieren (in den Editor)"));
    QCOMPARE(w.cmdAction[1]->text(), QStringLiteral("&Importieren (in das Benutzerverzeichnis)"));
    QCOMPARE(w.cmdAction[2]->text(), QStringLiteral("&Schließen"));
    // The editor import is the default button, yet both import buttons stay disabled until a
    // lesson is chosen.
    QVERIFY(w.cmdAction[0]->isDefault());
    QVERIFY(!w.cmdAction[0]->isEnabled());
    QVERIFY(!w.cmdAction[1]->isEnabled());

    // Every caption fits its control.
    QStringList cut;
    for (QPushButton *b : w.cmdAction) {
        // The '&' only marks the shortcut and is not drawn, so it is removed before the text is
        // measured.
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        // The style's margins around a button's caption: what its size hint adds.
        if (b->fontMetrics().horizontalAdvance(text) + 8 > b->width())
            cut << text;
    }
    // Word-wrapped labels are left out here; the hint is checked by its height on the next lines
    // instead.
    for (QLabel *l : w.findChildren<QLabel *>()) {
        if (!l->wordWrap() && l->sizeHint().width() > l->width())
            cut << l->text();
    }
    // The hint wraps, so it fits when the height it needs at its width is no more than its height.
    QVERIFY2(w.lblHint->heightForWidth(w.lblHint->width()) <= w.lblHint->height(), "hint does not fit");
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

    // The homepage link.
    QLabel *link = w.lblInfo[0];
    QCOMPARE(link->text(), AppInfo_Homepage());
    QVERIFY(link->font().bold() && link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // Clicking the link goes through the open hook, so f.opened then holds exactly the homepage.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(f.opened, QStringList { AppInfo_Homepage() });

    // Escape closes the window.
    QTest::keyClick(w.TreeView, Qt::Key_Escape);
    // Escape, sent to the tree that has the focus, hides the window.
    QVERIFY(!w.isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiImport::nodeClick_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("lesson");
    QTest::addRow("lesson") << "Irregular verbs"
                            << "E005" << true;
    QTest::addRow("lesson under the grammar") << "Usage of 'since' and 'for'"
                                              << "E007" << true;
    QTest::addRow("category") << "Vokabellisten"
                              << "englisch_voclists" << false;
    QTest::addRow("root") << "Englisch"
                          << "englisch" << false;
}

void TestGuiImport::nodeClick()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(bool, lesson);
    ImportFixture f;
    Opened o(&f.main);
    // Another lesson chosen first: a category's click must take back what it set.
    clickNode(o.w.TreeView, QStringLiteral("General words #1"));
    // Proves the first click set both things the second click is expected to undo.
    QVERIFY(o.w.cmdAction[0]->isEnabled());
    QVERIFY(!o.w.txtInfo->toPlainText().isEmpty());

    clickNode(o.w.TreeView, caption);
    QCOMPARE(o.w.selectedKey(), key);
    QCOMPARE(o.w.cmdAction[0]->isEnabled(), lesson);
    QCOMPARE(o.w.cmdAction[1]->isEnabled(), lesson);
    // The info box shows the collection's own credits for the key, which are empty for a category.
    QCOMPARE(o.w.txtInfo->toPlainText(), Collection_Credits(key));
    QCOMPARE(o.w.txtInfo->toPlainText().isEmpty(), !lesson);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiImport::importIntoUserFolderTwice()
{
    ImportFixture f;
    Opened o(&f.main);
    // The lesson's file name is fixed, so both rounds aim at the same path.
    const QString target = ImportFixture::userDir() + QStringLiteral("/e_irregular verbs.wdu");
    clickNode(o.w.TreeView, QStringLiteral("Irregular verbs"));
    // The expectation is set before the click because the note is shown during the click.
    f.env.prompter.expectMessage(kSuccess);
    clickButton(o.w.cmdAction[1]);
    // The note names the file by the user's name and file name, not by the full path.
    QCOMPARE(f.env.prompter.messages.last().text, kSuccess + QStringLiteral("\n\"Anna/e_irregular verbs.wdu\""));
    QCOMPARE(readBytes(target), lesson(QStringLiteral("E005")));
    // Only the lesson's file is new; no temporary file is left beside it.
    QCOMPARE(ImportFixture::userFiles(), QStringList { QStringLiteral("e_irregular verbs.wdu") });
    QVERIFY(o.w.isVisible());

    // Again: the question first; "No" keeps the file the user has.
    QVERIFY(writeBytes(target, "Anna's notes"));
    // A file already there is asked about first; "No" means nothing is written.
    f.env.prompter.expectMessage(QStringLiteral("Die Datei\n\"Anna/e_irregular verbs.wdu\"\nist bereits vorhanden."),
                                 MsgResult::No);
    clickButton(o.w.cmdAction[1]);
    // The last message is the overwrite question, so no success note followed the "No".
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Überschreiben der Datei bestätigen"));
    QCOMPARE(readBytes(target), QByteArray("Anna's notes"));
    QVERIFY(o.w.isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

// Several lessons chosen with Ctrl go into the user's folder in one go, each existing file
// asked about on its own, with one note at the end; the editor takes only one lesson.
void TestGuiImport::importSeveralIntoUserFolder()
{
    ImportFixture f;
    Opened o(&f.main);
    // This file is already there, so the batch import must ask about it.
    QVERIFY(writeBytes(ImportFixture::userDir() + QStringLiteral("/e_irregular verbs.wdu"), "Anna's notes"));
    // A plain click starts the selection, so the Ctrl-clicks add to it.
    clickNode(o.w.TreeView, QStringLiteral("General words #1"));
    // Like clickNode, but with Ctrl held, so each click adds to the selection instead of replacing
    // it.
    const auto ctrlClick = [&o](const QString &caption) {
        const QList<QTreeWidgetItem *> found = o.w.TreeView->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(caption));
        o.w.TreeView->scrollToItem(found.first());
        QTest::mouseClick(o.w.TreeView->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          o.w.TreeView->visualItemRect(found.first()).center());
    };
    ctrlClick(QStringLiteral("Irregular verbs"));
    ctrlClick(QStringLiteral("Usage of 'since' and 'for'"));
    ctrlClick(QStringLiteral("Vokabellisten")); // a category: not a lesson to import
    // Three keys from four chosen nodes: the category is not counted, leaving E005, E007 and the
    // lesson clicked first.
    const QStringList keys = o.w.selectedLessons();
    QCOMPARE(keys.size(), 3);
    QVERIFY(keys.contains(QStringLiteral("E005")) && keys.contains(QStringLiteral("E007")));
    // With more than one lesson chosen, only the import into the user's folder is offered.
    QVERIFY(!o.w.cmdAction[0]->isEnabled());
    QVERIFY(o.w.cmdAction[1]->isEnabled());

    // The expectations are matched in order, so the question must come before the final note.
    f.env.prompter.expectMessage(QStringLiteral("Die Datei\n\"Anna/e_irregular verbs.wdu\"\nist bereits vorhanden."),
                                 MsgResult::No);
    f.env.prompter.expectMessage(QStringLiteral("Die 2 Dateien wurden erfolgreich"));
    clickButton(o.w.cmdAction[1]);
    QStringList written;
    // E005 was answered "No", so only the other two keys appear in the final note.
    for (const QString &key : keys) {
        if (key != QStringLiteral("E005"))
            written << QStringLiteral("\"Anna/") + FileName_Get(key) + QStringLiteral(".wdu\"");
    }
    // Exactly one question and one note, not one note per file.
    QCOMPARE(f.env.prompter.messages.size(), 2);
    QCOMPARE(f.env.prompter.messages.last().text,
             QStringLiteral("Die 2 Dateien wurden erfolgreich in Ihrem Benutzerverzeichnis abgespeichert:\n")
                 + written.join(QLatin1Char('\n')));
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Information);
    // The old file plus the two new ones; the answered "No" kept Anna's bytes.
    QCOMPARE(ImportFixture::userFiles().size(), 3);
    QCOMPARE(readBytes(ImportFixture::userDir() + QStringLiteral("/e_irregular verbs.wdu")),
             QByteArray("Anna's notes"));
    QVERIFY(o.w.isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiImport::floatingWindowsStepAside()
{
    // The assistant and the palette hide while the window is open, also when it was
    // opened from a dialog that had put them aside already.
    ImportFixture f;
    // A stand-alone widget registered as a floating window, so the test can see whether the window
    // hides it.
    QWidget floating;
    floating.show();
    Gui_RegisterFloating(&floating);
    bool asideWhileOpen = false;
    // The check runs inside the modal window's own event loop, because Collection_OpenImport only
    // returns once the window closes.
    whenModal<frmImport>(this, [&](frmImport *w) {
        asideWhileOpen = !floating.isVisible();
        // The close button ends the modal loop, so Collection_OpenImport returns.
        clickButton(w->cmdAction[2]);
    });
    QVERIFY(Collection_OpenImport(&f.main, nullptr));
    QVERIFY(asideWhileOpen);
    // Closing the window brings the floating window back.
    QVERIFY(floating.isVisible());

    {
        // A dialog that put the floating windows aside before the import window opened.
        FloatingWindowsAside dialogBefore;
        whenModal<frmImport>(this, [&](frmImport *w) {
            asideWhileOpen = !floating.isVisible();
            QTest::keyClick(w->TreeView, Qt::Key_Escape);
        });
        QVERIFY(Collection_OpenImport(&f.main, nullptr));
        QVERIFY(asideWhileOpen);
        // The window leaves them hidden, since the dialog before it still holds them aside.
        QVERIFY(!floating.isVisible());
    }
    // They come back only when that dialog's scope ends.
    QVERIFY(floating.isVisible());

    // Nobody logged in: nothing opens.
    AppState.userIndex = 0;
    QVERIFY(!Collection_OpenImport(&f.main, nullptr));
    // Nothing modal is left open, since the refused call never showed the window.
    QVERIFY(!QApplication::activeModalWidget());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiImport::failureKeepsWindowOpen_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("module");
    // "folder" puts a directory where the lesson's file would go; "read-only" makes the whole user
    // folder unwritable.
    QTest::addRow("read-only user folder") << "read-only" << 1 << "frmImport.File_ImportToUserDir()";
    QTest::addRow("a folder in the file's place") << "folder" << 1 << "frmImport.File_ImportToUserDir()";
    // The editor import fails the same way, since it also writes into the user folder.
    QTest::addRow("into the editor, read-only user folder") << "read-only" << 0 << "frmImport.File_ImportToEditor()";
}

void TestGuiImport::failureKeepsWindowOpen()
{
    QFETCH(QString, failure);
    QFETCH(int, button);
    QFETCH(QString, module);
    ImportFixture f;
    Opened o(&f.main);
    clickNode(o.w.TreeView, QStringLiteral("Poetry - useful words and expressions"));
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (failure == QLatin1String("folder")) {
        // A directory under the lesson's file name, so writing the file fails though the folder is
        // writable.
        QVERIFY(QDir().mkpath(ImportFixture::userDir() + QStringLiteral("/e_poetry.wdu")));
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(ImportFixture::userDir());
        // On file systems that refuse both the mode and the immutable flag, the case cannot be set
        // up, so it is skipped.
        if (!readOnly->ok())
            QSKIP("the folder cannot be made read-only here");
    }
    // button is 0 for the editor import and 1 for the import into the user's folder.
    clickButton(o.w.cmdAction[size_t(button)]);
    // Write access comes back at once, so the checks and the folder's cleanup can still write.
    readOnly.reset();

    // One error report, caught by the error hook, names the failing method.
    QCOMPARE(f.env.reports.size(), 1);
    QVERIFY2(f.env.reports[0].entry.contains(QStringLiteral("Fehler beim Importieren aus Vokabeldatenbank!\r\nFehler "
                                                            "im Modul: ")
                                             + module),
             qPrintable(f.env.reports[0].entry));
    // The report names the clicked lesson's key; the destination follows it.
    QVERIFY(f.env.reports[0].entry.contains(QStringLiteral("ResFile: E006, DestFile: ")));
    // Cleared so that WENDREL_VERIFY_CLEAN does not count this expected report as unexpected.
    f.env.reports.clear();
    // The window stays open; the main window stays where it was.
    QVERIFY(o.w.isVisible());
    // A failed import never asks the main window to change.
    QVERIFY(f.modeSwitches.isEmpty());
    QCOMPARE(ImportFixture::userFiles(),
             failure == QLatin1String("folder") ? QStringList { QStringLiteral("e_poetry.wdu") } : QStringList());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiImport::lessonForTheEditorHandedBack_data()
{
    QTest::addColumn<bool>("modeChanges");
    QTest::addRow("the main window changes to the editor") << true;
    QTest::addRow("the main window stays where it was") << false;
}

// The window reads the lesson into memory and hands it to its host as a new unit; it
// changes nothing of the program's unit itself, and its temporary copy is gone.
void TestGuiImport::lessonForTheEditorHandedBack()
{
    QFETCH(bool, modeChanges);
    ImportFixture f;
    // The main window starts outside the editor, so the switch to 1 is a real change.
    AppState.mode = 0;
    // Replaces the fixture's hook; only when modeChanges is set does the mode really follow the
    // request.
    Collection_SetModeSwitch([&](int mode) {
        f.modeSwitches << mode;
        if (modeChanges)
            AppState.mode = mode;
    });
    // A unit of the program's own with one marked word, to show the import leaves it alone.
    UnitVocs = Unit_NewVocs();
    UnitVocs[0].Foreign = QStringLiteral("bleibt");
    TakenUnits host;
    Opened o(&f.main, &host);
    clickNode(o.w.TreeView, QStringLiteral("General words #1"));
    clickButton(o.w.cmdAction[0]);

    // Exactly one request for mode 1, whether or not the main window follows it.
    QCOMPARE(f.modeSwitches, QList<int> { 1 });
    QCOMPARE(UnitVocs[0].Foreign, QStringLiteral("bleibt"));
    // The temporary copy written into the user folder is removed again.
    QCOMPARE(ImportFixture::userFiles(), QStringList());
    // If the main window did not change, the lesson is not handed over and the window stays open.
    if (!modeChanges) {
        QVERIFY(host.vocs.empty());
        QVERIFY(o.w.isVisible());
        WENDREL_VERIFY_CLEAN(f.env);
        return;
    }
    QCOMPARE(host.vocs.size(), size_t(1));
    int filled = 0;
    for (const MainVoc &m : host.vocs[0])
        filled += m.Foreign.isEmpty() ? 0 : 1;
    // 64 words with a foreign side filled: the lesson's entries, the rest of the unit left empty.
    QCOMPARE(filled, 64);
    QCOMPARE(host.props[0].Description, QStringLiteral("Englisch: Allgemeinvokabular"));
    // A new unit counts as created today and as never tested.
    QCOMPARE(host.props[0].Created, Unit_Today());
    QCOMPARE(host.props[0].LastTest, QStringLiteral("00.00.0000"));
    // The window closes as accepted once the host has the unit.
    QCOMPARE(o.w.result(), int(QDialog::Accepted));
    WENDREL_VERIFY_CLEAN(f.env);
}

QTEST_MAIN(TestGuiImport)
#include "tst_gui_import.moc"

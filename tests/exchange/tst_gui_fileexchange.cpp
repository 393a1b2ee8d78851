// The import/export window as a user meets it: its look in both modes, the export's
// refusals and questions, the properties shown before an import, the property boxes'
// key rules, the formats and drives, and the editor's import and export commands.

#include "../common/guitestsupport.h"
#include "../common/testsupport.h"

#include "base/records.h"
#include "base/status.h"
#include "editor/guieditorpage.h"
#include "editor/guivocgrid.h"
#include "exchange/frmfileexchange.h"
#include "exchangetest.h"
#include "lessonfiles/unitfile.h"
#include "tests/lessonfiles/lessonfilestest.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace {

// Builds the bytes of a unit file through quotedLines: two fixed header lines, then the
// description after "i1;", the notes after "i2;", and one entry line with the entry placed between
// "1<;>M<;>" and two empty trailing fields. In the notes each '#' shows up as a line break in the
// window, so "Zeile 1##Zeile 3" is shown as "Zeile 1", an empty line and "Zeile 3".
QByteArray unit(const QString &description, const QString &notes, const QString &entry = QStringLiteral("go<;>gehen"))
{
    return quotedLines({ "v1.00", "i0;14.07.2002;1;15.08.2003", QStringLiteral("i1;") + description,
                         QStringLiteral("i2;") + notes,
                         QStringLiteral("1<;>M<;>") + entry + QStringLiteral("<;><;>") });
}

// A logged-in user with the editor page in a window, and a folder outside the users
// folder to import from and export to.
struct Fixture {
    // Each test builds its own Fixture, so the test environment, the logged-in user and the out
    // folder are set up again for every test and data row.
    TestEnv env;
    NoPageHost host;
    QWidget top;
    EditorPage *page = nullptr;
    QString out;
    Fixture()
    {
        // The user is logged in before the page is built, so the EditorPage already sees a
        // logged-in user when it is constructed.
        logInUser(QStringLiteral("Anna"));
        top.resize(700, 560);
        page = new EditorPage(&host, &top);
        page->setGeometry(0, 0, 700, 560);
        top.show();
        AppState.mode = 1;
        // The out folder lies below the test root, so the tests can read and list it without
        // touching the program or users folders.
        out = env.root() + QStringLiteral("/out");
        QDir().mkpath(out);
    }
    // The name may hold a subfolder, such as "Ziel/Alt.wdu", as long as that folder was created
    // first; the full path is returned for later comparisons.
    QString put(const QString &name, const QByteArray &bytes) const
    {
        const QString path = out + QLatin1Char('/') + name;
        writeBytes(path, bytes);
        return path;
    }
    // An open unit "Anna/Verben.wdu" with one entry, changed or not.
    void openUnit(bool changed)
    {
        // UnitVocs is filled before Editor_ArrayLoadToGUI, so the grids show the rows "go/gehen"
        // and "went/ging". The path, properties and changed flag are set after the load, and later
        // tests compare against exactly these values.
        page->runCommand(0);
        UnitVocs = vocsOf({ "M go|gehen||", "S went|ging||" });
        page->Editor_ArrayLoadToGUI();
        AppState.editor.unitPath = QStringLiteral("Anna/Verben.wdu");
        AppState.editor.props.Description = QStringLiteral("Verben");
        AppState.editor.props.Intro = QStringLiteral("Zeile 1\r\nZeile 2");
        AppState.editor.changed = changed;
    }
    // Row 0 of the main grid is not an entry: cell(1, 1) holds the first foreign word and cell(1,
    // 2) its translation.
    QString cell(int row, int col) const { return page->FGList[0]->grid()->TextMatrix(row, col); }
};

// A window opened as the editor opens it (the editor page its host), shown and active.
struct Opened {
    frmFileExchange w;
    // Tag 0 opens the window for an import and tag 1 for an export, matching the rows in
    // lookInBothModes_data.
    Opened(int tag, ExchangeHost *host)
        : w(tag, nullptr, host)
    {
        // Form_Load runs before show, so titles, formats and property boxes are filled when the
        // window first appears.
        w.Form_Load();
        w.show();
        w.activateWindow();
        // Key clicks only reach an active window. If the wait fails, QVERIFY ends the constructor
        // early and marks the test as failed.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};

QStringList listed(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The click lands on the centre of the first exact match inside the viewport, so the list's own
// click handling fills the name and properties as it would for a user. The test fails with the
// text as its message when nothing matches.
void choose(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// Typing key by key, rather than calling setText, lets the box's change handlers and key rules run
// on every character. For example, two blanks leave the main button disabled.
void typeName(frmFileExchange &w, const QString &name)
{
    w.txtFileName->clear();
    QTest::keyClicks(w.txtFileName, name);
}

} // namespace

class TestGuiFileExchange : public QObject {
    Q_OBJECT
private slots:
    void lookInBothModes_data();
    void lookInBothModes();
    void detailsToggleHeight();
    void exportNameTypedWithExtension();
    void exportRefusals_data();
    void exportRefusals();
    void overwriteNoWritesNothing();
    void propertiesBeforeImport();
    void propertyBoxRules();
    void formatChoosesFiles();
    void unavailableDrive();
    void collectionButtonClosesTheWindow();
    void importThroughTheEditor();
    void importQuestionCancelled();
    void importCancelledLeavesEditorClosed();
    void exportKeepsTheEditor();
    void opensInTheFolderUsedLast();
    void upperCaseExtensionsListed_data();
    void upperCaseExtensionsListed();
    void oneClickChoosesTheFolder();
};

void TestGuiFileExchange::lookInBothModes_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("button");
    QTest::addRow("import") << 0 << "Importieren einer Vokabeldatei"
                            << "Quelle suchen..."
                            << "&Importieren";
    QTest::addRow("export") << 1 << "Exportieren einer Lektion"
                            << "Zieldatei bestimmen..."
                            << "&Exportieren";
}

void TestGuiFileExchange::lookInBothModes()
{
    QFETCH(int, tag);
    QFETCH(QString, title);
    QFETCH(QString, frame);
    QFETCH(QString, button);
    Fixture f;
    // The properties are set before the window opens: an export fills its boxes from them, while
    // an import leaves the boxes empty until a file is chosen.
    AppState.editor.props.Description = QStringLiteral("Verben");
    AppState.editor.props.Intro = QStringLiteral("Zeile 1\r\nZeile 2");
    Opened o(tag, f.page);
    frmFileExchange &w = o.w;
    const bool import = tag == 0;
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.Frame->title(), frame);
    QCOMPARE(w.cmdButton[1]->text(), button);
    QCOMPARE(w.cmdButton[0]->text(), QStringLiteral("Ab&brechen"));
    QCOMPARE(w.cmdButton[2]->text(), QStringLiteral("&Details >>"));
    QCOMPARE(w.cmdButton[3]->text(), QStringLiteral("Aus der &Vokabeldatenbank..."));
    QVERIFY(w.cmdButton[1]->isDefault());
    QVERIFY(!w.cmdButton[1]->isEnabled());
    // Because the minimum size equals the maximum size, the window cannot be resized; only the
    // Details button changes its height.
    QCOMPARE(w.size(), QSize(471, 311));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.cmbFormat->count(), 3);
    QCOMPARE(w.cmbFormat->currentIndex(), 0);
    QCOMPARE(w.cmbFormat->itemText(0), QStringLiteral("Wendrel Vokabeldatei (*.wdu)"));
    QCOMPARE(w.cmbFormat->itemText(1), QStringLiteral("CSV-Datei (*.csv)"));
    QCOMPARE(w.cmbFormat->itemText(2), QStringLiteral("KVTML-Datei (*.kvtml)"));
    QCOMPARE(w.txtFileName->isReadOnly(), import);
    // In import mode the name box is read-only and shown grey (192, 192, 192); in export mode it
    // stays white and editable.
    QCOMPARE(w.txtFileName->palette().color(QPalette::Base), import ? QColor(192, 192, 192) : QColor(Qt::white));
    QCOMPARE(w.txtProperty0->isReadOnly(), import);
    QCOMPARE(w.txtProperty1->isReadOnly(), import);
    QCOMPARE(w.txtProperty0->text(), import ? QString() : QStringLiteral("Verben"));
    // The intro's "\r\n" comes out as a single "\n" in the notes box.
    QCOMPARE(w.txtProperty1->toPlainText(), import ? QString() : QStringLiteral("Zeile 1\nZeile 2"));
    // The folder list starts on the process's current folder; the file list stays empty.
    QCOMPARE(w.folder(), QDir::currentPath());
    QCOMPARE(w.DirBox->currentItem()->data(0, Qt::UserRole).toString(), QDir::currentPath());
    QCOMPARE(w.lstFileList->count(), 0);
    // The first drive entry carries "/" as its data; unavailableDrive relies on index 0 being the
    // root.
    QCOMPARE(w.Drive->itemData(0).toString(), QStringLiteral("/"));
    // A name enables the main button; blanks alone do not.
    if (!import) {
        typeName(w, QStringLiteral("  "));
        QVERIFY(!w.cmdButton[1]->isEnabled());
        typeName(w, QStringLiteral("x"));
        QVERIFY(w.cmdButton[1]->isEnabled());
    }
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::detailsToggleHeight()
{
    Fixture f;
    Opened o(1, f.page);
    frmFileExchange &w = o.w;
    // The details frame is hidden until the button is clicked. Opening it raises the height from
    // 311 to 425 and keeps the width at 471.
    QVERIFY(!w.Frame1->isVisible());
    w.cmdButton[2]->click();
    QCOMPARE(w.size(), QSize(471, 425));
    QVERIFY(w.Frame1->isVisible());
    QCOMPARE(w.cmdButton[2]->text(), QStringLiteral("<< &Details"));
    // Every direct child must fit inside the enlarged window, so a control placed below 425 would
    // fail this check with its object name as the message.
    for (QWidget *c : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
    w.cmdButton[2]->click();
    QCOMPARE(w.size(), QSize(471, 311));
    QCOMPARE(w.cmdButton[2]->text(), QStringLiteral("&Details >>"));
}

void TestGuiFileExchange::exportNameTypedWithExtension()
{
    Fixture f;
    f.openUnit(false);
    Opened o(1, f.page);
    o.w.Dir_Change(f.out);
    // The name is typed with its extension already on it. After Return in the name box the folder
    // must hold only "Verben.wdu", which shows the extension was not added a second time.
    typeName(o.w, QStringLiteral("Verben.wdu"));
    QTest::keyClick(o.w.txtFileName, Qt::Key_Return);
    QCOMPARE(o.w.result(), int(QDialog::Accepted));
    QCOMPARE(QDir(f.out).entryList(QDir::Files), QStringList({ "Verben.wdu" }));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::exportRefusals_data()
{
    // The folder is appended to AppInfo.programDir without a separator, so programDir must already
    // end in one. "USERS/x" checks that the refusal ignores case and also covers folders below the
    // users folder.
    QTest::addColumn<QString>("folder"); // below the program folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addRow("users folder") << "Users"
                                  << "x"
                                  << "Es ist nicht zulässig, Vokabeldateien in die\n";
    QTest::addRow("user's folder") << "Users/Anna"
                                   << "x"
                                   << "Es ist nicht zulässig";
    QTest::addRow("a folder named like it in capitals") << "USERS/x"
                                                        << "x"
                                                        << "Es ist nicht zulässig";
    // "frei" is an allowed folder, so this row is refused only because of the ':' in the name.
    QTest::addRow("colon") << "frei"
                           << "a:b"
                           << "Der Dateiname darf keine Sonderzeichen enthalten:\n: ? \\ / * \" < > |";
}

void TestGuiFileExchange::exportRefusals()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    f.openUnit(false);
    const QString path = AppInfo.programDir + folder;
    QDir().mkpath(path);
    Opened o(1, f.page);
    o.w.Dir_Change(path);
    typeName(o.w, name);
    // The message must be expected before the click, since the prompter answers it while the click
    // handler runs.
    f.env.prompter.expectMessage(message);
    o.w.cmdButton[1]->click();
    // After a refusal the window stays open and the folder stays empty, so the user can pick
    // another place or name.
    QVERIFY(o.w.isVisible());
    QCOMPARE(QDir(path).entryList(QDir::Files), QStringList());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::overwriteNoWritesNothing()
{
    // Answering No writes nothing, and the window closes as after an export.
    Fixture f;
    f.openUnit(false);
    f.put(QStringLiteral("Verben.wdu"), "alt");
    Opened o(1, f.page);
    o.w.Dir_Change(f.out);
    // The list shows names without their extension, and choosing one copies that bare name into
    // the name box.
    choose(o.w.lstFileList, QStringLiteral("Verben"));
    QCOMPARE(o.w.txtFileName->text(), QStringLiteral("Verben"));
    // Answering No still ends the dialog as Accepted and hides it, yet the old three bytes remain
    // untouched.
    f.env.prompter.expectMessage(QStringLiteral("Eine Datei \"Verben.wdu\" ist bereits vorhanden."), MsgResult::No);
    o.w.cmdButton[1]->click();
    QCOMPARE(o.w.result(), int(QDialog::Accepted));
    QVERIFY(!o.w.isVisible());
    QCOMPARE(readBytes(f.out + QStringLiteral("/Verben.wdu")), QByteArray("alt"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::propertiesBeforeImport()
{
    Fixture f;
    f.put(QStringLiteral("leer.wdu"), unit(QString(), QString()));
    f.put(QStringLiteral("Verben.wdu"),
          unit(QStringLiteral("Unregelmäßige Verben"), QStringLiteral("Zeile 1##Zeile 3")));
    f.put(QStringLiteral("Tiere.kvtml"), readBytes(testData(QStringLiteral("exchange/sample.kvtml"))));
    Opened o(0, f.page);
    o.w.Dir_Change(f.out);
    // In the default format only the two .wdu files are listed, with their extensions removed;
    // Tiere.kvtml is left out.
    QCOMPARE(listed(o.w.lstFileList), QStringList({ "leer", "Verben" }));
    choose(o.w.lstFileList, QStringLiteral("leer"));
    QCOMPARE(o.w.txtFileName->text(), QStringLiteral("leer"));
    // An empty description or empty notes are shown as bracketed placeholder texts instead of
    // blank boxes.
    QCOMPARE(o.w.txtProperty0->text(), QStringLiteral("[Keine Beschreibung verfügbar.]"));
    QCOMPARE(o.w.txtProperty1->toPlainText(), QStringLiteral("[Kein Hinweis verfügbar.]"));
    // Moving the selection with the arrow key updates the name and properties just as a mouse
    // click does.
    QTest::keyClick(o.w.lstFileList, Qt::Key_Down);
    QCOMPARE(o.w.txtFileName->text(), QStringLiteral("Verben"));
    QCOMPARE(o.w.txtProperty0->text(), QStringLiteral("Unregelmäßige Verben"));
    QCOMPARE(o.w.txtProperty1->toPlainText(), QStringLiteral("Zeile 1\n\nZeile 3"));
    // A KVTML file offers its title and comment.
    o.w.cmbFormat->setCurrentIndex(2);
    emit o.w.cmbFormat->activated(2);
    QCOMPARE(listed(o.w.lstFileList), QStringList({ "Tiere" }));
    QVERIFY(o.w.txtFileName->text().isEmpty());
    QVERIFY(o.w.txtProperty0->text().isEmpty());
    choose(o.w.lstFileList, QStringLiteral("Tiere"));
    QCOMPARE(o.w.txtProperty0->text(), QStringLiteral("Animals & Colours"));
    QCOMPARE(o.w.txtProperty1->toPlainText(), QStringLiteral("Two lessons.\nSecond line of the comment."));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::propertyBoxRules()
{
    Fixture f;
    AppState.editor.props.Description = QStringLiteral("Verben");
    Opened o(1, f.page);
    // The details are opened first so that the property boxes are visible and can take focus.
    o.w.cmdButton[2]->click();
    QGuiApplication::clipboard()->setText(QStringLiteral("#\"eingefügt\""));
    o.w.txtProperty0->setFocus();
    // Giving the description box focus empties the clipboard, so text copied elsewhere cannot be
    // pasted into it.
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // end(false) puts the cursor after "Verben" without selecting, so the typed text is appended
    // rather than replacing it.
    o.w.txtProperty0->end(false);
    QTest::keyClicks(o.w.txtProperty0, QStringLiteral(" #1 \"A\""));
    // '#' is dropped and '"' becomes '\'', so " #1 \"A\"" is appended as " 1 'A'".
    QCOMPARE(o.w.txtProperty0->text(), QStringLiteral("Verben 1 'A'"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QTest::keyClick(o.w.txtProperty1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(o.w.txtProperty1, QStringLiteral("a#b"));
    // The Ctrl+V adds nothing and the '#' of "a#b" is dropped, which leaves only "ab" in the notes
    // box.
    QCOMPARE(o.w.txtProperty1->toPlainText(), QStringLiteral("ab"));
    // In an export a change of folder keeps what the boxes hold; it empties the name.
    typeName(o.w, QStringLiteral("Liste"));
    o.w.Dir_Change(f.out);
    QVERIFY(o.w.txtFileName->text().isEmpty());
    QCOMPARE(o.w.txtProperty0->text(), QStringLiteral("Verben 1 'A'"));
    QCOMPARE(o.w.txtProperty1->toPlainText(), QStringLiteral("ab"));
}

void TestGuiFileExchange::formatChoosesFiles()
{
    Fixture f;
    f.put(QStringLiteral("a.wdu"), unit(QString(), QString()));
    // The line ";" has neither a foreign word nor a translation and is skipped, so "moon;Mond"
    // ends up in grid row 2. The broken c.kvtml is only listed in the KVTML format and is never
    // read here.
    f.put(QStringLiteral("b.csv"), "Fremdsprache;Muttersprache\nsun;Sonne\n;\nmoon;Mond\n");
    f.put(QStringLiteral("c.kvtml"), "x");
    Opened o(0, f.page);
    o.w.Dir_Change(f.out);
    QCOMPARE(listed(o.w.lstFileList), QStringList({ "a" }));
    o.w.cmbFormat->setCurrentIndex(1);
    emit o.w.cmbFormat->activated(1);
    QCOMPARE(listed(o.w.lstFileList), QStringList({ "b" }));
    // A double click imports the table.
    QListWidgetItem *item = o.w.lstFileList->item(0);
    const QPoint at = o.w.lstFileList->visualItemRect(item).center();
    // The single click selects the item and fills the name first; the double click that follows
    // starts the import.
    QTest::mouseClick(o.w.lstFileList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(o.w.lstFileList->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(o.w.result(), int(QDialog::Accepted));
    QVERIFY(f.page->isOpen());
    QCOMPARE(f.cell(1, 1), QStringLiteral("sun"));
    QCOMPARE(f.cell(2, 2), QStringLiteral("Mond"));
    // The status line ends with the count of skipped lines, here 1 for the ";" line.
    QVERIFY(Status_Current().endsWith(QStringLiteral("(1 Zeile ohne Fremdsprache und Muttersprache übersprungen)")));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::unavailableDrive()
{
    Fixture f;
    Opened o(0, f.page);
    o.w.Dir_Change(f.out);
    // Each pair holds a path and a label. The "stick" folder is never created, so that drive
    // cannot be opened.
    o.w.setDrives({ { QStringLiteral("/"), QStringLiteral("/") },
                    { f.env.root() + QStringLiteral("/stick"), QStringLiteral("stick") } });
    const int before = o.w.Drive->currentIndex();
    f.env.prompter.expectMessage(QStringLiteral("Das Medium ist nicht verfügbar (Disk nicht eingelegt?)"));
    // The change is refused with an exclamation message, and both the folder and the drive box go
    // back to their earlier state.
    o.w.Drive_Change(1);
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Exclamation);
    QCOMPARE(o.w.folder(), f.out);
    QCOMPARE(o.w.Drive->currentIndex(), before);
    // The root drive lists the root folder.
    o.w.Drive_Change(0);
    QCOMPARE(o.w.folder(), QStringLiteral("/"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::collectionButtonClosesTheWindow()
{
    Fixture f;
    Opened o(1, f.page);
    // The collection button closes the window without an export or import and records the request
    // for the caller to read through collectionRequested.
    o.w.cmdButton[3]->click();
    QVERIFY(!o.w.isVisible());
    QVERIFY(o.w.collectionRequested());
}

void TestGuiFileExchange::importThroughTheEditor()
{
    // With unsaved changes the user is asked first; the editor closes, and the chosen
    // file becomes an untitled, unchanged unit.
    Fixture f;
    f.put(QStringLiteral("Verben.wdu"),
          unit(QStringLiteral("Unregelmäßige Verben"), QString(), QStringLiteral("be<;>sein")));
    f.openUnit(true);
    f.env.prompter.expectMessage(QStringLiteral("Beim Importieren einer Vokabeldatei wird eine neue Datei angelegt.\n"
                                                "Nicht gespeicherte Daten gehen dabei verloren!\n"
                                                "Sollen die Änderungen vorher gespeichert werden?"),
                                 MsgResult::Discard);
    bool editorOpenMeanwhile = true;
    // whenModal runs the callback once a frmFileExchange is shown modally, because runCommand(14)
    // blocks until that window closes.
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        // This reads whether the editor is open while the window is up; it must already be closed
        // by then.
        editorOpenMeanwhile = f.page->isOpen();
        w->Dir_Change(f.out);
        choose(w->lstFileList, QStringLiteral("Verben"));
        w->cmdButton[1]->click();
    });
    // Command 14 imports and returns true once a file has been taken in. The question is answered
    // Discard, so nothing is saved first.
    QVERIFY(f.page->runCommand(14));
    QCOMPARE(f.env.prompter.messages.first().title, QStringLiteral("Importieren bestätigen"));
    QCOMPARE(f.env.prompter.messages.first().icon, MsgIcon::Question);
    QVERIFY(!editorOpenMeanwhile);
    QVERIFY(f.page->isOpen());
    QCOMPARE(f.cell(1, 1), QStringLiteral("be"));
    // The imported unit has no path and is unchanged. Its description comes from the file,
    // LastTest is reset to "00.00.0000", and the status line names it untitled.
    QVERIFY(AppState.editor.unitPath.isEmpty());
    QVERIFY(!AppState.editor.changed);
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("Unregelmäßige Verben"));
    QCOMPARE(AppState.editor.props.LastTest, QStringLiteral("00.00.0000"));
    QCOMPARE(Status_Current(), QStringLiteral("Lektion >> Unbenannt"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::importQuestionCancelled()
{
    Fixture f;
    f.openUnit(true);
    // Cancel stops the command before the window opens, so no whenModal is set up here. The path,
    // the changed flag and the grids all stay as they were.
    f.env.prompter.expectMessage(QStringLiteral("Sollen die Änderungen vorher gespeichert werden?"), MsgResult::Cancel);
    f.page->runCommand(14);
    QVERIFY(f.page->isOpen());
    QVERIFY(AppState.editor.changed);
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Verben.wdu"));
    QCOMPARE(f.cell(1, 1), QStringLiteral("go"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::importCancelledLeavesEditorClosed()
{
    Fixture f;
    f.openUnit(false);
    // An unchanged unit raises no question. Escape cancels the window, runCommand returns false,
    // and the editor stays closed.
    whenModal<frmFileExchange>(this, [](frmFileExchange *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!f.page->runCommand(14));
    QVERIFY(!f.page->isOpen());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiFileExchange::exportKeepsTheEditor()
{
    // The export writes what the grids show, the secondary grid included while it is
    // being worked in, and leaves the editor's path, changed flag and grids as they were;
    // the properties are those of the window.
    Fixture f;
    f.openUnit(true);
    // Column 4 of the main grid holds the remark: in the CSV it appears as the fourth field,
    // "neu".
    f.page->FGList[0]->grid()->setTextMatrix(1, 4, QStringLiteral("neu"));
    // The secondary grid is loaded and made the active list, so the export must take the value
    // being edited there, the pronunciation "gɪŋ" of "went".
    f.page->EditorLists_SubItems_Load();
    AppState.editor.activeList = 1;
    f.page->FGList[1]->grid()->setTextMatrix(1, 3, QStringLiteral("gɪŋ"));
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        w->Dir_Change(f.out);
        // Format 1 is CSV. The description typed in the window replaces the editor's description,
        // while the editor's path and changed flag stay as they were.
        w->cmbFormat->setCurrentIndex(1);
        typeName(*w, QStringLiteral("Verben"));
        w->txtProperty0->setText(QStringLiteral("Neue Beschreibung"));
        w->cmdButton[1]->click();
    });
    f.page->runCommand(13);
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Verben.wdu"));
    QVERIFY(AppState.editor.changed);
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("Neue Beschreibung"));
    QCOMPARE(f.cell(1, 4), QStringLiteral("neu"));
    QCOMPARE(Status_Current(), QStringLiteral("Lektion exportiert nach %1/Verben.csv").arg(f.out));
    // The CSV starts with a UTF-8 byte order mark, uses ";" as separator and "\r\n" line ends, and
    // writes the columns in the header's order.
    QCOMPARE(readBytes(f.out + QStringLiteral("/Verben.csv")),
             QByteArray("\xEF\xBB\xBF")
                 + QStringLiteral("Fremdsprache;Muttersprache;Aussprache;Anmerkung;Art\r\n"
                                  "go;gehen;;neu;M\r\nwent;ging;gɪŋ;;S\r\n")
                       .toUtf8());
    WENDREL_VERIFY_CLEAN(f.env);
}

// The window opens where the user last was, also after only looking; a folder gone
// meanwhile gives the current one again.
void TestGuiFileExchange::opensInTheFolderUsedLast()
{
    Fixture f;
    f.openUnit(false);
    const QString deeper = f.out + QStringLiteral("/Vokabeln");
    QVERIFY(QDir().mkpath(deeper));
    QStringList shown;
    // The first opening shows the process's current folder. Moving deeper and then cancelling
    // still makes the window remember that folder for the next opening.
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        shown << w->folder();
        w->Dir_Change(deeper);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.page->runCommand(13);
    QCOMPARE(shown.last(), QDir::currentPath());
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        shown << w->folder();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.page->runCommand(13);
    QCOMPARE(shown.last(), deeper);
    // Once the remembered folder is deleted, the next opening falls back to the current folder.
    QVERIFY(QDir(deeper).removeRecursively());
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        shown << w->folder();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.page->runCommand(13);
    QCOMPARE(shown.last(), QDir::currentPath());
    WENDREL_VERIFY_CLEAN(f.env);
}

// Files copied from other systems carry their extension in capitals: they are listed and
// imported like the others, in every format.
void TestGuiFileExchange::upperCaseExtensionsListed_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("unit") << 0 << "VERBEN.WDU" << unit(QStringLiteral("Groß"), QString());
    QTest::addRow("csv") << 1 << "VERBEN.Csv" << QByteArray("Fremdsprache;Muttersprache\ngo;gehen\n");
    // The pronunciation is taken out: characters a unit cannot hold would be asked about.
    QTest::addRow("kvtml") << 2 << "VERBEN.KVTML"
                           << readBytes(testData(QStringLiteral("exchange/written.kvtml")))
                                  .replace("<pronunciation>g\xC9\x99\xCA\x8A</pronunciation>", "");
}

void TestGuiFileExchange::upperCaseExtensionsListed()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    Fixture f;
    f.put(file, bytes);
    // The .txt file must never be listed, so in each format the list holds exactly "VERBEN".
    f.put(QStringLiteral("andere.txt"), "x");
    QStringList shown;
    QString chosen;
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        w->Dir_Change(f.out);
        w->cmbFormat->setCurrentIndex(format);
        emit w->cmbFormat->activated(format);
        shown = listed(w->lstFileList);
        // When the listing is wrong the window is rejected at once, so runCommand returns and the
        // QCOMPARE below reports the failure instead of the test hanging on a modal window.
        if (shown != QStringList({ "VERBEN" })) {
            w->reject();
            return;
        }
        choose(w->lstFileList, QStringLiteral("VERBEN"));
        // The chosen path keeps the file's own capital letters and its extension.
        chosen = w->chosenPath();
        w->cmdButton[1]->click();
        // If the import did not close the window, rejecting it here lets runCommand return, and
        // the QVERIFY below then fails.
        if (w->isVisible())
            w->reject();
    });
    const bool imported = f.page->runCommand(14);
    QCOMPARE(shown, QStringList({ "VERBEN" }));
    QCOMPARE(chosen, f.out + QLatin1Char('/') + file);
    QVERIFY(imported);
    QCOMPARE(f.cell(1, 1), QStringLiteral("go"));
    QCOMPARE(f.cell(1, 2), QStringLiteral("gehen"));
    WENDREL_VERIFY_CLEAN(f.env);
}

// One click on a folder makes it the folder: its files are listed, the export goes
// there, and the status line names the file written.
void TestGuiFileExchange::oneClickChoosesTheFolder()
{
    Fixture f;
    f.openUnit(false);
    const QString target = f.out + QStringLiteral("/Ziel");
    QDir().mkpath(target);
    f.put(QStringLiteral("Ziel/Alt.wdu"), unit(QString(), QString()));
    QString folder;
    QStringList shown;
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        w->Dir_Change(f.out);
        QTreeWidgetItem *item = nullptr;
        // The folder tree is searched for an item labelled "Ziel". If none is found no click
        // happens, and the comparison against target fails afterwards.
        for (QTreeWidgetItemIterator it(w->DirBox); *it; ++it) {
            if ((*it)->text(0) == QLatin1String("Ziel"))
                item = *it;
        }
        if (item)
            QTest::mouseClick(w->DirBox->viewport(), Qt::LeftButton, {}, w->DirBox->visualItemRect(item).center());
        folder = w->folder();
        shown = listed(w->lstFileList);
        typeName(*w, QStringLiteral("Neu"));
        w->cmdButton[1]->click();
        if (w->isVisible())
            w->reject();
    });
    f.page->runCommand(13);
    QCOMPARE(folder, target);
    QCOMPARE(shown, QStringList({ "Alt" }));
    // The new unit is written only into the clicked folder and not into the folder shown before
    // the click.
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/Neu.wdu")));
    QVERIFY(!QFileInfo::exists(f.out + QStringLiteral("/Neu.wdu")));
    QCOMPARE(Status_Current(), QStringLiteral("Lektion exportiert nach %1/Neu.wdu").arg(target));
    WENDREL_VERIFY_CLEAN(f.env);
}

// QTEST_MAIN creates the application needed for widgets, and the .moc include is required because
// the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestGuiFileExchange)
#include "tst_gui_fileexchange.moc"

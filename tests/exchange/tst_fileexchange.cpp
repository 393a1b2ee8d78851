// The import/export window's work without its widgets: the files it lists, the export's
// name and target rules, imports that must leave the editor alone when the file is bad,
// and units exported and imported back in each format.

#include "base/records.h"
#include "base/status.h"
#include "editor/editorlists.h"
#include "exchange/exchangehost.h"
#include "exchange/fileexchange.h"
#include "exchangetest.h"
#include "lessonfiles/unitfile.h"
#include "tests/lessonfiles/lessonfilestest.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

namespace {

// Counts what the import asks of the editor, and takes the unit handed back as the
// editor page does: into UnitVocs and the editor's properties, untitled and unchanged.
struct EditorCalls : ExchangeHost {
    // Both counters rise together in Collection_TakeUnit, so each import that reaches the editor
    // adds one to each.
    int news = 0;
    int loads = 0;
    // The vocs are moved into the global UnitVocs and the props replace the editor's. Clearing the
    // path and the changed flag makes the import untitled and unchanged, and the status line is
    // refreshed last so that it shows the cleared path.
    void Collection_TakeUnit(std::vector<MainVoc> vocs, const UnitProps &props) override
    {
        ++news;
        UnitVocs = std::move(vocs);
        AppState.editor.props = props;
        ++loads;
        AppState.editor.changed = false;
        AppState.editor.unitPath.clear();
        Exchange_ShowFileName();
    }
    // Answers from the global flag, so a test steers what the import sees by setting
    // AppState.editor.changed.
    bool Exchange_EditorHasChanges() const override { return AppState.editor.changed; }
    // Saving always fails and the grid calls do nothing, so the tests work only on UnitVocs and
    // AppState.
    bool Exchange_SaveEditor() override { return false; }
    void Exchange_CloseEditor() override { }
    void Exchange_GridsToUnitVocs() override { }
    // Writes the editor's status text, which Status_Current then returns to the tests.
    void Exchange_ShowFileName() override { Status_OutPut(Editor_StatusText(AppState.editor.unitPath)); }
};

// `env` is built before the constructor body runs, so the user logged in there and every path
// below lie in that test's own temporary folders.
struct Fixture {
    TestEnv env;
    EditorCalls editor;
    QString out; // a folder outside the users folder
    Fixture()
    {
        // Makes Anna the only account and logs her in, which creates the users folder the export
        // checks rely on.
        logInUser(QStringLiteral("Anna"));
        out = env.root() + QStringLiteral("/out");
        QDir().mkpath(out);
    }
    // Writes `bytes` under `out` and returns the full path; the result of the write is not
    // checked.
    QString put(const QString &name, const QByteArray &bytes) const
    {
        const QString path = out + QLatin1Char('/') + name;
        writeBytes(path, bytes);
        return path;
    }
};

// Main entries with sub entries, ';' and ',' as whole texts, quotes, "#", "€" and "ß", so that
// every format has to carry them through.
const QStringList kEntries { "M pun|Wortspiel|pan|a joke", "S to pun|ein Wortspiel machen||", "S punned|gewitzelt|x|y",
                             "M Straße|street||€ #", "M ;,|'x'||" };

// Turns the global UnitVocs back into entry lines, so the editor's content can be compared with
// kEntries.
QStringList editorEntries()
{
    return entryLines(Exchange_FromUnitVocs(UnitVocs));
}

} // namespace

class TestFileExchange : public QObject {
    Q_OBJECT
private slots:
    void exportNames_data();
    void exportNames();
    void usersFolder_data();
    void usersFolder();
    void filesOfAFolder();
    void badFilesLeaveTheEditorAlone_data();
    void badFilesLeaveTheEditorAlone();
    void largeFileRefusedUnread();
    void unitOfANewerFormat();
    void unitImportIsUntitledAndUnchanged();
    void charactersOutsideTheCodePage();
    void exportThenImport_data();
    void exportThenImport();
    void exportRefusals_data();
    void exportRefusals();
    void overwriteAsksFirst_data();
    void overwriteAsksFirst();
    void failedExportKeepsEverything();
};

void TestFileExchange::exportNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    // The chosen format's own extension is removed whatever its case: format 0 drops ".wdu", 1
    // ".csv" and 2 ".kvtml".
    QTest::addRow("unit typed with extension") << "Verben.wdu" << 0 << "Verben";
    QTest::addRow("extension in capitals") << "Verben.WDU" << 0 << "Verben";
    // A name that is nothing but the extension stays whole rather than becoming empty.
    QTest::addRow("only the extension") << ".wdu" << 0 << ".wdu";
    // Only one extension is removed, leaving "Verben.wdu".
    QTest::addRow("extension twice") << "Verben.wdu.wdu" << 0 << "Verben.wdu";
    QTest::addRow("other format's extension stays") << "Liste.csv" << 0 << "Liste.csv";
    QTest::addRow("table") << "Liste.csv" << 1 << "Liste";
    QTest::addRow("KVTML") << "Liste.kvtml" << 2 << "Liste";
}

void TestFileExchange::exportNames()
{
    QFETCH(QString, typed);
    QFETCH(int, format);
    QFETCH(QString, name);
    QCOMPARE(Exchange_ExportName(typed, ExchangeFormat(format)), name);
}

void TestFileExchange::usersFolder_data()
{
    QTest::addColumn<QString>("folder"); // relative to the program folder; "/..." absolute
    QTest::addColumn<bool>("refused");
    QTest::addRow("the users folder") << "Users" << true;
    QTest::addRow("with a trailing slash") << "Users/" << true;
    QTest::addRow("below it") << "Users/Anna/Englisch" << true;
    QTest::addRow("other case") << "USERS/anna" << true;
    QTest::addRow("through ..") << "error-files/../Users/Anna" << true;
    QTest::addRow("through a link") << "link/Anna" << true;
    // "Users2" starts with "Users" but is another folder, so comparing string prefixes alone would
    // refuse it wrongly.
    QTest::addRow("a sibling with a longer name") << "Users2" << false;
    QTest::addRow("the program folder") << "" << false;
    QTest::addRow("elsewhere") << "/tmp" << false;
}

void TestFileExchange::usersFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, refused);
    // Each row gets its own TestEnv, so the link and "Users2" do not outlive the row.
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    QDir().mkpath(AppInfo.programDir + QStringLiteral("Users2"));
    // "link" points at the users folder, so "link/Anna" reaches it only once the link is resolved.
    QFile::link(AppInfo.usersDir, AppInfo.programDir + QStringLiteral("link"));
    // Folders are appended to programDir without a separator, so programDir ends with one; a
    // leading "/" marks an absolute path.
    const QString path = folder.startsWith(QLatin1Char('/')) ? folder : AppInfo.programDir + folder;
    QCOMPARE(Exchange_IsInUsersFolder(path, AppInfo.usersDir), refused);
}

void TestFileExchange::filesOfAFolder()
{
    Fixture f;
    // The names mix the extension's case and include a hidden file, a file named only "wdu" and
    // files of the other formats; a folder named "folder.wdu" follows.
    for (const char *name : { "b.wdu", "A.wdu", "c.WDU", ".hidden.wdu", "wdu", "x.csv", "y.kvtml", "z.kvtml" })
        f.put(QString::fromLatin1(name), "x");
    QDir().mkpath(f.out + QStringLiteral("/folder.wdu"));
    int calls = 0;
    // The extension in any case, as files copied from other systems carry it.
    QCOMPARE(Files_FilesGetAll(f.out, ExchangeFormat::Unit, [&calls] { ++calls; }), QStringList({ "A", "b", "c" }));
    QCOMPARE(calls, 3);
    QCOMPARE(Files_FilesGetAll(f.out, ExchangeFormat::Csv), QStringList({ "x" }));
    QCOMPARE(Files_FilesGetAll(f.out, ExchangeFormat::Kvtml), QStringList({ "y", "z" }));
    // A folder that does not exist gives an empty list.
    QCOMPARE(Files_FilesGetAll(f.out + QStringLiteral("/missing"), ExchangeFormat::Unit), QStringList());
}

void TestFileExchange::badFilesLeaveTheEditorAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The explicit length of 20 keeps the NUL bytes in the array.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);
    QTest::addRow("picture as unit") << "bild.wdu" << png << "keine Wendrel-Vokabeldatei";
    QTest::addRow("empty unit file") << "leer.wdu" << QByteArray() << "keine Wendrel-Vokabeldatei";
    QTest::addRow("text that is no unit")
        << "brief.wdu" << QByteArray("Liebe Anna,\r\nwie geht es dir?\r\n") << "keine Wendrel-Vokabeldatei";
    // The same bytes read as a table are refused as not being text.
    QTest::addRow("picture as table") << "bild.csv" << png << "keine Textdatei";
    // Lines in the unit file's header style behind a .kvtml name are reported as damaged.
    QTest::addRow("unit as KVTML") << "x.kvtml" << quotedLines({ "v1.00", "i0;01.01.2024;0;00.00.0000", "i1;", "i2;" })
                                   << "beschädigt";
    // An empty name means nothing is written, so the import meets a missing file.
    QTest::addRow("missing file") << "" << QByteArray() << "nicht vorhanden";
}

void TestFileExchange::badFilesLeaveTheEditorAlone()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Fixture f;
    const QString path = name.isEmpty() ? f.out + QStringLiteral("/weg.csv") : f.put(name, bytes);
    // The editor's entries and description are set first so that the checks below show they
    // survive the failed import.
    UnitVocs = vocsOf(kEntries);
    AppState.editor.props.Description = QStringLiteral("bleibt");
    f.env.prompter.expectMessage(message);
    // The format follows the file's extension, so each bad file reaches the reader of its own
    // format.
    const ExchangeFormat format = path.endsWith(QLatin1String(".wdu")) ? ExchangeFormat::Unit
        : path.endsWith(QLatin1String(".csv"))                         ? ExchangeFormat::Csv
                                                                       : ExchangeFormat::Kvtml;
    QVERIFY(!Exchange_ImportToEditor(path, format, &f.editor));
    // The failure is shown as a critical box, and Collection_TakeUnit is never called.
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Critical);
    QCOMPARE(f.editor.news, 0);
    QCOMPARE(editorEntries(), kEntries);
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("bleibt"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::largeFileRefusedUnread()
{
    // A 50 MB table is refused by its size, at once, before anything of it is read.
    Fixture f;
    for (const char *name : { "gross.csv", "gross.kvtml", "gross.wdu" }) {
        QFile big(f.out + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // resize gives the file 50 MiB without the test writing any content into it.
        QVERIFY(big.resize(50 * 1024 * 1024));
        big.close();
        // One expectation per file, so each of the three imports must show exactly one box.
        f.env.prompter.expectMessage(QStringLiteral("zu groß für eine Lektion"));
        QElapsedTimer t;
        t.start();
        const QString path = big.fileName();
        QVERIFY(!Exchange_ImportToEditor(path,
                                         path.endsWith(QLatin1String(".csv"))       ? ExchangeFormat::Csv
                                             : path.endsWith(QLatin1String(".wdu")) ? ExchangeFormat::Unit
                                                                                    : ExchangeFormat::Kvtml,
                                         &f.editor));
        // The one-second limit stands in for "refused before reading": reading 50 MiB would take
        // longer.
        QVERIFY(t.elapsed() < 1000);
    }
    QCOMPARE(f.editor.news, 0);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::unitOfANewerFormat()
{
    Fixture f;
    // The version line "v1.01" marks a unit newer than "v1.00", which the other tests read.
    const QString path
        = f.put(QStringLiteral("neu.wdu"),
                quotedLines({ "v1.01", "i0;01.01.2024;1;00.00.0000", "i1;", "i2;", "1<;>M<;>a<;>b<;><;>" }));
    f.env.prompter.expectMessage(QStringLiteral("Format-Versionskonflikt"));
    QVERIFY(!Exchange_ImportToEditor(path, ExchangeFormat::Unit, &f.editor));
    QCOMPARE(f.editor.news, 0);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::unitImportIsUntitledAndUnchanged()
{
    Fixture f;
    const QString path
        = f.put(QStringLiteral("Verben.wdu"),
                quotedLines({ "v1.00", "i0;14.07.2002;2;15.08.2003", "i1;Unregelmäßige Verben", "i2;Zeile 1#Zeile 2",
                              "1<;>M<;>go<;>gehen<;><;>", "1.0<;>S<;>went<;>ging<;><;>" }));
    // The editor holds another unit and reports changes; since no question is expected, the final
    // clean check shows the import asks none.
    AppState.editor.unitPath = QStringLiteral("Anna/alt.wdu");
    AppState.editor.changed = true;
    QVERIFY(Exchange_ImportToEditor(path, ExchangeFormat::Unit, &f.editor));
    QCOMPARE(f.editor.news, 1);
    QCOMPARE(f.editor.loads, 1);
    // The "1.0" line becomes the secondary entry of "go".
    QCOMPARE(editorEntries(), QStringList({ "M go|gehen||", "S went|ging||" }));
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("Unregelmäßige Verben"));
    // "#" in the notes line comes back as CR LF.
    QCOMPARE(AppState.editor.props.Intro, QStringLiteral("Zeile 1\r\nZeile 2"));
    // The creation date becomes today rather than the file's date, and the last test date comes
    // back as the zero date.
    QCOMPARE(AppState.editor.props.Created, Unit_Today());
    QCOMPARE(AppState.editor.props.LastTest, QStringLiteral("00.00.0000"));
    QVERIFY(AppState.editor.unitPath.isEmpty());
    QVERIFY(!AppState.editor.changed);
    // Untitled shows as "Unbenannt", as Editor_StatusText gives for an empty path.
    QCOMPARE(Status_Current(), QStringLiteral("Lektion >> Unbenannt"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::charactersOutsideTheCodePage()
{
    // All characters a unit cannot hold are named in one question before anything is
    // replaced; cancelling leaves the editor as it was, going on replaces them by "?".
    Fixture f;
    // Rows: Greek text, a ";" row without texts, a word of five Greek letters, a U+2028 inside a
    // field and a quoted CR LF.
    const QString path = f.put(QStringLiteral("greek.csv"),
                               QStringLiteral("ω;Omega\n;\nλόγος;Wort\r\nmulti\u2028line;\"a\r\nb\"\n").toUtf8());
    UnitVocs = vocsOf(kEntries);
    // The question lists each character once, with its code point, in order of first appearance;
    // Cancel stops the import.
    f.env.prompter.expectMessage(
        QStringLiteral("ω (U+03C9), λ (U+03BB), ό (U+03CC), γ (U+03B3), ο (U+03BF), ς (U+03C2)"), MsgResult::Cancel);
    QVERIFY(!Exchange_ImportToEditor(path, ExchangeFormat::Csv, &f.editor));
    // Cancelling shows no further box, and the editor keeps kEntries.
    QCOMPARE(f.env.prompter.messages.size(), 1);
    QCOMPARE(editorEntries(), kEntries);
    QCOMPARE(f.editor.news, 0);

    // A path and the changed flag are set so that the second import can be seen to clear them.
    AppState.editor.unitPath = QStringLiteral("Anna/alt.wdu");
    AppState.editor.changed = true;
    f.env.prompter.expectMessage(QStringLiteral("U+03C9"), MsgResult::OK);
    QVERIFY(Exchange_ImportToEditor(path, ExchangeFormat::Csv, &f.editor));
    // Each character the unit cannot hold becomes one "?", so "λόγος" gives five. The U+2028 and
    // the CR LF inside fields become "#".
    QCOMPARE(editorEntries(), QStringList({ "M ?|Omega||", "M ?????|Wort||", "M multi#line|a#b||" }));
    QVERIFY(AppState.editor.unitPath.isEmpty());
    QVERIFY(!AppState.editor.changed);
    // The status line adds the count of skipped rows; the ";" row is the one.
    QCOMPARE(Status_Current(),
             QStringLiteral("Lektion >> Unbenannt (1 Zeile ohne Fremdsprache und Muttersprache übersprungen)"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::exportThenImport_data()
{
    QTest::addColumn<int>("format");
    QTest::addRow("unit") << 0;
    QTest::addRow("CSV") << 1;
    QTest::addRow("KVTML") << 2;
}

void TestFileExchange::exportThenImport()
{
    QFETCH(int, format);
    Fixture f;
    const ExchangeFormat fmt = ExchangeFormat(format);
    UnitVocs = vocsOf(kEntries);
    // The notes keep an empty middle line, which the round trip must preserve.
    const QString notes = QStringLiteral("Erste Zeile\r\n\r\nDritte Zeile");
    // The typed name carries the extension, which the export removes, so the file is written as
    // "Wortspiele" plus the extension.
    QCOMPARE(Export_Run(f.out, QStringLiteral("Wortspiele") + Exchange_Extension(fmt), fmt,
                        QStringLiteral("Englisch: Wortspiele"), notes, &f.editor),
             ExportOutcome::Written);
    const QString path = f.out + QStringLiteral("/Wortspiele") + Exchange_Extension(fmt);
    QVERIFY(QFile::exists(path));
    // The editor is reset before the import, so everything compared afterwards must come from the
    // file.
    UnitVocs = Unit_NewVocs();
    AppState.editor.props = UnitProps();
    QVERIFY(Exchange_ImportToEditor(path, fmt, &f.editor));
    QCOMPARE(editorEntries(), kEntries);
    // A CSV table has no place for the description and notes, so they are compared only for the
    // other formats.
    if (fmt != ExchangeFormat::Csv) {
        QCOMPARE(AppState.editor.props.Description, QStringLiteral("Englisch: Wortspiele"));
        QCOMPARE(AppState.editor.props.Intro, notes);
    }
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::exportRefusals_data()
{
    QTest::addColumn<QString>("folder"); // below the program folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The messages are compared whole, line breaks included.
    const QString characters = QStringLiteral("Der Dateiname darf keine Sonderzeichen enthalten:\n: ? \\ / * \" < > |");
    const QString users = QStringLiteral("Es ist nicht zulässig, Vokabeldateien in die\n"
                                         "Benutzer-Verzeichnisse von Wendrel zu exportieren!\n"
                                         "Verwenden Sie dazu die Import-Funktion.");
    // The colon, the slash and ".." are each refused as forbidden characters before anything is
    // written.
    QTest::addRow("colon") << ""
                           << "a:b" << characters;
    QTest::addRow("slash") << ""
                           << "a/b" << characters;
    QTest::addRow("dot dot") << ""
                             << ".." << characters;
    // Exporting into the users folder or a user's folder below it is refused, whatever the case of
    // the path.
    QTest::addRow("users folder") << "Users"
                                  << "x" << users;
    QTest::addRow("user's subfolder in capitals") << "USERS/ANNA"
                                                  << "x" << users;
}

void TestFileExchange::exportRefusals()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    // Anna's folder is made so the test can show that no file lands in it.
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna"));
    UnitVocs = vocsOf(kEntries);
    AppState.editor.props.Description = QStringLiteral("bleibt");
    f.env.prompter.expectMessage(message);
    // The listing is taken first so the test can show that the refused export creates nothing in
    // the program folder.
    const QStringList before = QDir(AppInfo.programDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(Export_Run(AppInfo.programDir + folder, name, ExchangeFormat::Unit, QStringLiteral("neu"), QString(),
                        &f.editor),
             ExportOutcome::Refused);
    QCOMPARE(f.env.prompter.messages.last().text, message);
    // Refusals use the exclamation icon, while failed imports use the critical one.
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Exclamation);
    QCOMPARE(QDir(AppInfo.programDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(AppInfo.usersDir + QStringLiteral("/Anna")).entryList(QDir::Files), QStringList({}));
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("bleibt"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::overwriteAsksFirst_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("yes");
    QTest::addRow("unit, no") << 0 << false;
    QTest::addRow("unit, yes") << 0 << true;
    QTest::addRow("CSV, no") << 1 << false;
    QTest::addRow("KVTML, yes") << 2 << true;
}

void TestFileExchange::overwriteAsksFirst()
{
    QFETCH(int, format);
    QFETCH(bool, yes);
    Fixture f;
    const ExchangeFormat fmt = ExchangeFormat(format);
    // An existing target holding "old bytes" forces the overwrite question.
    const QString path = f.put(QStringLiteral("alt") + Exchange_Extension(fmt), "old bytes");
    UnitVocs = vocsOf(kEntries);
    // An old creation date shows whether overwriting renews it.
    AppState.editor.props.Created = QStringLiteral("01.01.2001");
    f.env.prompter.expectMessage(
        QStringLiteral("Eine Datei \"alt%1\" ist bereits vorhanden.\nSoll sie überschrieben werden?")
            .arg(Exchange_Extension(fmt)),
        yes ? MsgResult::Yes : MsgResult::No);
    // "Yes" gives Written; "No" gives Declined and leaves the old bytes in place.
    QCOMPARE(Export_Run(f.out, QStringLiteral("alt"), fmt, QString(), QString(), &f.editor),
             yes ? ExportOutcome::Written : ExportOutcome::Declined);
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Datei vorhanden"));
    QCOMPARE(readBytes(path) == "old bytes", !yes);
    // Overwriting a unit file renews its creation date, as saving over a unit does.
    QCOMPARE(AppState.editor.props.Created,
             yes && fmt == ExchangeFormat::Unit ? Unit_Today() : QStringLiteral("01.01.2001"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestFileExchange::failedExportKeepsEverything()
{
    // A target that cannot be written (the kernel's folder takes no files, whoever asks)
    // is reported; the editor keeps its unit path and changed flag, and nothing is left.
    Fixture f;
    UnitVocs = vocsOf(kEntries);
    AppState.editor.unitPath = QStringLiteral("Anna/Verben.wdu");
    AppState.editor.changed = true;
    // Reports are cleared on each pass, so the count of 1 below is per format.
    for (ExchangeFormat fmt : { ExchangeFormat::Unit, ExchangeFormat::Csv, ExchangeFormat::Kvtml }) {
        f.env.reports.clear();
        QCOMPARE(Export_Run(QStringLiteral("/proc"), QStringLiteral("Verben"), fmt, QString(), QString(), &f.editor),
                 ExportOutcome::Failed);
        // A write failure arrives as one captured error report, not as a prompter box.
        QCOMPARE(f.env.reports.size(), 1);
        QVERIFY(!QFile::exists(QStringLiteral("/proc/Verben") + Exchange_Extension(fmt)));
        QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Verben.wdu"));
        QVERIFY(AppState.editor.changed);
        QCOMPARE(editorEntries(), kEntries);
    }
    // The reports are cleared here because clean counts any report as unexpected.
    f.env.reports.clear();
    WENDREL_VERIFY_CLEAN(f.env);
}

QTEST_GUILESS_MAIN(TestFileExchange)
#include "tst_fileexchange.moc"

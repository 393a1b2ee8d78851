// The readers of files that a user or another program can hand the program: a file
// larger than its format can hold is refused with the reader's usual report instead of
// being loaded whole, and running out of memory while reading is reported like a failed
// read instead of ending the program.

#include "lessonfiles/conversion.h"
#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "lessonfilestest.h"
#include "optionsets/optionsetfile.h"
#include "tests/common/testsupport.h"

#include <QFile>
#include <QtTest>
#include <malloc.h>
#include <sys/resource.h>

namespace {

enum class Reader { Unit, Log, Conversion, OptionSet };

QString readerFile(Reader reader)
{
    switch (reader) {
    case Reader::Unit:
        return AppInfo.usersDir + QStringLiteral("/Anna/gross.wdu");
    case Reader::Log:
        return Tends_FilePath();
    case Reader::Conversion:
        return AppInfo.usersDir + QStringLiteral("/Anna/alt.wdu");
    case Reader::OptionSet:
        return OptionSet_Path(OptionSetKind::Test, QStringLiteral("gross"));
    }
    return QString();
}

// A file of `size` bytes that starts with `head`; the rest is a hole in the file, so the
// file takes no room on the disk.
bool makeFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(head) == head.size() && f.resize(size);
}

// Runs the reader on its file and returns what the user is told: the message box or
// error report it shows, or the failure details of a reader that hands them to its caller.
QString runReader(Reader reader, TestEnv &env)
{
    QString told;
    switch (reader) {
    case Reader::Unit:
        AppState.loadPurpose = 2;
        Files_LoadUnitToArray(readerFile(reader));
        break;
    case Reader::Log:
        Tends_Load();
        break;
    case Reader::Conversion:
        FileWDU_ConvertToRecentVersion(readerFile(reader));
        break;
    case Reader::OptionSet: {
        TestPaneOptions options;
        if (OptionSet_ReadTest(readerFile(reader), &options, &told))
            told = QStringLiteral("read");
        break;
    }
    }
    for (const MsgRequest &m : env.prompter.messages)
        told += m.text;
    for (const CapturedReport &r : env.reports)
        told += r.entry;
    env.prompter.messages.clear();
    env.prompter.unexpected.clear();
    env.reports.clear();
    return told;
}

// One malloc arena for all threads: glibc serves an allocation refused by the limit below
// from another thread's arena when there is one, whose space was reserved before.
const int oneArena = mallopt(M_ARENA_MAX, 1);

// Runs `work` in a child process whose address space ends `headroom` bytes above what it
// uses now; true when the child ended normally with `work` returning true.
bool runWithMemoryLimit(qint64 headroom, const std::function<bool()> &work)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // A crash ends the child at once, without the test library's crash report.
        for (int sig : { SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL })
            signal(sig, SIG_DFL);
        QFile status(QStringLiteral("/proc/self/status"));
        qint64 used = 0;
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmSize:"))
                    used = line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
            }
        }
        const rlimit limit { rlim_t(used + headroom), rlim_t(used + headroom) };
        if (used == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);

        // An exception leaving the reader would end the program: here it fails the test
        // (and must not reach the test library, which runs on in the child).
        try {
            _exit(work() ? 0 : 1);
        } catch (...) {
            _exit(3);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class TestReaderLimits : public QObject {
    Q_OBJECT

private slots:
    void oversizedFileIsRefused_data();
    void oversizedFileIsRefused();
    void outOfMemoryIsReported_data();
    void outOfMemoryIsReported();
};

void TestReaderLimits::oversizedFileIsRefused_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("told");
    const QByteArray unitHead
        = quotedLines({ "v1.00", "i0;01.02.2003;1;00.00.0000", "i1;", "i2;", "1<;>M<;>a<;>b<;><;>" });
    QTest::addRow("unit") << Reader::Unit << unitHead << kUnitMaxFileBytes + 1
                          << "Die Lektion \"gross.wdu\" ist größer als 64 MB und kann nicht geladen werden.";
    QTest::addRow("progress log") << Reader::Log
                                  << QByteArray("v1.00\r\n[Unit:Anna\\gross.wdu]\r\n#50,01.01.24 10:00\r\n")
                                  << kTendsMaxFileBytes + 1 << "Fehler 62: Die Datei ist größer als 16777216 Bytes";
    QTest::addRow("old unit to convert") << Reader::Conversion << quotedLines({ "1<;>M<;>a<;>b<;><;>" })
                                         << kUnitMaxFileBytes + 1
                                         << "Fehler 62: Die Datei ist größer als 67108864 Bytes";
    // An option set is one line of about 130 characters: a first line of 5,000 is not one,
    // even when it starts with the values of a set.
    QTest::addRow("option set") << Reader::OptionSet << OptionSet_TestLine(TestPaneOptions()).chopped(2) + ","
                                << qint64(5000) << "Fehler 62: Zeile 1 ist länger als 4096 Zeichen";
}

void TestReaderLimits::oversizedFileIsRefused()
{
    QFETCH(Reader, reader);
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(QString, told);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    QVERIFY(makeFile(readerFile(Reader::Unit), "", 0)); // the unit the log names
    QVERIFY(makeFile(readerFile(reader), reader == Reader::OptionSet ? head.leftJustified(size, '0') : head, size));
    const QString said = runReader(reader, env);
    QVERIFY2(said.contains(told), qPrintable(said));
    if (reader == Reader::Unit)
        QVERIFY(UnitVocs.size() == 2 && UnitVocs[0].Foreign.isEmpty());
    if (reader == Reader::Log)
        QCOMPARE(AppState.tendencies.size(), size_t(1));
    WENDREL_VERIFY_CLEAN(env);
}

void TestReaderLimits::outOfMemoryIsReported_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("told");
    QTest::addRow("unit") << Reader::Unit << "Fehler beim Laden der Lektion.";
    QTest::addRow("progress log") << Reader::Log << "Fehler beim Laden des Lernfortschrittsprotokolls.";
    QTest::addRow("old unit to convert") << Reader::Conversion << "Konvertieren fehlgeschlagen.";
}

void TestReaderLimits::outOfMemoryIsReported()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than any limit leaves");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("the address sanitizer reserves more address space than any limit leaves");
#endif
#endif
    QFETCH(Reader, reader);
    QFETCH(QString, told);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // 16 MB of text, within every reader's size limit, need 32 MB of memory once
    // decoded: more than the child process has left (4 MB) and the room its heap keeps.
    QVERIFY(makeFile(readerFile(reader), reader == Reader::Log ? QByteArray("v1.00\r\n") : QByteArray(),
                     kTendsMaxFileBytes));
    QVERIFY(runWithMemoryLimit(4 << 20, [&] {
        const QString said = runReader(reader, env);
        return said.contains(told) && said.contains(QStringLiteral("Fehler 7: Nicht genügend Speicher"));
    }));
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestReaderLimits)
#include "tst_readerlimits.moc"

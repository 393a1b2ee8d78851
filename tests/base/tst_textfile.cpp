// Windows-1252 text files: encoding, quoted lines, line splitting and crash-safe rewrites.

#include "base/textfile.h"
#include "testsupport.h"
#include "base/fileutil.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

class TstTextFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cp1252_data();
    void cp1252();
    void decodeEveryByteAnywhere();
    void decodeUnassignedBytes();
    void quotedLine();
    void splitLines_data();
    void splitLines();
    void readerLinesAcrossBlocks_data();
    void readerLinesAcrossBlocks();
    void writeAllReplacesWholeFile();
    void writeAllFailureKeepsOldFile();
    void appendCreatesAndGrows();
    void fullDiskNamedInGerman();
    void shortWriteNamesItsCause_data();
    void shortWriteNamesItsCause();
    void systemErrorTexts_data();
    void systemErrorTexts();
    void readHeadLines();
    void headLinesAroundTheFirstBlock();
};

void TstTextFile::cp1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("umlauts") << QStringLiteral("äöüß ÄÖÜ") << QByteArray("\xE4\xF6\xFC\xDF \xC4\xD6\xDC");
    QTest::addRow("high block") << QStringLiteral("€ Š œ Ÿ „“") << QByteArray("\x80 \x8A \x9C \x9F \x84\x93");
    QTest::addRow("ascii") << QStringLiteral("to be<;>sein") << QByteArray("to be<;>sein");
    QTest::addRow("unmappable") << QStringLiteral("a\u0101b\u4E2Dc") << QByteArray("a?b?c");
    QTest::addRow("surrogate pair is one char") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
}

void TstTextFile::cp1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Text_ToCp1252(text), bytes);
    if (!bytes.contains('?'))
        QCOMPARE(Text_FromCp1252(bytes), text);
}

void TstTextFile::decodeEveryByteAnywhere()
{
    // Long texts are decoded sixteen bytes at a time: every byte, at every place in such a
    // block, gives the character it gives alone.
    QByteArray bytes;
    for (int round = 0; round < 17; ++round) {
        for (int b = 0; b < 256; ++b)
            bytes += char(b);
        bytes += 'x';
    }
    const QString text = Text_FromCp1252(bytes);
    QCOMPARE(text.size(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        QCOMPARE(text.at(i), Text_FromCp1252(bytes.mid(i, 1)).at(0));
}

void TstTextFile::decodeUnassignedBytes()
{
    // Bytes without a character in the code page still decode to something (never lost
    // or merged), and survive a round trip.
    const QByteArray raw("\x81\x8D\x8F\x90\x9D", 5);
    const QString s = Text_FromCp1252(raw);
    QCOMPARE(s.size(), 5);
    QCOMPARE(Text_ToCp1252(s), raw);
}

void TstTextFile::quotedLine()
{
    QCOMPARE(Text_QuotedLine(QStringLiteral("v1.00")), QByteArray("\"v1.00\"\r\n"));
    QCOMPARE(Text_QuotedLine(QString()), QByteArray("\"\"\r\n"));
    // Quotes and line ends inside are written unchanged, as the error log needs them.
    QCOMPARE(Text_QuotedLine(QStringLiteral("a\"b\r\nc")), QByteArray("\"a\"b\r\nc\"\r\n"));
    QCOMPARE(Text_Unquote(QStringLiteral("\"i1;x\"")), QStringLiteral("i1;x"));
    QCOMPARE(Text_Unquote(QStringLiteral("\"")), QStringLiteral("\""));
    QCOMPARE(Text_Unquote(QStringLiteral("bare")), QStringLiteral("bare"));
}

void TstTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList { "a", "b" };
    QTest::addRow("no final break") << QStringLiteral("a\r\nb") << QStringList { "a", "b" };
    QTest::addRow("empty lines kept") << QStringLiteral("a\r\n\r\nb\r\n") << QStringList { "a", "", "b" };
    QTest::addRow("lone lf and cr") << QStringLiteral("a\nb\rc") << QStringList { "a", "b", "c" };
    QTest::addRow("empty") << QString() << QStringList {};
}

void TstTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(Text_SplitLines(text), lines);
}

void TstTextFile::readerLinesAcrossBlocks_data()
{
    // The reader reads 64 KB at a time: line ends on and around the edge of a block,
    // a line longer than several blocks, and a file read whole after some of its lines.
    constexpr int kBlock = 64 * 1024;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("linesFirst"); // lines taken one by one before the rest is read whole
    const auto filled = [](int size, const QByteArray &end) { return QByteArray(size, 'x') + end; };
    QTest::addRow("CR LF split by the block edge") << filled(kBlock - 1, "\r\nnext\r\n") << 99;
    QTest::addRow("lone CR as the block's last byte") << filled(kBlock - 1, "\rnext") << 99;
    QTest::addRow("LF as the block's first byte") << filled(kBlock, "\nnext\r\n") << 99;
    QTest::addRow("CR at the very end") << filled(kBlock - 1, "\r") << 99;
    QTest::addRow("a line of three blocks, then more") << filled(3 * kBlock + 17, "\r\n\xE4\x80\r\n\r\nlast") << 99;
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += "\"" + QByteArray::number(i) + "<;>M<;>\xFC\"\r\n";
    QTest::addRow("many short lines") << many << 99999;
    QTest::addRow("rest read whole after two lines") << many << 2;
}

void TstTextFile::readerLinesAcrossBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, linesFirst);
    TestEnv env;
    const QString path = env.root() + QStringLiteral("/f.txt");
    QVERIFY(writeBytes(path, bytes));
    const QString text = Text_FromCp1252(bytes);
    TextFileReader reader;
    QVERIFY(reader.open(path, bytes.size()).ok);
    QCOMPARE(reader.size(), bytes.size());
    QStringList lines;
    QByteArrayView line;
    while (lines.size() < linesFirst && reader.next(&line))
        lines.append(Text_FromCp1252(line));
    QString rest;
    QVERIFY(reader.readRest(&rest).ok);
    QCOMPARE(lines + Text_SplitLines(rest), Text_SplitLines(text));
    QCOMPARE(Text_CountLines(text), Text_SplitLines(text).size());

    TextFileReader small;
    QCOMPARE(small.open(path, bytes.size() - 1).failure, TextFileFailure::TooLarge);
}

void TstTextFile::writeAllReplacesWholeFile()
{
    TestEnv env;
    const QString path = env.root() + QStringLiteral("/f.txt");
    QVERIFY(writeBytes(path, QByteArray(5000, 'x')));
    const QByteArray content = Text_QuotedLine(QStringLiteral("kürzer"));
    QVERIFY(TextFile_WriteAll(path, content).ok);
    QCOMPARE(readBytes(path), content);
    QStringList lines;
    QVERIFY(TextFile_ReadLines(path, &lines, 1000).ok);
    QCOMPARE(lines, QStringList { QStringLiteral("\"kürzer\"") });
    // No temporary file is left behind.
    QCOMPARE(QDir(env.root()).entryList(QDir::Files), QStringList { QStringLiteral("f.txt") });
}

void TstTextFile::writeAllFailureKeepsOldFile()
{
    if (geteuid() == 0)
        QSKIP("root ignores folder permissions");
    TestEnv env;
    const QString dir = env.root() + QStringLiteral("/ro");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/f.txt");
    QVERIFY(writeBytes(path, "old"));
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const TextFileResult r = TextFile_WriteAll(path, "new content");
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(readBytes(path), QByteArray("old"));
}

void TstTextFile::appendCreatesAndGrows()
{
    TestEnv env;
    const QString path = env.root() + QStringLiteral("/log.txt");
    QVERIFY(TextFile_Append(path, "a").ok);
    QVERIFY(TextFile_Append(path, "b").ok);
    QCOMPARE(readBytes(path), QByteArray("ab"));
    QVERIFY(!TextFile_Append(env.root() + QStringLiteral("/missing/log.txt"), "a").ok);
}

void TstTextFile::fullDiskNamedInGerman()
{
    // /dev/full answers every write with "no space left on the device".
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    const TextFileResult r = TextFile_Append(QStringLiteral("/dev/full"), QByteArray(100, 'x'));
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger"));
}

void TstTextFile::shortWriteNamesItsCause_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addRow("larger than the write buffer") << 100000 << 4096;
    // A small file would go to the disk only when it is committed.
    QTest::addRow("within the write buffer") << 3000 << 1000;
}

void TstTextFile::shortWriteNamesItsCause()
{
    // A write that stops part-way (here at a file size limit; a disk that fills up
    // during the write stops the same way) leaves the file layer without a text of its
    // own: the cause comes from the system's error number, not "Unknown error". The old
    // file stays as it was.
    QFETCH(int, size);
    QFETCH(int, limit);
    TestEnv env;
    const QString path = env.root() + QStringLiteral("/gross.txt");
    QVERIFY(writeBytes(path, "alt"));
    struct rlimit old;
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    struct rlimit small = old;
    small.rlim_cur = rlim_t(limit);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const TextFileResult r = TextFile_WriteAll(path, QByteArray(size, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("Die Datei ist zu groß"));
    QCOMPARE(readBytes(path), QByteArray("alt"));
    QCOMPARE(QDir(env.root()).entryList(QDir::Files), QStringList { QStringLiteral("gross.txt") });
}

void TstTextFile::systemErrorTexts_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("german");
    QTest::addRow("full") << "No space left on device"
                          << "Kein Speicherplatz mehr auf dem Datenträger";
    QTest::addRow("refused") << "Permission denied"
                             << "Zugriff verweigert";
    QTest::addRow("missing") << "No such file or directory"
                             << "Datei oder Ordner nicht gefunden";
    QTest::addRow("read-only medium") << "Read-only file system"
                                      << "Der Datenträger ist schreibgeschützt";
    QTest::addRow("folder") << "Is a directory"
                            << "Es handelt sich um einen Ordner";
    QTest::addRow("unknown to us") << "Strange failure"
                                   << "Strange failure";
    QTest::addRow("no text") << "Unknown error"
                             << "Unbekannter Fehler";
}

void TstTextFile::systemErrorTexts()
{
    QFETCH(QString, system);
    QFETCH(QString, german);
    QCOMPARE(File_ErrorText(system), german);
    QCOMPARE(System_ErrorText(ENOSPC), QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger"));
}

void TstTextFile::readHeadLines()
{
    TestEnv env;
    const QString path = env.root() + QStringLiteral("/head.txt");
    QVERIFY(writeBytes(path, "\"v1.00\"\r\n\"i0;\xE4\"\nthird\r\n"));
    QStringList lines;
    QVERIFY(TextFile_ReadHeadLines(path, 2, 1000, &lines).ok);
    QCOMPARE(lines, QStringList({ "\"v1.00\"", "\"i0;ä\"" }));
    QVERIFY(TextFile_ReadHeadLines(path, 5, 1000, &lines).ok);
    QCOMPARE(lines.size(), 3);
    // Of a longer line only its start is kept; the next line is still the file's next line.
    QVERIFY(writeBytes(path, QByteArray(10000, 'x') + "\r\nb"));
    QVERIFY(TextFile_ReadHeadLines(path, 2, 10, &lines).ok);
    QCOMPARE(lines, QStringList({ QString(10, QLatin1Char('x')), QStringLiteral("b") }));
    QVERIFY(!TextFile_ReadHeadLines(env.root() + QStringLiteral("/missing"), 1, 1000, &lines).ok);
}

// The head is read in one block of 1 KB where it fits: lines that end just before, on or
// just after the block's end, a file that ends there, and a folder in a file's place.
void TstTextFile::headLinesAroundTheFirstBlock()
{
    TestEnv env;
    const QString path = env.root() + QStringLiteral("/head.txt");
    QStringList lines;
    for (int length = 1016; length <= 1032; ++length) {
        const QByteArray first(length, 'x');
        QVERIFY(writeBytes(path, first + "\r\nzwei\r\ndrei"));
        QVERIFY(TextFile_ReadHeadLines(path, 2, 5000, &lines).ok);
        QCOMPARE(lines, QStringList({ QString(length, QLatin1Char('x')), QStringLiteral("zwei") }));
        QVERIFY(TextFile_ReadHeadLines(path, 2, 1020, &lines).ok);
        QCOMPARE(lines, QStringList({ QString(std::min(length, 1020), QLatin1Char('x')), QStringLiteral("zwei") }));
        QVERIFY(writeBytes(path, "eins\n" + first + "\r\n"));
        QVERIFY(TextFile_ReadHeadLines(path, 3, 5000, &lines).ok);
        QCOMPARE(lines, QStringList({ QStringLiteral("eins"), QString(length, QLatin1Char('x')) }));
        QVERIFY(writeBytes(path, "eins\r\n" + first));
        QVERIFY(TextFile_ReadHeadLines(path, 3, 5000, &lines).ok);
        QCOMPARE(lines, QStringList({ QStringLiteral("eins"), QString(length, QLatin1Char('x')) }));
    }
    const TextFileResult folder = TextFile_ReadHeadLines(env.root(), 1, 1000, &lines);
    QVERIFY(!folder.ok);
    QVERIFY(!folder.error.isEmpty());
    QVERIFY(lines.isEmpty());
}

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"

#pragma once
// Text files of the program: Windows-1252 with CR LF line ends, written either as bare
// lines or in the quoted form ("content" CR LF) that unit files and the error log use.
// Every whole-file rewrite goes through TextFile_WriteAll, which writes a complete new
// file next to the old one and then replaces it, so a crash never leaves half a file.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>

// Windows-1252 encoding; characters the code page cannot hold become "?".
QByteArray Text_ToCp1252(const QString &text);
QString Text_FromCp1252(QByteArrayView bytes);
// Decodes n bytes into the n characters at out.
void Text_DecodeCp1252(const char *bytes, qsizetype n, char16_t *out);
// True when Windows-1252 holds the character (a code point).
bool Text_IsCp1252(char32_t c);

// The quoted record a quoting line writer produces for one text value:
// '"' + text + '"' + CR LF. Quotes inside the text are written unchanged.
QByteArray Text_QuotedLine(const QString &text);
// Line content without one pair of enclosing quotes (left as it is when not quoted).
QString Text_Unquote(const QString &line);

// Splits file bytes into lines at CR LF (a lone LF or CR also ends a line); the line
// ends are not part of the lines and a final line end adds no empty line.
QStringList Text_SplitLines(QStringView text);

// The same lines one at a time, as views into the text, for readers that go through a
// large text once without making a string of every line.
class TextLines {
public:
    explicit TextLines(QStringView text)
        : m_text(text)
    {
    }
    // The next line; false after the last one.
    bool next(QStringView *line);

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// The number of lines Text_SplitLines gives, without making them.
qsizetype Text_CountLines(QStringView text);

// Why a read failed: the file system said no, the file is larger than its reader
// accepts, or there was not enough memory for it.
enum class TextFileFailure { System, TooLarge, OutOfMemory };

struct TextFileResult {
    bool ok = false;
    QString error; // the cause of a failure, in German where the system's cause is known
    TextFileFailure failure = TextFileFailure::System; // when !ok
};

// Each reader accepts a file only up to a size that no valid file of its format reaches,
// so that a foreign or damaged file (or one of a gigabyte) is refused before it is read
// rather than filling the memory; and a read that runs out of memory fails as a read
// instead of ending the program.

// The failure of a reader that ran out of memory (readers catch std::bad_alloc).
TextFileResult TextFile_OutOfMemory();

// Reads a file line by line: it reads the file block by block into a small buffer, so
// that its whole bytes are never held, and hands out each line's bytes as a view into the
// buffer, for the reader to decode what it keeps (Text_FromCp1252, Text_DecodeCp1252).
// Line ends are found in the bytes: in Windows-1252 CR and LF are single bytes that no
// other character contains. The large unit files are read this way.
class TextFileReader {
public:
    // Opens the file; a file of more than maxBytes is refused unread.
    TextFileResult open(const QString &path, qint64 maxBytes);
    // The size of the file when it was opened.
    qint64 size() const { return m_size; }
    // The bytes of the next line (line ends as in Text_SplitLines), valid until the next
    // call; false after the last line, or when reading failed (see result()). Throws
    // std::bad_alloc.
    bool next(QByteArrayView *line);
    // The rest of the file's text, decoded. Throws std::bad_alloc.
    TextFileResult readRest(QString *text);
    const TextFileResult &result() const { return m_result; }

private:
    bool readBlock();

    QFile m_file;
    QByteArray m_bytes; // bytes read; those from m_pos to m_end are not handed out yet
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    qsizetype m_scanned = 0; // from m_pos to here the bytes hold no line end
    qint64 m_size = 0;
    qint64 m_max = 0;
    qint64 m_read = 0;
    bool m_atEnd = false;
    TextFileResult m_result { true, QString() };
};

// Reads the whole file and decodes it from Windows-1252; a file of more than maxBytes
// is not read.
TextFileResult TextFile_Read(const QString &path, QString *text, qint64 maxBytes);
// Reads and splits into lines (see Text_SplitLines).
TextFileResult TextFile_ReadLines(const QString &path, QStringList *lines, qint64 maxBytes);
// The first `count` lines of the file, read without reading the rest; lines end at LF
// (the CR before it is dropped). Of a longer line only the first maxLineBytes are kept.
TextFileResult TextFile_ReadHeadLines(const QString &path, int count, qint64 maxLineBytes, QStringList *lines);
// Replaces the file by exactly these bytes, crash-safely.
TextFileResult TextFile_WriteAll(const QString &path, const QByteArray &bytes);
// Appends bytes to the file, creating it when it does not exist.
TextFileResult TextFile_Append(const QString &path, const QByteArray &bytes);

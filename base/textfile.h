#pragma once
// Text files of the program: Windows-1252 with CR LF line ends, written either as bare
// lines or in the quoted form ("content" CR LF) that unit files and the error log use.
// Every whole-file rewrite goes through TextFile_WriteAll, which writes a complete new
// file next to the old one and then replaces it, so a crash never leaves half a file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Windows-1252 encoding; characters the code page cannot hold become "?".
QByteArray Text_ToCp1252(const QString &text);
QString Text_FromCp1252(const QByteArray &bytes);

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
    QString error; // readable description of a failure
    TextFileFailure failure = TextFileFailure::System; // when !ok
};

// Each reader accepts a file only up to a size that no valid file of its format reaches,
// so that a foreign or damaged file (or one of a gigabyte) is refused before it is read
// rather than filling the memory; and a read that runs out of memory fails as a read
// instead of ending the program.

// The failure of a reader that ran out of memory (readers catch std::bad_alloc).
TextFileResult TextFile_OutOfMemory();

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

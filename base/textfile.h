#pragma once
// Text files of the program: Windows-1252 with CR LF line ends, written either as bare
// lines or in the quoted form ("content" CR LF) that unit files and the error log use.
// Every whole-file rewrite goes through TextFile_WriteAll, which writes a complete new
// file next to the old one and then replaces it, so a crash never leaves half a file.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252 encoding; characters the code page cannot hold become "?".
QByteArray Text_ToCp1252(const QString &text);
QString Text_FromCp1252(const QByteArray &bytes);
// True when Windows-1252 holds the character (a code point).
bool Text_IsCp1252(char32_t c);

// The quoted record a quoting line writer produces for one text value:
// '"' + text + '"' + CR LF. Quotes inside the text are written unchanged.
QByteArray Text_QuotedLine(const QString &text);
// Line content without one pair of enclosing quotes (left as it is when not quoted).
QString Text_Unquote(const QString &line);

// Splits file bytes into lines at CR LF (a lone LF or CR also ends a line); the line
// ends are not part of the lines and a final line end adds no empty line.
QStringList Text_SplitLines(const QString &text);

struct TextFileResult {
    bool ok = false;
    QString error; // the cause of a failure, in German where the system's cause is known
};

// Reads the whole file and decodes it from Windows-1252.
TextFileResult TextFile_Read(const QString &path, QString *text);
// Reads and splits into lines (see Text_SplitLines).
TextFileResult TextFile_ReadLines(const QString &path, QStringList *lines);
// The first `count` lines of a file, read without reading the rest (fewer when the file
// is shorter). A line ends at LF, with or without CR before it. With maxLineBytes, a
// longer line is cut there and its rest is read as the next line.
TextFileResult TextFile_ReadHeadLines(const QString &path, int count, QStringList *lines, qint64 maxLineBytes = 0);
// Replaces the file by exactly these bytes, crash-safely.
TextFileResult TextFile_WriteAll(const QString &path, const QByteArray &bytes);
// Appends bytes to the file, creating it when it does not exist.
TextFileResult TextFile_Append(const QString &path, const QByteArray &bytes);

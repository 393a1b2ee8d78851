#include "base/textfile.h"
#include "base/fileutil.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252 (0 = unassigned).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The five unassigned bytes decode to their C1 control; they encode back unchanged.
    if (c >= 0x80 && c < 0xA0 && kCp1252High[c - 0x80] == 0)
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QByteArray Text_ToCp1252(const QString &text)
{
    // A direct table is faster than QStringEncoder on the large unit files and lets us
    // choose the replacement for unmappable characters ("?", not Qt's 0x1A).
    QByteArray out;
    out.resize(text.size());
    char *dst = out.data();
    qsizetype n = 0;
    const qsizetype len = text.size();
    const QChar *src = text.constData();
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = src[i].unicode();
        int b = cp1252Byte(c);
        if (b < 0) {
            // A surrogate pair is one character: one "?" for both halves.
            if (QChar::isHighSurrogate(c) && i + 1 < len && QChar::isLowSurrogate(src[i + 1].unicode()))
                ++i;
            b = '?';
        }
        dst[n++] = char(b);
    }
    out.resize(n);
    return out;
}

QString Text_FromCp1252(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *dst = out.data();
    const uchar *src = reinterpret_cast<const uchar *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = src[i];
        if (b >= 0x80 && b < 0xA0) {
            const char16_t c = kCp1252High[b - 0x80];
            // The five unassigned bytes map to the C1 controls, as Windows does.
            dst[i] = QChar(c ? c : char16_t(b));
        } else {
            dst[i] = QChar(b);
        }
    }
    return out;
}

bool Text_IsCp1252(char32_t c)
{
    return c <= 0xFFFF && cp1252Byte(char16_t(c)) >= 0;
}

QByteArray Text_QuotedLine(const QString &text)
{
    QByteArray line;
    line.reserve(text.size() + 4);
    line.append('"');
    line.append(Text_ToCp1252(text));
    line.append("\"\r\n");
    return line;
}

QString Text_Unquote(const QString &line)
{
    if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        return line.mid(1, line.size() - 2);
    return line;
}

QStringList Text_SplitLines(const QString &text)
{
    QStringList lines;
    const QChar *d = text.constData();
    const qsizetype len = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < len && d[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < len)
        lines.append(text.mid(start));
    return lines;
}

namespace {
// A failed file operation: the cause the file layer names, or, when it has none (a
// write that stopped part-way), the system's error number of the failed call.
TextFileResult failure(const QFileDevice &f, int savedErrno)
{
    return { false, File_ErrorText(f.errorString(), savedErrno) };
}
} // namespace

TextFileResult TextFile_Read(const QString &path, QString *text)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return failure(f, errno);
    errno = 0;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return failure(f, errno);
    *text = Text_FromCp1252(bytes);
    return { true, QString() };
}

TextFileResult TextFile_ReadLines(const QString &path, QStringList *lines)
{
    QString text;
    TextFileResult r = TextFile_Read(path, &text);
    if (r.ok)
        *lines = Text_SplitLines(text);
    return r;
}

TextFileResult TextFile_ReadHeadLines(const QString &path, int count, QStringList *lines, qint64 maxLineBytes)
{
    lines->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return { false, f.errorString() };
    while (lines->size() < count && !f.atEnd()) {
        // readLine takes the size of a buffer that ends with a terminating zero.
        QByteArray line = f.readLine(maxLineBytes > 0 ? maxLineBytes + 1 : 0);
        if (line.isEmpty() && f.error() != QFileDevice::NoError)
            return { false, f.errorString() };
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines->append(Text_FromCp1252(line));
    }
    return { true, QString() };
}

TextFileResult TextFile_WriteAll(const QString &path, const QByteArray &bytes)
{
    // Unbuffered: a buffered small file would reach the disk only at commit(), whose
    // flush does not fail on a short write, and a full disk would leave a cut-off file
    // in the old one's place, reported as written.
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(f, errno);
    // A short write is tried again for the rest, which then fails with its cause.
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const TextFileResult r = failure(f, errno);
            f.cancelWriting();
            return r;
        }
        written += n;
    }
    errno = 0;
    if (!f.commit())
        return failure(f, errno);
    return { true, QString() };
}

TextFileResult TextFile_Append(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return failure(f, errno);
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush())
        return failure(f, errno);
    return { true, QString() };
}

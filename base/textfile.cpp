#include "base/textfile.h"
#include "base/fileutil.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252 (0 = unassigned).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character of every byte. The five unassigned bytes map to their C1 controls, as
// Windows does, so that they come back unchanged when the text is written again.
struct DecodeTable {
    char16_t chars[256];
    constexpr DecodeTable()
        : chars()
    {
        for (int b = 0; b < 256; ++b)
            chars[b] = char16_t(b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : b);
    }
};
constexpr DecodeTable kDecode;

// Decodes n bytes into n characters. Sixteen bytes at a time are widened; the bytes
// above ASCII among them then take their characters from the table.
void decodeCp1252(const uchar *src, qsizetype n, char16_t *dst)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i + 8), _mm_unpackhi_epi8(bytes, zero));
        // The few bytes above ASCII (an umlaut in a German word) are looked up one by one.
        for (unsigned high = unsigned(_mm_movemask_epi8(bytes)); high != 0; high &= high - 1) {
            const int k = __builtin_ctz(high);
            dst[i + k] = kDecode.chars[src[i + k]];
        }
    }
#endif
    for (; i < n; ++i)
        dst[i] = kDecode.chars[src[i]];
}

#ifdef __SSE2__
// One bit for each of the sixteen characters at d that is a CR or an LF, the lowest bit
// first.
unsigned lineEndMask(const char16_t *d)
{
    const auto ends = [](__m128i chars) {
        return _mm_or_si128(_mm_cmpeq_epi16(chars, _mm_set1_epi16(u'\r')), _mm_cmpeq_epi16(chars, _mm_set1_epi16(u'\n')));
    };
    const __m128i low = ends(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d)));
    const __m128i high = ends(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d + 8)));
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

unsigned lineEndMask(const char *d)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    return unsigned(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))));
}
#endif

// The position of the next CR or LF at or after `from`, or len, in characters or in the
// bytes of Windows-1252 (where CR and LF are single bytes no other character contains).
// Sixteen are checked at once.
template <typename Char> qsizetype lineEndAt(const Char *d, qsizetype from, qsizetype len)
{
    qsizetype i = from;
#ifdef __SSE2__
    for (; i + 16 <= len; i += 16) {
        if (const unsigned ends = lineEndMask(d + i))
            return i + __builtin_ctz(ends);
    }
#endif
    for (; i < len; ++i) {
        if (d[i] == '\r' || d[i] == '\n')
            return i;
    }
    return len;
}

// The start of the line after a line end at `end` (CR LF counts as one).
template <typename Char> qsizetype nextLineStart(const Char *d, qsizetype end, qsizetype len)
{
    return end + 1 < len && d[end] == u'\r' && d[end + 1] == u'\n' ? end + 2 : end + 1;
}

// The byte of a character outside ASCII, or -1 when the code page has none.
int cp1252Byte(char16_t c)
{
    if (c >= 0x80 && c <= 0xFF) {
        // 0x80..0x9F are the unassigned bytes' controls only; the others are written
        // as the characters the code page puts there.
        return c >= 0xA0 || kCp1252High[c - 0x80] == 0 ? c : -1;
    }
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
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    qsizetype n = 0;
    const qsizetype len = text.size();
    const char16_t *src = QStringView(text).utf16();
    qsizetype i = 0;
    while (i < len) {
#ifdef __SSE2__
        // Eight ASCII characters at a time are narrowed without a look at each.
        if (i + 8 <= len) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
            const __m128i high = _mm_and_si128(chars, _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + n), _mm_packus_epi16(chars, chars));
                i += 8;
                n += 8;
                continue;
            }
        }
#endif
        const char16_t c = src[i++];
        int b = c < 0x80 ? c : cp1252Byte(c);
        if (b < 0) {
            // A surrogate pair is one character: one "?" for both halves.
            if (QChar::isHighSurrogate(c) && i < len && QChar::isLowSurrogate(src[i]))
                ++i;
            b = '?';
        }
        dst[n++] = char(b);
    }
    out.truncate(n);
    return out;
}

QString Text_FromCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decodeCp1252(reinterpret_cast<const uchar *>(bytes.data()), bytes.size(),
                 reinterpret_cast<char16_t *>(out.data()));
    return out;
}

void Text_DecodeCp1252(const char *bytes, qsizetype n, char16_t *out)
{
    decodeCp1252(reinterpret_cast<const uchar *>(bytes), n, out);
}

bool Text_IsCp1252(char32_t c)
{
    return c < 0x80 || (c <= 0xFFFF && cp1252Byte(char16_t(c)) >= 0);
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

bool TextLines::next(QStringView *line)
{
    const qsizetype len = m_text.size();
    if (m_pos >= len)
        return false;
    const char16_t *d = m_text.utf16();
    const qsizetype end = lineEndAt(d, m_pos, len);
    *line = m_text.sliced(m_pos, end - m_pos);
    m_pos = end < len ? nextLineStart(d, end, len) : len;
    return true;
}

qsizetype Text_CountLines(QStringView text)
{
    const char16_t *d = text.utf16();
    const qsizetype len = text.size();
    qsizetype lines = 0;
    for (qsizetype pos = 0; pos < len; ++lines) {
        const qsizetype end = lineEndAt(d, pos, len);
        pos = end < len ? nextLineStart(d, end, len) : len;
    }
    return lines;
}

QStringList Text_SplitLines(QStringView text)
{
    QStringList lines;
    TextLines walk(text);
    QStringView line;
    while (walk.next(&line))
        lines.append(line.toString());
    return lines;
}

namespace {

TextFileResult tooLarge(qint64 maxBytes)
{
    return { false, QStringLiteral("Die Datei ist größer als %1 Bytes").arg(maxBytes), TextFileFailure::TooLarge };
}

// A failed file operation: the cause the file layer names, or, when it has none (a
// write that stopped part-way), the system's error number of the failed call.
TextFileResult failure(const QFileDevice &f, int savedErrno)
{
    return { false, File_ErrorText(f.errorString(), savedErrno) };
}

} // namespace

TextFileResult TextFileReader::open(const QString &path, qint64 maxBytes)
{
    m_file.setFileName(path);
    m_max = maxBytes;
    errno = 0;
    if (!m_file.open(QIODevice::ReadOnly))
        m_result = failure(m_file, errno);
    else if ((m_size = m_file.size()) > maxBytes)
        m_result = tooLarge(maxBytes);
    return m_result;
}

// Reads the next block of the file behind the bytes held, first dropping those handed
// out. False at the end of the file or when reading failed.
bool TextFileReader::readBlock()
{
    constexpr qint64 kBlock = 64 * 1024;
    if (m_atEnd || !m_result.ok)
        return false;
    if (m_bytes.isEmpty())
        m_bytes.resize(kBlock);
    char *d = m_bytes.data();
    if (m_pos > 0) {
        std::copy(d + m_pos, d + m_end, d);
        m_end -= m_pos;
        m_scanned -= m_pos;
        m_pos = 0;
    }
    if (m_bytes.size() == m_end) // full: a line longer than the buffer
        m_bytes.resize(std::max(2 * m_bytes.size(), m_end + kBlock));
    errno = 0;
    const qint64 got = m_file.read(m_bytes.data() + m_end, std::min(kBlock, m_bytes.size() - m_end));
    if (got <= 0) {
        m_atEnd = got == 0;
        if (got < 0)
            m_result = failure(m_file, errno);
        return false;
    }
    // A file that grows while it is read (or one without a size, such as a file of /proc)
    // is read on, within the same limit.
    m_read += got;
    if (m_read > m_max) {
        m_result = tooLarge(m_max);
        return false;
    }
    m_end += got;
    return true;
}

bool TextFileReader::next(QByteArrayView *line)
{
    for (;;) {
        const char *d = m_bytes.constData();
        const qsizetype end = lineEndAt(d, m_scanned, m_end);
        // A CR that is the last byte held may be the first half of a CR LF.
        const bool crPending = end + 1 == m_end && d[end] == '\r' && !m_atEnd;
        if (end < m_end && !crPending) {
            *line = QByteArrayView(d + m_pos, end - m_pos);
            m_pos = m_scanned = nextLineStart(d, end, m_end);
            return true;
        }
        if (m_atEnd) {
            if (m_pos == m_end)
                return false;
            *line = QByteArrayView(d + m_pos, m_end - m_pos); // the last line has no line end
            m_pos = m_scanned = m_end;
            return true;
        }
        m_scanned = end;
        if (!readBlock() && !m_atEnd)
            return false;
    }
}

TextFileResult TextFileReader::readRest(QString *text)
{
    // Room for the whole text at once, decoded block by block as the bytes come.
    QString out;
    if (m_result.ok)
        out.resize(m_end - m_pos + std::max<qint64>(m_size - m_read, 0));
    qsizetype at = 0;
    const auto take = [&] {
        const qsizetype n = m_end - m_pos;
        if (out.size() < at + n)
            out.resize(std::max(2 * out.size(), at + n));
        decodeCp1252(reinterpret_cast<const uchar *>(m_bytes.constData()) + m_pos, n,
                     reinterpret_cast<char16_t *>(out.data()) + at);
        at += n;
        m_pos = m_scanned = m_end;
    };
    take();
    while (readBlock())
        take();
    if (!m_result.ok)
        return m_result;
    out.truncate(at);
    *text = std::move(out);
    m_pos = m_end = m_scanned = 0;
    return m_result;
}

TextFileResult TextFile_OutOfMemory()
{
    return { false, QStringLiteral("Nicht genügend Speicher"), TextFileFailure::OutOfMemory };
}

TextFileResult TextFile_Read(const QString &path, QString *text, qint64 maxBytes)
{
    try {
        TextFileReader file;
        const TextFileResult r = file.open(path, maxBytes);
        return r.ok ? file.readRest(text) : r;
    } catch (const std::bad_alloc &) {
        return TextFile_OutOfMemory();
    }
}

TextFileResult TextFile_ReadLines(const QString &path, QStringList *lines, qint64 maxBytes)
{
    try {
        QString text;
        TextFileResult r = TextFile_Read(path, &text, maxBytes);
        if (r.ok)
            *lines = Text_SplitLines(text);
        return r;
    } catch (const std::bad_alloc &) {
        lines->clear();
        return TextFile_OutOfMemory();
    }
}

namespace {

// The head lines read line by line through a buffer, for lines that go on past the first
// block.
TextFileResult readHeadLinesByLine(QFile &f, int count, qint64 maxLineBytes, QStringList *lines)
{
    QByteArray buffer(maxLineBytes + 1, Qt::Uninitialized);
    while (lines->size() < count && !f.atEnd()) {
        const qint64 got = f.readLine(buffer.data(), buffer.size());
        if (got < 0)
            return { false, f.errorString() };
        QByteArray line(buffer.constData(), got);
        // The rest of a longer line is read past, block by block.
        bool ended = line.endsWith('\n');
        while (!ended && !f.atEnd()) {
            char rest[4096];
            const qint64 skipped = f.readLine(rest, sizeof rest);
            if (skipped < 0)
                return { false, f.errorString() };
            ended = skipped == 0 || rest[skipped - 1] == '\n';
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines->append(Text_FromCp1252(line));
    }
    return { true, QString() };
}

} // namespace

TextFileResult TextFile_ReadHeadLines(const QString &path, int count, qint64 maxLineBytes, QStringList *lines)
{
    lines->clear();
    try {
        // Head lines are short: one read of the file's first block holds them all. Listing
        // a folder reads the head of every unit in it, so that read takes no more than
        // three calls to the system; whatever fails or goes on past the block is read again
        // line by line, where a failure gets its message.
        char block[1024];
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            qint64 got = 0;
            qint64 n = 0;
            do {
                n = ::read(fd, block + got, sizeof block - size_t(got));
                if (n > 0)
                    got += n;
            } while ((n > 0 && got < qint64(sizeof block)) || (n < 0 && errno == EINTR));
            ::close(fd);
            const bool whole = n == 0; // the block holds the whole file
            qint64 pos = 0;
            while (n >= 0 && lines->size() < count && pos < got) {
                const auto *newline = static_cast<const char *>(std::memchr(block + pos, '\n', size_t(got - pos)));
                if (!newline && !whole)
                    break; // the line goes on past the block
                const qint64 end = newline ? newline - block : got;
                qint64 length = std::min(end - pos, maxLineBytes);
                while (length > 0 && block[pos + length - 1] == '\r')
                    --length;
                lines->append(Text_FromCp1252(QByteArray::fromRawData(block + pos, length)));
                pos = end + 1;
            }
            if (n >= 0 && (lines->size() == count || whole))
                return { true, QString() };
            lines->clear();
        }
        QFile f(path);
        errno = 0;
        if (!f.open(QIODevice::ReadOnly))
            return failure(f, errno);
        return readHeadLinesByLine(f, count, maxLineBytes, lines);
    } catch (const std::bad_alloc &) {
        lines->clear();
        return TextFile_OutOfMemory();
    }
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
    // QSaveFile::commit() syncs the new file to the disk but ignores a failed sync, and
    // would then put a file in place whose data may never reach the disk: synced here,
    // where a failure can still keep the old file.
    errno = 0;
    if (::fsync(f.handle()) != 0) {
        const TextFileResult r = failure(f, errno);
        f.cancelWriting();
        return r;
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

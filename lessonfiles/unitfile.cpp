// The unit reader and writer, the header readers and the in-place last-test update.

#include "lessonfiles/unitfile.h"

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/heap.h"
#include "base/prompter.h"
#include "base/status.h"
#include "base/textfile.h"
#include "lessonfiles/filefailure.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/tendencies.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

const char *const kFormatConflictTitle = "Format-Versionskonflikt";
const char *const kFormatConflictText
    = "Eine Datei kann nicht geladen werden, da ihr Format aktueller ist als jenes, das von dieser "
      "Wendrel-Version unterstützt wird. Bitte aktualisieren Sie Ihre Wendrel-Version, indem Sie ein "
      "Update installieren.";

namespace {

const QString kSeparator = QStringLiteral("<;>");
const QString kNeverTested = QStringLiteral("00.00.0000");

std::function<void(const QString &, const QString &)> g_conflictWindow;
std::function<void()> g_editorClose;
std::function<void()> g_lessonManagerClose;

// The content of a quoted line. A line cut short at the end of a damaged file may miss
// its closing quote; it still loses only its quotes.
QStringView lineContent(QStringView line)
{
    qsizetype from = line.startsWith(u'"') ? 1 : 0;
    qsizetype to = line.size();
    if (to > from && line.endsWith(u'"'))
        --to;
    return line.sliced(from, to - from);
}

MainVoc emptyMain()
{
    MainVoc m;
    m.SubItems.resize(2);
    return m;
}

// The shortest "i0" line the writer gives: "i0;" + date + ";" + one digit + ";" + date.
constexpr qsizetype kI0Shortest = 26;

// The "i0" line: Created is the ten characters after "i0;", LastTest the last ten. A
// line shorter than the written form is read field by field instead. The in-place update
// (Unit_ReplaceLastTest) writes the date where this reads it.
void parseI0(QStringView content, UnitProps &props)
{
    if (content.size() >= kI0Shortest) {
        props.Created = content.mid(3, 10).toString();
        props.LastTest = content.right(10).toString();
        return;
    }
    const QList<QStringView> parts = content.split(u';');
    props.Created = parts.value(1).toString();
    props.LastTest = parts.value(3).toString();
}

// Record texts never hold line breaks: a break would split the record in two.
QString recordText(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The notes keep their breaks as "#"; a lone CR or LF (a text box may hand over bare LF
// breaks) is a break as well.
QString introText(const QString &intro)
{
    QString t = Text_BreaksToHash(intro);
    t.replace(QLatin1Char('\r'), QLatin1Char('#'));
    t.replace(QLatin1Char('\n'), QLatin1Char('#'));
    return t;
}

// One record line in the quoted form Text_QuotedLine gives, added to the text of the whole
// body, so that a large unit is encoded once rather than line by line.
template <typename Entry> void appendRecord(QString &out, const QString &number, QLatin1Char kind, const Entry &e)
{
    out += QLatin1Char('"');
    out += number;
    out += kSeparator;
    out += kind;
    out += kSeparator;
    out += recordText(e.Foreign);
    out += kSeparator;
    out += recordText(e.Native);
    out += kSeparator;
    out += recordText(e.Pronun);
    out += kSeparator;
    out += recordText(e.Remark);
    out += QStringLiteral("\"\r\n");
}

bool mainIsEmpty(const MainVoc &m)
{
    return m.Foreign.isEmpty() && m.Native.isEmpty() && m.Pronun.isEmpty() && m.Remark.isEmpty();
}

bool subIsEmpty(const SubItem &s)
{
    return s.Foreign.isEmpty() && s.Native.isEmpty();
}

// Header lines are short (the description at most 100 characters, the notes 1000);
// the header readers keep this much of a line and read past the rest.
constexpr qint64 kHeadLineBytes = 64 * 1024;

QString propModule(const char *procedure, const QString &path)
{
    return QStringLiteral("Module1_") + QLatin1String(procedure) + QLatin1Char('(') + path + QLatin1Char(')');
}

// Line 3 or 4 after its "i1;"/"i2;", for the header readers.
QString headerProperty(const QString &path, int lineNumber, const char *procedure)
{
    const QString v = FileWDU_GetFormatVersion(path);
    if (v.isEmpty() || v == QLatin1String("0.00")
        || Version_LeadingNumber(AppInfo.unitFormatVersion) < Version_LeadingNumber(v))
        return QString();
    QStringList lines;
    const TextFileResult read = TextFile_ReadHeadLines(path, lineNumber, kHeadLineBytes, &lines);
    FileFailure failure;
    if (!read.ok)
        failure = File_ReadFailure(path, read);
    else if (lines.size() < lineNumber)
        failure = File_DamagedContent(QStringLiteral("Einlesen hinter Dateiende"));
    else
        return lineContent(lines.at(lineNumber - 1)).mid(3).toString();
    Error_Report(QStringLiteral("Fehler beim Auslesern der Dateibeschreibung."), propModule(procedure, path),
                 failure.details(), 0);
    return QString();
}

} // namespace

// ---- In-memory unit -------------------------------------------------------------------

std::vector<MainVoc> Unit_NewVocs()
{
    return { emptyMain(), emptyMain() };
}

std::vector<MainVoc> UnitVocs = Unit_NewVocs();

void Unit_ResetRecords()
{
    Sched_Reset();
    UnitVocs = Unit_NewVocs();
}

void DataBase_New()
{
    UnitVocs = Unit_NewVocs();
}

bool Unit_RowIsEmpty(const std::vector<MainVoc> &vocs, int mainOrSubList, int mainIndex, int subIndex)
{
    if (mainIndex < 0 || size_t(mainIndex) >= vocs.size())
        return true;
    const MainVoc &m = vocs[size_t(mainIndex)];
    if (mainOrSubList == 1)
        return m.Foreign.isEmpty() && m.Native.isEmpty();
    if (subIndex < 0 || size_t(subIndex) >= m.SubItems.size())
        return true;
    return subIsEmpty(m.SubItems[size_t(subIndex)]);
}

bool ArrayList_RowIsEmpty(int MainOrSubList, int MainVocsIndex, int SubItemsIndex)
{
    return Unit_RowIsEmpty(UnitVocs, MainOrSubList, MainVocsIndex, SubItemsIndex);
}

// ---- Reading --------------------------------------------------------------------------

namespace {

// A unit's lines come as text (QStringView) or, read from its file, as the file's bytes
// (QByteArrayView, Windows-1252): a file's lines are split in their bytes, and only the
// texts kept are decoded, straight into the unit's memory. The syntax characters are all
// ASCII, single bytes no other character of the code page contains.
const char16_t *charsOf(QStringView v)
{
    return v.utf16();
}

const char *charsOf(QByteArrayView v)
{
    return v.data();
}

// The two-character prefixes of the header lines, compared without a call per line.
template <typename View> bool startsWith(View line, char first, char second)
{
    return line.size() >= 2 && charsOf(line)[0] == first && charsOf(line)[1] == second;
}

// True for a field of exactly this one character (the kind of a record line).
template <typename View> bool isKind(View field, char kind)
{
    return field.size() == 1 && charsOf(field)[0] == kind;
}

#ifdef __SSE2__
// One bit for each of the sixteen characters at d that is a "<", the lowest bit first.
unsigned openMask(const char16_t *d)
{
    const __m128i open = _mm_set1_epi16(u'<');
    const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d)), open);
    const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d + 8)), open);
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

unsigned openMask(const char *d)
{
    return unsigned(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d)), _mm_set1_epi8('<'))));
}
#endif

// The fields of a record line as views into it; the sixth field keeps whatever follows
// its separator, further separators included. Returns the number of fields, 0 for a line
// without separator. The line is looked through once, sixteen characters at a time, for
// a "<" (fields are short: a search per field cost more than the looking).
template <typename View> int splitFields(View text, std::array<View, 6> &fields)
{
    if (text.size() >= 2 && charsOf(text)[0] == '"' && charsOf(text)[text.size() - 1] == '"')
        text = text.sliced(1, text.size() - 2);
    const auto *d = charsOf(text);
    const qsizetype n = text.size();
    constexpr size_t kLast = 5; // the field that takes the rest of the line
    size_t f = 0;
    qsizetype from = 0;
    // A "<" at `at` followed by ";>" ends field f; a "<" inside a separator cannot be,
    // as its two characters after the "<" are ";" and ">".
    const auto separator = [&](qsizetype at) {
        if (at + 2 >= n || d[at + 1] != ';' || d[at + 2] != '>')
            return;
        fields[f++] = text.sliced(from, at - from);
        from = at + 3;
    };
    qsizetype i = 0;
#ifdef __SSE2__
    for (; i + 16 <= n && f < kLast; i += 16) {
        for (unsigned found = openMask(d + i); found != 0 && f < kLast; found &= found - 1) {
            const qsizetype at = i + __builtin_ctz(found);
            if (at >= from)
                separator(at);
        }
    }
#endif
    for (; i + 2 < n && f < kLast; ++i) {
        if (d[i] == '<' && i >= from)
            separator(i);
    }
    if (f == 0)
        return 0;
    fields[f] = text.sliced(from);
    return int(f) + 1;
}

UnitReadResult emptyResult(UnitReadStatus status)
{
    UnitReadResult r;
    r.status = status;
    r.vocs = Unit_NewVocs();
    return r;
}

// The texts of a unit, in shared blocks of memory: one allocation serves the texts of
// some thousand lines, where an allocation and a release per text or per line made up
// most of the time of reading a large unit. The four texts of a line go into a block
// together, as the part of the line that holds them: decoded (or copied) at once, with a
// terminating zero written over the first character of the separator after each text,
// as each text needs one to be a string of its own. A text changed later gets memory of
// its own (the block is shared); a block goes with the last text in it, so a text kept
// alone holds its block of at most kBlockChars characters.
class TextBlocks {
public:
    // `expected`: about how many characters the texts will take (the file's length),
    // so that a small unit gets a small block.
    explicit TextBlocks(qint64 expected)
        : m_expected(std::max<qint64>(expected, 0))
    {
    }

    // Sets the four texts of the entry from the views of a line's fields (the four texts
    // from the third field on), of which the first `count` were found in the line.
    template <typename View, typename Entry> void take(const std::array<View, 6> &fields, int count, Entry &e)
    {
        QString *const out[4] = { &e.Foreign, &e.Native, &e.Pronun, &e.Remark };
        const View *texts = &fields[2];
        // The stretch of the line from the first text to the end of the last one found.
        qsizetype n = 0;
        const auto *first = charsOf(texts[0]);
        if (count > 2) {
            const View &last = fields[size_t(count) - 1];
            if (!(texts[0].isEmpty() && texts[1].isEmpty() && texts[2].isEmpty() && texts[3].isEmpty()))
                n = charsOf(last) + last.size() - first;
        }
        if (n == 0) {
            for (QString *s : out)
                *s = QString();
            return;
        }
        // Texts too long to share a block well get memory of their own.
        if (n >= kBlockChars / 4) {
            for (size_t k = 0; k < 4; ++k)
                *out[k] = toText(texts[k]);
            return;
        }
        if (m_end - m_at < n + 1)
            startBlock(n + 1);
        copyText(View(first, n), m_at);
        for (size_t k = 0; k < 4; ++k) {
            if (texts[k].isEmpty()) {
                *out[k] = QString();
                continue;
            }
            const qsizetype at = charsOf(texts[k]) - first;
            m_at[at + texts[k].size()] = u'\0';
            // The block is this reader's alone until the unit is handed over, so its count
            // of texts is raised without the cost of an atomic step. The first text takes
            // the reference the block was made with.
            if (m_texts++ > 0)
                m_header->ref_.storeRelaxed(m_header->ref_.loadRelaxed() + 1);
            *out[k] = QString(QString::DataPointer(m_header, m_at + at, texts[k].size()));
        }
        m_at += n + 1;
    }

private:
    static constexpr qsizetype kBlockChars = 32 * 1024;

    static QString toText(QStringView text) { return text.toString(); }
    static QString toText(QByteArrayView bytes) { return Text_FromCp1252(bytes); }
    static void copyText(QStringView text, char16_t *to) { std::copy(text.utf16(), text.utf16() + text.size(), to); }
    static void copyText(QByteArrayView bytes, char16_t *to) { Text_DecodeCp1252(bytes.data(), bytes.size(), to); }

    void startBlock(qsizetype atLeast)
    {
        // What the texts still need is not known once the expected length is used up.
        const qint64 wanted = m_expected > 0 ? std::clamp<qint64>(m_expected, 64, kBlockChars) : kBlockChars / 8;
        const qsizetype size = std::max<qsizetype>(atLeast, qsizetype(wanted));
        auto [header, data] = QTypedArrayData<char16_t>::allocate(size);
        if (!header)
            throw std::bad_alloc();
        m_expected -= size;
        m_header = header;
        m_at = data;
        m_end = data + size;
        m_texts = 0;
    }

    qint64 m_expected;
    QTypedArrayData<char16_t> *m_header = nullptr;
    char16_t *m_at = nullptr;
    char16_t *m_end = nullptr;
    int m_texts = 0;
};

// Builds a unit from its lines, one at a time.
class UnitBuilder {
public:
    // `length`: of the text in characters (or of the file in bytes). The room for the
    // entries is reserved at once: a record line takes at least five characters
    // ("<;>M" and its line end), and no unit holds more than kUnitMaxEntries entries.
    // What is reserved beyond the entries read is never touched.
    UnitBuilder(const QString &supportedVersion, qint64 length)
        : m_supported(Version_LeadingNumber(supportedVersion))
        , m_r(emptyResult(UnitReadStatus::Ok))
        , m_texts(length)
    {
        m_r.vocs.reserve(size_t(std::clamp<qint64>(length / 5, 2, kUnitMaxEntries)));
    }

    // Takes the next line of the file; false when reading ends with it (a newer format,
    // too many entries).
    template <typename View> bool add(View line)
    {
        if (line.isEmpty())
            return true;
        if (startsWith(line, '"', 'v') || startsWith(line, '"', 'i'))
            return addHeader(line);
        std::array<View, 6> con;
        const int count = splitFields(line, con);
        const bool isMain = isKind(con[1], 'M');
        // A secondary line before any main line has no entry to belong to.
        const bool isSub = isKind(con[1], 'S') && m_main >= 0;
        if (!isMain && !isSub)
            return true;
        if (++m_r.entries > kUnitMaxEntries) {
            m_r = emptyResult(UnitReadStatus::TooLarge);
            m_r.entries = kUnitMaxEntries + 1;
            return false;
        }
        // A main entry holds the secondary entries its lines give it and no empty ones:
        // the editor shows two secondary rows at least all the same, and a large unit is
        // read in about half the memory and time without them. The two empty entries a
        // unit starts with keep their empty rows until a line fills them.
        if (isMain) {
            ++m_main;
            if (size_t(m_main) >= m_r.vocs.size())
                m_r.vocs.emplace_back();
            else
                m_r.vocs[size_t(m_main)].SubItems.clear();
            m_texts.take(con, count, m_r.vocs[size_t(m_main)]);
            m_sub = -1;
        } else {
            ++m_sub;
            m_texts.take(con, count, m_r.vocs[size_t(m_main)].SubItems.emplace_back());
        }
        return true;
    }

    UnitReadResult take() { return std::move(m_r); }

private:
    bool addHeader(QByteArrayView line) { return addHeader(QStringView(Text_FromCp1252(line))); }

    bool addHeader(QStringView line)
    {
        if (line[1] == u'v') {
            if (m_supported < Version_LeadingNumber(line.mid(2, 4).toString())) {
                m_r = emptyResult(UnitReadStatus::FormatConflict);
                return false;
            }
            return true;
        }
        const QStringView content = lineContent(line);
        const QChar kind = content.size() > 1 ? content.at(1) : QChar();
        if (kind == u'0')
            parseI0(content, m_r.props);
        else if (kind == u'1')
            m_r.props.Description = content.mid(3).toString();
        else if (kind == u'2')
            m_r.props.Intro = Text_HashToBreaks(content.mid(3).toString());
        return true;
    }

    double m_supported;
    UnitReadResult m_r;
    int m_main = -1; // the main entry being filled
    int m_sub = -1; // its secondary entry being filled
    TextBlocks m_texts;
};

} // namespace

void Files_ParseLineContent(const QString &LineContent, std::array<QString, 6> &ConPos)
{
    std::array<QStringView, 6> fields;
    const int count = splitFields(QStringView(LineContent), fields);
    for (int f = 0; f < count; ++f)
        ConPos[size_t(f)] = fields[size_t(f)].toString();
}

UnitReadResult Unit_ParseLines(const QStringList &lines, const QString &supportedVersion)
{
    qint64 length = 0;
    for (const QString &line : lines)
        length += line.size() + 1;
    UnitBuilder unit(supportedVersion, length);
    for (const QString &line : lines) {
        if (!unit.add(QStringView(line)))
            break;
    }
    return unit.take();
}

UnitReadResult Unit_ParseText(QStringView text, const QString &supportedVersion)
{
    UnitBuilder unit(supportedVersion, text.size());
    TextLines lines(text);
    QStringView line;
    while (lines.next(&line) && unit.add(line)) { }
    return unit.take();
}

UnitReadResult Unit_ReadFile(const QString &path, const QString &supportedVersion)
{
    Heap_PrepareForLargeData();
    TextFileResult read;
    try {
        TextFileReader file;
        read = file.open(path, kUnitMaxFileBytes);
        if (read.ok) {
            UnitBuilder unit(supportedVersion, file.size());
            QByteArrayView line;
            while (file.next(&line) && unit.add(line)) { }
            read = file.result();
            if (read.ok)
                return unit.take();
        }
    } catch (const std::bad_alloc &) {
        read = TextFile_OutOfMemory();
    }
    UnitReadResult r
        = emptyResult(read.failure == TextFileFailure::TooLarge ? UnitReadStatus::TooLarge : UnitReadStatus::ReadError);
    r.read = read;
    return r;
}

void Files_SetFormatConflictWindow(std::function<void(const QString &, const QString &)> showWindow)
{
    g_conflictWindow = std::move(showWindow);
}

void Files_SetEditorCloseHook(std::function<void()> editorCloseWithoutQuestion)
{
    g_editorClose = std::move(editorCloseWithoutQuestion);
}

void Files_SetLessonManagerCloseHook(std::function<void()> closeLessonManager)
{
    g_lessonManagerClose = std::move(closeLessonManager);
}

UnitLoad Files_ReadUnit(const QString &fileName, UnitReadResult *unit)
{
    Status_OutPut(QStringLiteral("Lade Lektion..."));
    *unit = Unit_ReadFile(fileName, AppInfo.unitFormatVersion);
    const UnitReadResult &r = *unit;
    Status_OutPut(QString());

    switch (r.status) {
    case UnitReadStatus::ReadError:
        Error_Report(QStringLiteral("Fehler beim Laden der Lektion."),
                     QStringLiteral("Module1_Files_LoadUnitToArray(") + fileName + QLatin1Char(')'),
                     File_ReadFailure(fileName, r.read).details(), 0);
        return UnitLoad::Failed;
    case UnitReadStatus::TooLarge:
        MsgBox(r.entries > kUnitMaxEntries
                   ? QStringLiteral("Die Lektion \"%1\" enthält mehr als %2 Vokabeln und kann nicht geladen werden.")
                         .arg(Path_GetFileName(fileName))
                         .arg(kUnitMaxEntries)
                   : QStringLiteral("Die Lektion \"%1\" ist größer als %2 MB und kann nicht geladen werden.")
                         .arg(Path_GetFileName(fileName))
                         .arg(kUnitMaxFileBytes / (1024 * 1024)),
               MsgButtons::OK, MsgIcon::Critical);
        return UnitLoad::Refused;
    case UnitReadStatus::FormatConflict: {
        const QString title = QString::fromUtf8(kFormatConflictTitle);
        const QString text = QString::fromUtf8(kFormatConflictText);
        if (g_conflictWindow)
            g_conflictWindow(title, text);
        else
            MsgBox(title + QLatin1Char('\n') + text, MsgButtons::OK, MsgIcon::Exclamation);
        if (g_editorClose)
            g_editorClose();
        if (g_lessonManagerClose)
            g_lessonManagerClose();
        return UnitLoad::FormatConflict;
    }
    case UnitReadStatus::Ok:
        break;
    }
    return UnitLoad::Loaded;
}

void Unit_MakeNew(UnitProps *props)
{
    props->Created = Unit_Today();
    props->LastTest = kNeverTested;
}

UnitLoad Files_LoadUnit(const QString &fileName)
{
    DataBase_New();
    UnitReadResult r;
    const UnitLoad loaded = Files_ReadUnit(fileName, &r);
    if (loaded != UnitLoad::Loaded)
        return loaded;

    UnitVocs = std::move(r.vocs);
    switch (AppState.loadPurpose) {
    case 0:
        AppState.editor.props = r.props;
        Unit_MakeNew(&AppState.editor.props);
        break;
    case 2:
        AppState.editor.props = r.props;
        AppState.editor.unitPath = Files_GetRelativeDir(fileName);
        break;
    case 3:
    case 4:
        AppState.study.Props = r.props;
        AppState.study.UnitPath = Files_GetRelativeDir(fileName);
        break;
    default:
        break;
    }
    return UnitLoad::Loaded;
}

void Files_LoadUnitToArray(const QString &fileName)
{
    Files_LoadUnit(fileName);
}

// ---- Writing --------------------------------------------------------------------------

int Unit_CountEntries(const std::vector<MainVoc> &vocs)
{
    int count = 0;
    for (const MainVoc &m : vocs) {
        if (mainIsEmpty(m))
            continue;
        ++count;
        for (const SubItem &s : m.SubItems)
            count += subIsEmpty(s) ? 0 : 1;
    }
    return count;
}

int Editor_CountVocs()
{
    return Unit_CountEntries(UnitVocs);
}

QByteArray Unit_Serialize(const std::vector<MainVoc> &vocs, const UnitProps &props, const QString &formatVersion)
{
    QString body;
    body.reserve(qsizetype(vocs.size()) * 64);
    int count = 0;
    for (size_t r = 0; r < vocs.size(); ++r) {
        const MainVoc &m = vocs[r];
        if (mainIsEmpty(m))
            continue;
        const QString row = QString::number(r + 1);
        appendRecord(body, row, QLatin1Char('M'), m);
        ++count;
        for (size_t k = 0; k < m.SubItems.size(); ++k) {
            const SubItem &s = m.SubItems[k];
            if (subIsEmpty(s))
                continue;
            appendRecord(body, row + QLatin1Char('.') + QString::number(k), QLatin1Char('S'), s);
            ++count;
        }
    }
    QByteArray file = Text_QuotedLine(QStringLiteral("v") + formatVersion);
    file += Text_QuotedLine(QStringLiteral("i0;") + props.Created + QLatin1Char(';') + QString::number(count)
                            + QLatin1Char(';') + props.LastTest);
    file += Text_QuotedLine(QStringLiteral("i1;") + recordText(props.Description));
    file += Text_QuotedLine(QStringLiteral("i2;") + introText(props.Intro));
    return file + Text_ToCp1252(body);
}

bool Files_SaveUnit(const QString &FileName, bool OverWriteQuestion, int OverWriteTendDataMode)
{
    const QString module = QStringLiteral("Module1_Files_SaveUnit(") + FileName + QLatin1Char(')');
    if (Editor_CountVocs() > kUnitMaxEntries) {
        MsgBox(QStringLiteral("Die Lektion enthält mehr als %1 Vokabeln und kann nicht gespeichert werden.\n"
                              "Bitte teilen Sie sie auf mehrere Lektionen auf.")
                   .arg(kUnitMaxEntries),
               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }

    bool resetProgress = false;
    const QFileInfo target(FileName);
    if (target.exists()) {
        if (OverWriteQuestion) {
            const MsgResult answer = MsgBox(QStringLiteral("Eine Datei \"%1\" ist bereits vorhanden.\n"
                                                           "Soll sie überschrieben werden?")
                                                .arg(Path_GetFileName(FileName)),
                                            MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Datei vorhanden"), MsgDefault::Negative);
            if (answer != MsgResult::Yes)
                return false;
        }
        File_DeactivateReadOnly(FileName);
        if (OverWriteTendDataMode == 0) {
            resetProgress = true;
        } else if (OverWriteTendDataMode == 2) {
            const MsgResult answer
                = MsgBox(QStringLiteral("Sollen die benutzerspezifischen Tendenzwerte\n"
                                        "dieser Datei ebenfalls gelöscht werden?\n"
                                        "\n"
                                        "Wählen Sie \"Ja\", wenn sich der Inhalt der Datei stark geändert hat\n"
                                        "Wählen Sie \"Nein\", wenn die Datei nur geringe Änderungen erfahren hat"),
                         MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Überschreiben bestätigen"), MsgDefault::Negative);
            resetProgress = answer == MsgResult::Yes;
        }
    }

    UnitProps props = AppState.editor.props;
    if (resetProgress) {
        props.Created = Unit_Today();
        props.LastTest = kNeverTested;
    }

    // The schedule's lines follow the entries edited in place.
    const std::vector<quint64> keysBefore = resetProgress ? std::vector<quint64>() : Sched_KeysBeforeSave(FileName);

    // The old file is replaced only by a complete new one, and only then does the unit's
    // progress go: a failed write leaves file, log and editor as they were.
    FileFailure failure;
    bool written = false;
    if (File_IsReadOnly(FileName)) {
        failure = File_Failure(FileName, QString(), true);
    } else {
        const TextFileResult w
            = TextFile_WriteAll(FileName, Unit_Serialize(UnitVocs, props, AppInfo.unitFormatVersion));
        written = w.ok;
        if (!written)
            failure = File_Failure(FileName, w.error, true);
    }
    if (!written) {
        Error_Report(QStringLiteral("Fehler beim Speichern der Lektion."), module, failure.details(), 0);
        return false;
    }

    if (resetProgress) {
        AppState.editor.props.Created = props.Created;
        AppState.editor.props.LastTest = props.LastTest;
        Sched_Delete(Files_GetRelativeDir(FileName));
        Tends_Delete(Files_GetRelativeDir(FileName));
    } else {
        Sched_FollowEdit(FileName, keysBefore, UnitVocs);
    }
    AppState.editor.unitPath = Files_GetRelativeDir(FileName);
    AppState.editor.changed = false;
    return true;
}

// ---- Header readers and the last-test date --------------------------------------------

QString FileWDU_GetFormatVersion(const QString &path)
{
    QStringList lines;
    const TextFileResult read = TextFile_ReadHeadLines(path, 1, kHeadLineBytes, &lines);
    FileFailure failure;
    if (!read.ok)
        failure = File_ReadFailure(path, read);
    else if (lines.isEmpty())
        failure = File_DamagedContent(QStringLiteral("Einlesen hinter Dateiende"));
    else if (lines.first().size() >= 2 && lines.first().at(1) == QLatin1Char('v'))
        return lines.first().mid(2, 4);
    else
        return QStringLiteral("0.00");
    Error_Report(QStringLiteral("Ermitteln der Formatversion fehlgeschlagen."),
                 propModule("FileWDU_GetFormatVersion", path),
                 QStringLiteral("Die Datei \"%1\" besitzt ein ungültiges Format oder ist defekt.\r\n").arg(path)
                     + failure.details() + QLatin1Char('.'),
                 0);
    return QString();
}

QString FileWDU_GetPropDescription(const QString &path)
{
    return headerProperty(path, 3, "FileWDU_GetPropDescription");
}

QString FileWDU_GetPropIntro(const QString &path)
{
    return headerProperty(path, 4, "FileWDU_GetPropIntro");
}

bool Unit_ReplaceLastTest(const QByteArray &file, const QString &date, QByteArray *out, QString *error)
{
    const QByteArray newDate = Text_ToCp1252(date);
    if (newDate.size() != 10) {
        *error = QStringLiteral("Ungültiges Datum \"%1\"").arg(date);
        return false;
    }
    const qsizetype firstEnd = file.indexOf('\n');
    if (firstEnd < 0) {
        *error = QStringLiteral("Einlesen hinter Dateiende");
        return false;
    }
    const qsizetype start = firstEnd + 1;
    qsizetype end = file.indexOf('\n', start);
    if (end < 0)
        end = file.size();
    if (end > start && file.at(end - 1) == '\r')
        --end;
    // Line 2 must be the quoted "i0" line. The date goes where the reader takes LastTest
    // from: the last ten characters of a line of the written length (whatever stands
    // before them, so that a line the program saved back as it read it stays readable);
    // in a shorter line the fourth field, which then takes the rest of the line. Every
    // other line stays byte for byte.
    const QByteArrayView line(file.constData() + start, end - start);
    if (!line.startsWith("\"i0;") || !line.endsWith("\"") || line.size() < 5) {
        *error = QStringLiteral("Zeile 2 ist keine gültige Kopfzeile");
        return false;
    }
    // The line's content in characters: Windows-1252 has one byte per character.
    const qsizetype contentSize = line.size() - 2;
    qsizetype field = line.size() - 1 - 10;
    if (contentSize < kI0Shortest) {
        const qsizetype second = line.indexOf(';', 4);
        field = second < 0 ? -1 : line.indexOf(';', second + 1);
        if (field < 0) {
            *error = QStringLiteral("Zeile 2 ist keine gültige Kopfzeile");
            return false;
        }
        ++field;
    }
    *out = file;
    out->replace(start + field, line.size() - 1 - field, newDate);
    return true;
}

namespace {
// The whole file's bytes; false when the memory for them ran out.
bool readAllOrFail(QFile &f, QByteArray *bytes)
{
    try {
        *bytes = f.readAll();
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}
} // namespace

void FileWDU_ChangePropLastTest(const QString &path, const QString &date)
{
    const QString module
        = QStringLiteral("Module1_FileWDU_ChangePropLastTest(") + path + QStringLiteral(", ") + date + QLatin1Char(')');
    File_DeactivateReadOnly(path);
    FileFailure failure;
    QFile f(path);
    QByteArray bytes;
    if (!f.open(QIODevice::ReadOnly)) {
        failure = File_Failure(path, f.errorString(), false);
    } else if (f.size() > kUnitMaxFileBytes) {
        // No unit is this large; the file is left as it is rather than read whole.
        failure = File_DamagedContent(QStringLiteral("Die Datei ist größer als %1 Bytes").arg(kUnitMaxFileBytes));
    } else if (!readAllOrFail(f, &bytes)) {
        failure = File_ReadFailure(path, TextFile_OutOfMemory());
    } else {
        f.close();
        QByteArray changed;
        QString error;
        if (!Unit_ReplaceLastTest(bytes, date, &changed, &error)) {
            failure = File_DamagedContent(error);
        } else if (File_IsReadOnly(path)) {
            failure = File_Failure(path, QString(), true);
        } else {
            const TextFileResult w = TextFile_WriteAll(path, changed);
            if (w.ok)
                return;
            failure = File_Failure(path, w.error, true);
        }
    }
    Error_Report(QStringLiteral("Fehler beim Aktualisieren der Datei."), module, failure.details(), 0);
}

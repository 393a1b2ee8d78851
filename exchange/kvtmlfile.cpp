// KVTML 2 files: a reader on expat that keeps what a unit can hold, and a writer.
//
// The reader is driven by expat's callbacks: it follows the element it stands in by its
// depth (the root is 1, its blocks 2, their children 3 ...), takes the text of the
// elements whose text it keeps, and skips every other element whole. expat checks that
// the file is well-formed, decodes UTF-8, UTF-16, ISO-8859-1 and US-ASCII itself, and
// hands any other encoding named in the XML declaration back, which Qt's decoders then
// turn into UTF-8 for a second pass. Entities: the five of XML and character references
// as always; internal entities of the document's own DTD are expanded (within a bound
// on how far they may blow a file up); external entities and DTDs are never read.

#include "exchange/kvtmlfile.h"

#include "lessonfiles/unitfile.h"

#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamWriter>
#include <cstring>
#include <deque>
#include <memory>
// The declarations of expat's guard against entity expansion stand behind the switch its
// library is built with (Debian builds it so).
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include <expat.h>

const char *const kKvtmlSecondaryType = "Nebenvokabelsatz";

namespace {

struct Translation {
    QString text;
    QString pronunciation;
    QString comment;
};

// One entry as read. While the identifiers are known (they stand before the entries in
// every file seen), only the translations of the first two are kept, in `known`; an
// entry read before them keeps every translation with its identifier id.
struct Entry {
    QString id;
    Translation known[2]; // foreign and native
    std::vector<std::pair<QString, Translation>> byId;
};

// expat joins a namespace and a name with this character; it cannot occur in a name or
// a namespace of a well-formed file. Names are compared without their namespace.
constexpr XML_Char kNamespaceSeparator = '\x01';

// Entity references that expand a file to more than this many times its size are
// refused once the expanded text passes the threshold: a small file may define a few
// words, none can grow to gigabytes ("billion laughs").
constexpr float kMaxEntityAmplification = 4.0f;
constexpr unsigned long long kEntityAmplificationThreshold = 1024 * 1024;

// Containers (lessons, word types) nested deeper than any real file nests them are
// skipped whole.
constexpr int kMaxContainerDepth = 64;

// expat takes a file in pieces of at most this size: it copies what it is given into a
// buffer of its own, which thus stays small. (A piece much smaller would make expat scan
// a token longer than the piece, a huge comment say, once for every piece it spans.)
constexpr qsizetype kPieceBytes = 4 * 1024 * 1024;
// When only the information block is wanted, a device is read in blocks from this size,
// doubled up to a piece: most files end the read after the first one.
constexpr qint64 kFirstDeviceBlockBytes = 64 * 1024;

const char *localName(const XML_Char *name)
{
    const char *sep = std::strrchr(name, kNamespaceSeparator);
    return sep ? sep + 1 : name;
}

bool is(const char *name, const char *wanted)
{
    return std::strcmp(name, wanted) == 0;
}

// The value of an attribute without namespace, or null.
const char *attribute(const XML_Char **atts, const char *name)
{
    for (; *atts; atts += 2) {
        if (std::strcmp(atts[0], name) == 0)
            return atts[1];
    }
    return nullptr;
}

QString trimmedAttribute(const XML_Char **atts, const char *name)
{
    const char *value = attribute(atts, name);
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

QString damaged(qint64 line, const QString &what)
{
    return QStringLiteral("Die Datei ist beschädigt oder keine gültige KVTML-Datei.\n(Zeile %1: %2)")
        .arg(line)
        .arg(what);
}

// An attribute value that QString::trimmed() would leave as it is, seen from its bytes:
// empty, or beginning and ending with an ASCII character that is no blank.
bool isTrimmedAscii(const char *value)
{
    const auto plain = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && u != ' ' && (u < '\t' || u > '\r');
    };
    const size_t n = std::strlen(value);
    return n == 0 || (plain(value[0]) && plain(value[n - 1]));
}

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// One pass of expat over a file. In `Information` mode only the information block is
// read, and the parse stops at its end; in `Unit` mode everything a unit takes.
class KvtmlParser {
public:
    enum class Mode { Unit, Information };
    // How a parse ended when it did not run to the end of a well-formed file.
    enum class Stop {
        None,
        NotKvtml, // the root element refused: `rootError`
        TooManyEntries,
        InformationRead, // Information mode: the block is read, the rest is of no interest
        XmlError,
    };

    // `encoding` set: the bytes are in it whatever the file declares.
    KvtmlParser(Mode mode, const char *encoding)
        : m_mode(mode)
        , m_parser(XML_ParserCreateNS(encoding, kNamespaceSeparator))
    {
        if (!m_parser)
            throw std::bad_alloc();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &KvtmlParser::onStart, &KvtmlParser::onEnd);
        XML_SetCharacterDataHandler(m_parser, &KvtmlParser::onText);
        XML_SetUnknownEncodingHandler(m_parser, &KvtmlParser::onUnknownEncoding, this);
        XML_SetXmlDeclHandler(m_parser, &KvtmlParser::onXmlDeclaration);
        XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, kMaxEntityAmplification);
        XML_SetBillionLaughsAttackProtectionActivationThreshold(m_parser, kEntityAmplificationThreshold);
    }
    ~KvtmlParser() { close(); }
    KvtmlParser(const KvtmlParser &) = delete;
    KvtmlParser &operator=(const KvtmlParser &) = delete;

    // Parses the next bytes (`last`: the file ends with them). False once the parse is
    // over: stopped or failed; `stop()` says why.
    bool feed(const char *data, qsizetype size, bool last)
    {
        do {
            const qsizetype piece = std::min(size, kPieceBytes);
            size -= piece;
            if (XML_Parse(m_parser, data, int(piece), last && size == 0) != XML_STATUS_OK) {
                if (m_stop == Stop::None) {
                    m_stop = Stop::XmlError;
                    m_errorLine = qint64(XML_GetCurrentLineNumber(m_parser));
                    m_error = XML_GetErrorCode(m_parser);
                }
                return false;
            }
            data += piece;
        } while (size > 0);
        return true;
    }

    // Lets expat go (its buffer with it) once the parse is over; what was read stays.
    void close()
    {
        if (m_parser)
            XML_ParserFree(m_parser);
        m_parser = nullptr;
        std::string().swap(m_text);
    }

    Stop stop() const { return m_stop; }
    // The encoding the file declares when neither expat nor this parse could decode it.
    const QByteArray &unknownEncoding() const { return m_unknownEncoding; }
    bool unknownEncodingStopped() const
    {
        return m_stop == Stop::XmlError && m_error == XML_ERROR_UNKNOWN_ENCODING && !m_unknownEncoding.isEmpty();
    }

    // The message for a failed parse (Stop::NotKvtml or Stop::XmlError).
    QString errorText() const
    {
        if (m_stop == Stop::NotKvtml)
            return m_rootError;
        // A file that ends before any element began is empty or of another kind.
        if (!m_rootSeen
            && (m_error == XML_ERROR_NO_ELEMENTS || m_error == XML_ERROR_UNCLOSED_TOKEN
                || m_error == XML_ERROR_PARTIAL_CHAR))
            return QStringLiteral("Die Datei ist leer oder keine KVTML-Datei.");
        return damaged(m_errorLine,
                       m_error == XML_ERROR_NONE ? m_errorWhat : QString::fromUtf8(XML_ErrorString(m_error)));
    }

    // What was read.
    QString title;
    QString comment;
    QStringList ids;
    std::deque<Entry> entries; // (a deque: growing it moves no entry)
    QHash<QString, qsizetype> index; // where the first entry of each id stands, plus 1
    // The entries as the lessons list them, nested lessons depth first, and those in the
    // word type containers that mark secondary entries, each as a place (placeOf()).
    std::vector<qsizetype> inLessons;
    std::vector<qsizetype> secondary;
    QStringList laterIds; // ids listed before an entry of theirs was read

    // Where the entry of a listed id stands, or -1 when there is none.
    qsizetype positionOf(qsizetype place) const { return place >= 0 ? place : index.value(laterIds[-1 - place]) - 1; }

private:
    enum class Block { Other, Information, Identifiers, Entries, Lessons, WordTypes };
    struct Container {
        bool inMarked; // inside a container of the secondary entries' name
        bool marked; // so is this one, by its own name or a container around it
    };

    static void XMLCALL onStart(void *self, const XML_Char *name, const XML_Char **atts)
    {
        static_cast<KvtmlParser *>(self)->start(localName(name), atts);
    }
    static void XMLCALL onEnd(void *self, const XML_Char *) { static_cast<KvtmlParser *>(self)->end(); }
    static void XMLCALL onText(void *self, const XML_Char *text, int size)
    {
        auto *p = static_cast<KvtmlParser *>(self);
        if (p->m_captureAt != 0 && p->m_stop == Stop::None)
            p->m_text.append(text, size_t(size));
    }
    // Refuses the encoding (the parse fails), remembering its name for the second pass.
    static int XMLCALL onUnknownEncoding(void *self, const XML_Char *name, XML_Encoding *)
    {
        static_cast<KvtmlParser *>(self)->m_unknownEncoding = QByteArray(name);
        return XML_STATUS_ERROR;
    }

    // expat takes any version number; XML 1.0 is the only one a KVTML file is written in.
    static void XMLCALL onXmlDeclaration(void *self, const XML_Char *version, const XML_Char *, int)
    {
        auto *p = static_cast<KvtmlParser *>(self);
        if (version && std::strcmp(version, "1.0") != 0 && p->m_stop == Stop::None) {
            p->m_errorLine = qint64(XML_GetCurrentLineNumber(p->m_parser));
            p->m_errorWhat = QStringLiteral("unsupported XML version");
            p->halt(Stop::XmlError);
        }
    }

    void halt(Stop why)
    {
        m_stop = why;
        XML_StopParser(m_parser, XML_FALSE);
    }
    void skip() { m_skipAt = m_depth; }
    void capture(QString *into)
    {
        m_captureAt = m_depth;
        m_captureInto = into;
        m_text.clear();
    }

    void start(const char *name, const XML_Char **atts)
    {
        if (m_stop != Stop::None)
            return; // (expat may call once more after being stopped)
        ++m_depth;
        if (m_skipAt != 0 || m_captureAt != 0)
            return; // inside an element skipped whole or whose text is taken whole
        if (m_depth == 1)
            startRoot(name, atts);
        else if (m_depth == 2)
            startBlock(name);
        else if (m_block == Block::Information)
            startInInformation(name);
        else if (m_block == Block::Identifiers)
            startInIdentifiers(name, atts);
        else if (m_block == Block::Entries)
            startInEntries(name, atts);
        else
            startInContainers(name, atts);
    }

    void end()
    {
        if (m_stop != Stop::None)
            return;
        const int depth = m_depth--;
        if (m_skipAt != 0) {
            if (depth == m_skipAt)
                m_skipAt = 0;
            return;
        }
        if (m_captureAt != 0) {
            if (depth == m_captureAt)
                endCapture();
            return;
        }
        if (depth == 2) {
            if (m_mode == Mode::Information && m_block == Block::Information)
                halt(Stop::InformationRead);
            m_block = Block::Other;
        } else if (depth > 2 && m_block == Block::Entries) {
            if (depth == 3)
                endEntry();
            else // 4
                endTranslation();
        } else if (depth > 2 && (m_block == Block::Lessons || m_block == Block::WordTypes)) {
            m_containers.pop_back();
        }
    }

    void startRoot(const char *name, const XML_Char **atts)
    {
        m_rootSeen = true;
        if (!is(name, "kvtml")) {
            m_rootError = QStringLiteral("Die Datei ist keine KVTML-Datei.");
            halt(Stop::NotKvtml);
            return;
        }
        const char *version = attribute(atts, "version");
        if (!version || version[0] != '2') {
            m_rootError = QStringLiteral("Die Datei ist eine KVTML-Datei einer älteren Version (%1). Eingelesen "
                                         "werden KVTML-Dateien der Version 2.")
                              .arg(version && *version ? QString::fromUtf8(version) : QStringLiteral("1"));
            halt(Stop::NotKvtml);
        }
    }

    void startBlock(const char *name)
    {
        m_block = Block::Other;
        if (is(name, "information"))
            m_block = Block::Information;
        else if (m_mode == Mode::Information)
            ; // only the information block is read
        else if (is(name, "identifiers"))
            m_block = Block::Identifiers;
        else if (is(name, "entries"))
            m_block = Block::Entries;
        else if (is(name, "lessons"))
            m_block = Block::Lessons;
        else if (is(name, "wordtypes"))
            m_block = Block::WordTypes;
        if (m_block == Block::Other) {
            skip();
        } else if (m_block == Block::Entries) {
            // Whether the languages are known is settled for each block of entries.
            m_idsKnown = ids.size() >= 2;
            if (m_idsKnown) {
                m_foreignId = ids[0].toUtf8();
                m_nativeId = ids[1].toUtf8();
            }
            m_withText = 0;
        }
    }

    void startInInformation(const char *name)
    {
        if (is(name, "title"))
            capture(&title);
        else if (is(name, "comment"))
            capture(&comment);
        else
            skip();
    }

    void startInIdentifiers(const char *name, const XML_Char **atts)
    {
        if (is(name, "identifier"))
            ids << trimmedAttribute(atts, "id");
        skip();
    }

    void startInEntries(const char *name, const XML_Char **atts)
    {
        if (m_depth == 3) {
            if (!is(name, "entry")) {
                skip();
                return;
            }
            m_entry = Entry();
            m_entry.id = trimmedAttribute(atts, "id");
        } else if (m_depth == 4) {
            if (!is(name, "translation")) {
                skip();
                return;
            }
            const char *id = attribute(atts, "id");
            if (m_idsKnown && (!id || isTrimmedAscii(id))) {
                // The usual case, compared as bytes: the id needs no trimming.
                id = id ? id : "";
                m_isForeign = std::strcmp(id, m_foreignId.constData()) == 0;
                m_isNative = std::strcmp(id, m_nativeId.constData()) == 0;
            } else {
                m_translationId = id ? QString::fromUtf8(id).trimmed() : QString();
                m_isForeign = m_idsKnown && m_translationId == ids[0];
                m_isNative = m_idsKnown && m_translationId == ids[1];
            }
            if (m_idsKnown) {
                if (!m_isForeign && !m_isNative) {
                    skip();
                    return;
                }
            }
            m_translation = Translation();
        } else { // 5
            if (is(name, "text"))
                capture(&m_translation.text);
            else if (is(name, "pronunciation"))
                capture(&m_translation.pronunciation);
            else if (is(name, "comment"))
                capture(&m_translation.comment);
            else
                skip();
        }
    }

    void endTranslation()
    {
        if (!m_idsKnown) {
            m_entry.byId.emplace_back(std::move(m_translationId), std::move(m_translation));
            return;
        }
        if (m_isNative)
            m_entry.known[1] = m_translation;
        if (m_isForeign)
            m_entry.known[0] = std::move(m_translation);
    }

    // Each entry id once (the first entry of an id counts). Stops as soon as the file
    // holds more entries with a foreign or native text than a unit can take, or, while
    // the languages are not known yet, far more entries than any vocabulary list.
    void endEntry()
    {
        qsizetype &slot = index[m_entry.id]; // 0 for a new id
        if (slot != 0)
            return;
        if (m_idsKnown && !(isBlank(m_entry.known[0].text) && isBlank(m_entry.known[1].text))
            && ++m_withText > kUnitMaxEntries) {
            halt(Stop::TooManyEntries);
            return;
        }
        slot = qsizetype(entries.size()) + 1;
        entries.push_back(std::move(m_entry));
        // Entries without texts are skipped later; this many are no vocabulary list.
        if (entries.size() > size_t(4 * kUnitMaxEntries))
            halt(Stop::TooManyEntries);
    }

    // Containers of lessons or word types: the entry ids they list, nested containers
    // depth first in document order; under the word types, the entries of containers
    // named for secondary entries and of those below them are marked.
    void startInContainers(const char *name, const XML_Char **atts)
    {
        if (m_depth == 3) {
            if (is(name, "container"))
                m_containers.push_back({ false, false });
            else
                skip();
            return;
        }
        Container &around = m_containers.back();
        if (is(name, "name")) {
            if (m_block == Block::WordTypes)
                capture(&m_containerName);
            else
                skip(); // a lesson's name is of no use
        } else if (is(name, "entry")) {
            const QString id = trimmedAttribute(atts, "id");
            if (m_block == Block::Lessons)
                inLessons.push_back(placeOf(id));
            else if (around.marked)
                secondary.push_back(placeOf(id));
            skip();
        } else if (is(name, "container") && m_containers.size() < size_t(kMaxContainerDepth)) {
            m_containers.push_back({ around.marked, around.marked });
        } else {
            skip();
        }
    }

    // A listed id as where its entry stands when one was read (the first entry of an id
    // stands for it, so that is final), else as -1 - its place in `laterIds`.
    qsizetype placeOf(const QString &id)
    {
        const qsizetype at = index.value(id);
        if (at != 0)
            return at - 1;
        laterIds << id;
        return -laterIds.size();
    }

    void endCapture()
    {
        m_captureAt = 0;
        *m_captureInto = QString::fromUtf8(m_text.data(), qsizetype(m_text.size()));
        if (m_text.capacity() > 1024 * 1024)
            std::string().swap(m_text); // a long text read; the next ones are short
        if (m_captureInto == &m_containerName) {
            Container &c = m_containers.back();
            c.marked = c.inMarked || m_containerName.trimmed() == QLatin1String(kKvtmlSecondaryType);
        }
    }

    const Mode m_mode;
    XML_Parser m_parser;
    Stop m_stop = Stop::None;
    XML_Error m_error = XML_ERROR_NONE;
    qint64 m_errorLine = 0;
    QString m_errorWhat; // an error found here rather than by expat (m_error then XML_ERROR_NONE)
    QString m_rootError;
    bool m_rootSeen = false;
    QByteArray m_unknownEncoding;

    int m_depth = 0; // of the element the parse stands in; the root is 1
    int m_skipAt = 0; // not 0: inside the element at this depth, skipped whole
    int m_captureAt = 0; // not 0: taking the text of the element at this depth ...
    QString *m_captureInto = nullptr; // ... for here,
    std::string m_text; // what of it is read so far
    Block m_block = Block::Other;

    bool m_idsKnown = false;
    qsizetype m_withText = 0; // entries of this block with a foreign or native text
    Entry m_entry;
    QString m_translationId;
    QByteArray m_foreignId; // ids[0] and ids[1] as bytes
    QByteArray m_nativeId;
    bool m_isForeign = false;
    bool m_isNative = false;
    Translation m_translation;

    std::vector<Container> m_containers;
    QString m_containerName;
};

// A file in an encoding only Qt's decoders know, as UTF-8; false with the message when
// Qt does not know it either or the bytes are no text in it.
bool decodeToUtf8(const QByteArray &bytes, const QByteArray &encoding, QByteArray *utf8, QString *error)
{
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) {
        *error = damaged(1, QStringLiteral("Encoding %1 is unsupported").arg(QString::fromLatin1(encoding)));
        return false;
    }
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        const qsizetype at = text.indexOf(QChar::ReplacementCharacter);
        *error = damaged(at < 0 ? 1 : QStringView(text).left(at).count(QLatin1Char('\n')) + 1,
                         QStringLiteral("Encountered incorrectly encoded content."));
        return false;
    }
    *utf8 = text.toUtf8();
    return true;
}

// Parses a whole file; a second pass in UTF-8 for an encoding expat does not know.
// Null with the message in `error` when the file's encoding cannot be read.
std::unique_ptr<KvtmlParser> parseBytes(KvtmlParser::Mode mode, const QByteArray &bytes, QString *error)
{
    auto parser = std::make_unique<KvtmlParser>(mode, nullptr);
    parser->feed(bytes.constData(), bytes.size(), true);
    parser->close();
    if (!parser->unknownEncodingStopped())
        return parser;
    QByteArray utf8;
    if (!decodeToUtf8(bytes, parser->unknownEncoding(), &utf8, error))
        return nullptr;
    parser = std::make_unique<KvtmlParser>(mode, "UTF-8");
    parser->feed(utf8.constData(), utf8.size(), true);
    parser->close();
    return parser;
}

QString firstFilled(const QString &a, const QString &b)
{
    return a.trimmed().isEmpty() ? b : a;
}

// The translation of identifier `id` of an entry read before the identifiers; the last
// one of that id counts.
Translation translationOf(const Entry &e, const QString &id)
{
    for (auto it = e.byId.rbegin(); it != e.byId.rend(); ++it) {
        if (it->first == id)
            return it->second;
    }
    return Translation();
}

bool informationRead(const KvtmlParser &parser, QString *title, QString *comment)
{
    const KvtmlParser::Stop stop = parser.stop();
    if (stop != KvtmlParser::Stop::None && stop != KvtmlParser::Stop::InformationRead)
        return false;
    *title = parser.title;
    *comment = parser.comment;
    return true;
}

} // namespace

ExchangeRead Kvtml_ReadUnit(const QByteArray &bytes)
{
    if (bytes.size() > kExchangeMaxFileBytes)
        return Exchange_Failed(QStringLiteral("Die Datei ist zu groß für eine Lektion (mehr als %1 MB).")
                                   .arg(kExchangeMaxFileBytes / (1024 * 1024)));
    QString encodingError;
    std::unique_ptr<KvtmlParser> parser = parseBytes(KvtmlParser::Mode::Unit, bytes, &encodingError);
    if (!parser)
        return Exchange_Failed(encodingError);
    switch (parser->stop()) {
    case KvtmlParser::Stop::None:
    case KvtmlParser::Stop::InformationRead:
        break;
    case KvtmlParser::Stop::TooManyEntries:
        return Exchange_Failed(Exchange_TooManyEntriesText());
    case KvtmlParser::Stop::NotKvtml:
    case KvtmlParser::Stop::XmlError:
        return Exchange_Failed(parser->errorText());
    }
    const QStringList &ids = parser->ids;
    if (ids.size() < 2)
        return Exchange_Failed(QStringLiteral("Die KVTML-Datei enthält weniger als zwei Sprachen; eine Lektion "
                                              "braucht eine Fremdsprache und eine Muttersprache."));

    ExchangeRead r;
    r.unit.description = parser->title;
    r.unit.intro = parser->comment;
    std::deque<Entry> &entries = parser->entries;

    // The lessons' order first, each entry once; then the entries no lesson lists.
    std::vector<qsizetype> sequence;
    sequence.reserve(entries.size());
    std::vector<bool> taken(entries.size(), false);
    for (const qsizetype place : parser->inLessons) {
        const qsizetype at = parser->positionOf(place);
        if (at >= 0 && !taken[size_t(at)]) {
            taken[size_t(at)] = true;
            sequence.push_back(at);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!taken[i])
            sequence.push_back(qsizetype(i));
    }
    std::vector<bool> isSecondary(entries.size(), false);
    for (const qsizetype place : parser->secondary) {
        const qsizetype at = parser->positionOf(place);
        if (at >= 0)
            isSecondary[size_t(at)] = true;
    }
    parser->index.clear();
    std::vector<qsizetype>().swap(parser->inLessons);
    std::vector<qsizetype>().swap(parser->secondary);
    parser->laterIds.clear();
    r.unit.entries.reserve(std::min(entries.size(), size_t(kUnitMaxEntries)));
    for (const qsizetype i : sequence) {
        Entry &e = entries[size_t(i)];
        Translation foreign;
        Translation native;
        if (e.byId.empty()) {
            foreign = std::move(e.known[0]);
            native = std::move(e.known[1]);
        } else {
            foreign = translationOf(e, ids[0]);
            native = translationOf(e, ids[1]);
        }
        ExchangeEntry x;
        x.secondary = isSecondary[size_t(i)];
        x.Foreign = std::move(foreign.text);
        x.Native = std::move(native.text);
        x.Pronun = firstFilled(foreign.pronunciation, native.pronunciation);
        x.Remark = firstFilled(foreign.comment, native.comment);
        e = Entry(); // its texts have moved on; the rest goes now
        if (!Exchange_AddEntry(r.unit, std::move(x)))
            return Exchange_Failed(Exchange_TooManyEntriesText());
    }
    r.ok = true;
    return r;
}

bool Kvtml_ReadInformation(const QByteArray &bytes, QString *title, QString *comment)
{
    title->clear();
    comment->clear();
    QString encodingError;
    const std::unique_ptr<KvtmlParser> parser = parseBytes(KvtmlParser::Mode::Information, bytes, &encodingError);
    return parser && informationRead(*parser, title, comment);
}

bool Kvtml_ReadInformation(QIODevice *device, QString *title, QString *comment)
{
    title->clear();
    comment->clear();
    // Block by block, until the information block is read: it stands at the start.
    KvtmlParser parser(KvtmlParser::Mode::Information, nullptr);
    QByteArray start; // the first bytes fed, which hold the XML declaration
    qint64 fed = 0;
    QByteArray block(kFirstDeviceBlockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 n = std::max<qint64>(device->read(block.data(), block.size()), 0);
        if (fed == 0)
            start = block.left(n);
        fed += n;
        if (!parser.feed(block.constData(), n, n == 0))
            break;
        if (n == 0)
            return informationRead(parser, title, comment);
        if (block.size() < kPieceBytes)
            block.resize(block.size() * 2);
    }
    if (!parser.unknownEncodingStopped() || start.size() != fed)
        return informationRead(parser, title, comment);
    // The declaration named an encoding only Qt knows: the whole file, decoded.
    return Kvtml_ReadInformation(start + device->readAll(), title, comment);
}

QByteArray Kvtml_WriteUnit(const std::vector<MainVoc> &vocs, const UnitProps &props, const QDate &date)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));

    QString notes = props.Intro;
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Wendrel"));
    xml.writeTextElement(QStringLiteral("title"), props.Description);
    if (!notes.isEmpty())
        xml.writeTextElement(QStringLiteral("comment"), notes);
    xml.writeTextElement(QStringLiteral("date"), date.toString(Qt::ISODate));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("identifiers"));
    const char *const languages[2] = { "Fremdsprache", "Muttersprache" };
    for (int i = 0; i < 2; ++i) {
        xml.writeStartElement(QStringLiteral("identifier"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeTextElement(QStringLiteral("name"), QString::fromLatin1(languages[i]));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    const std::vector<ExchangeEntry> entries = Exchange_FromUnitVocs(vocs);
    xml.writeStartElement(QStringLiteral("entries"));
    for (size_t i = 0; i < entries.size(); ++i) {
        const ExchangeEntry &e = entries[i];
        xml.writeStartElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeStartElement(QStringLiteral("translation"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("text"), e.Foreign);
        if (!e.Pronun.isEmpty())
            xml.writeTextElement(QStringLiteral("pronunciation"), e.Pronun);
        if (!e.Remark.isEmpty())
            xml.writeTextElement(QStringLiteral("comment"), e.Remark);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("translation"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("text"), e.Native);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("lessons"));
    xml.writeStartElement(QStringLiteral("container"));
    xml.writeTextElement(QStringLiteral("name"),
                         props.Description.isEmpty() ? QStringLiteral("Lektion") : props.Description);
    xml.writeTextElement(QStringLiteral("inpractice"), QStringLiteral("true"));
    for (size_t i = 0; i < entries.size(); ++i) {
        xml.writeEmptyElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
    }
    xml.writeEndElement();
    xml.writeEndElement();

    bool anySecondary = false;
    for (const ExchangeEntry &e : entries)
        anySecondary = anySecondary || e.secondary;
    if (anySecondary) {
        xml.writeStartElement(QStringLiteral("wordtypes"));
        xml.writeStartElement(QStringLiteral("container"));
        xml.writeTextElement(QStringLiteral("name"), QString::fromLatin1(kKvtmlSecondaryType));
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].secondary)
                continue;
            xml.writeStartElement(QStringLiteral("entry"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(i));
            for (const char *t : { "0", "1" }) {
                xml.writeEmptyElement(QStringLiteral("translation"));
                xml.writeAttribute(QStringLiteral("id"), QString::fromLatin1(t));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }

    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

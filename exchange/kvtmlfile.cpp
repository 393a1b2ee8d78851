// KVTML 2 files: a stream reader that keeps what a unit can hold and a writer.

#include "exchange/kvtmlfile.h"

#include "lessonfiles/unitfile.h"

#include <QBuffer>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <deque>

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

// Lets the reader take the bytes through a device, block by block: given the bytes
// themselves, QXmlStreamReader decodes all of them at its first step, so that reading
// only the information block at the start cost as much as reading every entry, and the
// whole text was held a second time.
void readFrom(QXmlStreamReader &xml, QBuffer &device, const QByteArray &bytes)
{
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    xml.setDevice(&device);
}

QString damaged(const QXmlStreamReader &xml)
{
    return QStringLiteral("Die Datei ist beschädigt oder keine gültige KVTML-Datei.\n(Zeile %1: %2)")
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// The text of the element the reader stands on, with the text of all elements inside
// it, the reader left on its end element. A loop with a depth count rather than
// QXmlStreamReader::readElementText(IncludeChildElements), which calls itself once per
// level and so overflows the stack on a file that nests elements a hundred thousand deep.
QString readNestedText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (depth > 0) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (text.isEmpty())
                text = xml.text().toString(); // the usual single piece, without a copy to grow
            else
                text += xml.text();
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return text; // the error stays with the reader
        default:
            break;
        }
    }
    return text;
}

// Positions the reader on the root element; an error text when it is no KVTML 2 file.
QString readRoot(QXmlStreamReader &xml)
{
    if (!xml.readNextStartElement()) {
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return damaged(xml);
        return QStringLiteral("Die Datei ist leer oder keine KVTML-Datei.");
    }
    if (xml.name() != QLatin1String("kvtml"))
        return QStringLiteral("Die Datei ist keine KVTML-Datei.");
    const QStringView version = xml.attributes().value(QLatin1String("version"));
    if (!version.startsWith(QLatin1Char('2')))
        return QStringLiteral("Die Datei ist eine KVTML-Datei einer älteren Version (%1). Eingelesen werden "
                              "KVTML-Dateien der Version 2.")
            .arg(version.isEmpty() ? QStringLiteral("1") : version.toString());
    return QString();
}

void readInformation(QXmlStreamReader &xml, QString *title, QString *comment)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title"))
            *title = readNestedText(xml);
        else if (xml.name() == QLatin1String("comment"))
            *comment = readNestedText(xml);
        else
            xml.skipCurrentElement();
    }
}

void readIdentifiers(QXmlStreamReader &xml, QStringList &ids)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("identifier"))
            ids << xml.attributes().value(QLatin1String("id")).toString().trimmed();
        xml.skipCurrentElement();
    }
}

Translation readTranslation(QXmlStreamReader &xml)
{
    Translation t;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("text"))
            t.text = readNestedText(xml);
        else if (name == QLatin1String("pronunciation"))
            t.pronunciation = readNestedText(xml);
        else if (name == QLatin1String("comment"))
            t.comment = readNestedText(xml);
        else
            xml.skipCurrentElement();
    }
    return t;
}

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The entries in the file's order, each id once (the first entry of an id counts), and
// where each id stands. Stops (false) as soon as the file holds more entries with a
// foreign or native text than a unit can take, or, while the languages are not known
// yet, far more entries than any vocabulary list.
bool readEntries(QXmlStreamReader &xml, const QStringList &ids, std::deque<Entry> &entries,
                 QHash<QString, qsizetype> &index)
{
    const bool idsKnown = ids.size() >= 2;
    qsizetype withText = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("entry")) {
            xml.skipCurrentElement();
            continue;
        }
        Entry e;
        e.id = xml.attributes().value(QLatin1String("id")).toString().trimmed();
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("translation")) {
                xml.skipCurrentElement();
                continue;
            }
            const QStringView tid = xml.attributes().value(QLatin1String("id")).trimmed();
            if (!idsKnown) {
                const QString id = tid.toString();
                e.byId.emplace_back(id, readTranslation(xml));
            } else if (const bool isForeign = tid == ids[0], isNative = tid == ids[1]; isForeign || isNative) {
                // (The attribute's text is gone once the translation is read.)
                Translation t = readTranslation(xml);
                if (isNative)
                    e.known[1] = t;
                if (isForeign)
                    e.known[0] = std::move(t);
            } else {
                xml.skipCurrentElement();
            }
        }
        if (index.contains(e.id))
            continue;
        if (idsKnown && !(isBlank(e.known[0].text) && isBlank(e.known[1].text)) && ++withText > kUnitMaxEntries)
            return false;
        index.insert(e.id, qsizetype(entries.size()));
        entries.push_back(std::move(e));
        // Entries without texts are skipped later; this many are no vocabulary list.
        if (entries.size() > size_t(4 * kUnitMaxEntries))
            return false;
    }
    return true;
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

// One container of a tree (lessons or word types), the reader on its start element:
// the entry ids it lists, nested containers flattened depth first in document order.
// `marked` collects the entries of containers named `markName` and of those below them.
// Containers nested deeper than any real file nests them are skipped whole, which keeps
// the recursion bounded.
void readContainer(QXmlStreamReader &xml, QStringList &listed, QSet<QString> *marked, const QString &markName,
                   bool inMarked, int depth)
{
    constexpr int kMaxDepth = 64;
    if (depth > kMaxDepth) {
        xml.skipCurrentElement();
        return;
    }
    bool isMarked = inMarked;
    while (xml.readNextStartElement()) {
        const QStringView child = xml.name();
        if (child == QLatin1String("name")) {
            isMarked = inMarked || xml.readElementText().trimmed() == markName;
        } else if (child == QLatin1String("entry")) {
            const QString id = xml.attributes().value(QLatin1String("id")).toString().trimmed();
            listed << id;
            if (isMarked && marked)
                marked->insert(id);
            xml.skipCurrentElement();
        } else if (child == QLatin1String("container")) {
            readContainer(xml, listed, marked, markName, isMarked, depth + 1);
        } else {
            xml.skipCurrentElement();
        }
    }
}

void readContainers(QXmlStreamReader &xml, QStringList &listed, QSet<QString> *marked, const QString &markName)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("container"))
            readContainer(xml, listed, marked, markName, false, 1);
        else
            xml.skipCurrentElement();
    }
}

QString firstFilled(const QString &a, const QString &b)
{
    return a.trimmed().isEmpty() ? b : a;
}

} // namespace

ExchangeRead Kvtml_ReadUnit(const QByteArray &bytes)
{
    if (bytes.size() > kExchangeMaxFileBytes)
        return Exchange_Failed(QStringLiteral("Die Datei ist zu groß für eine Lektion (mehr als %1 MB).")
                                   .arg(kExchangeMaxFileBytes / (1024 * 1024)));
    QBuffer device;
    QXmlStreamReader xml;
    readFrom(xml, device, bytes);
    const QString rootError = readRoot(xml);
    if (!rootError.isEmpty())
        return Exchange_Failed(rootError);

    ExchangeRead r;
    QStringList ids;
    std::deque<Entry> entries; // (a deque: growing it moves no entry)
    QHash<QString, qsizetype> index;
    QStringList inLessons;
    QSet<QString> secondary;
    const QString mark = QString::fromLatin1(kKvtmlSecondaryType);
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("information")) {
            readInformation(xml, &r.unit.description, &r.unit.intro);
        } else if (name == QLatin1String("identifiers")) {
            readIdentifiers(xml, ids);
        } else if (name == QLatin1String("entries")) {
            if (!readEntries(xml, ids, entries, index))
                return Exchange_Failed(Exchange_TooManyEntriesText());
        } else if (name == QLatin1String("lessons")) {
            readContainers(xml, inLessons, nullptr, QString());
        } else if (name == QLatin1String("wordtypes")) {
            QStringList typed;
            readContainers(xml, typed, &secondary, mark);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Whatever follows the root element must be well-formed too.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError())
        return Exchange_Failed(damaged(xml));
    if (ids.size() < 2)
        return Exchange_Failed(QStringLiteral("Die KVTML-Datei enthält weniger als zwei Sprachen; eine Lektion "
                                              "braucht eine Fremdsprache und eine Muttersprache."));

    // The lessons' order first, each entry once; then the entries no lesson lists.
    std::vector<qsizetype> sequence;
    sequence.reserve(entries.size());
    std::vector<bool> taken(entries.size(), false);
    for (const QString &id : std::as_const(inLessons)) {
        const auto at = index.constFind(id);
        if (at != index.constEnd() && !taken[size_t(*at)]) {
            taken[size_t(*at)] = true;
            sequence.push_back(*at);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!taken[i])
            sequence.push_back(qsizetype(i));
    }
    index.clear();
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
        x.secondary = !secondary.isEmpty() && secondary.contains(e.id);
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
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return Kvtml_ReadInformation(&device, title, comment);
}

bool Kvtml_ReadInformation(QIODevice *device, QString *title, QString *comment)
{
    title->clear();
    comment->clear();
    QXmlStreamReader xml(device);
    if (!readRoot(xml).isEmpty())
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("information")) {
            readInformation(xml, title, comment);
            return !xml.hasError();
        }
        xml.skipCurrentElement();
    }
    return !xml.hasError();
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

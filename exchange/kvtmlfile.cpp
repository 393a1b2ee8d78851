// KVTML 2 files: a stream reader that keeps what a unit can hold and a writer.

#include "exchange/kvtmlfile.h"

#include "lessonfiles/unitfile.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

const char *const kKvtmlSecondaryType = "Nebenvokabelsatz";

namespace {

struct Translation {
    QString text;
    QString pronunciation;
    QString comment;
};

struct Entry {
    QHash<QString, Translation> translations; // by identifier id
};

QString damaged(const QXmlStreamReader &xml)
{
    return QStringLiteral("Die Datei ist beschädigt oder keine gültige KVTML-Datei.\n(Zeile %1: %2)")
        .arg(xml.lineNumber())
        .arg(xml.errorString());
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
            *title = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("comment"))
            *comment = xml.readElementText(QXmlStreamReader::IncludeChildElements);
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
            t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == QLatin1String("pronunciation"))
            t.pronunciation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == QLatin1String("comment"))
            t.comment = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    return t;
}

// The entries, by id, and their order in the file. Stops (false) when the file holds
// far more entries than a unit can take.
bool readEntries(QXmlStreamReader &xml, QHash<QString, Entry> &entries, QStringList &order)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("entry")) {
            xml.skipCurrentElement();
            continue;
        }
        const QString id = xml.attributes().value(QLatin1String("id")).toString().trimmed();
        Entry e;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("translation")) {
                const QString tid = xml.attributes().value(QLatin1String("id")).toString().trimmed();
                e.translations.insert(tid, readTranslation(xml));
            } else {
                xml.skipCurrentElement();
            }
        }
        if (!entries.contains(id)) {
            order << id;
            entries.insert(id, std::move(e));
            // Entries without texts are skipped later; this many are no vocabulary list.
            if (order.size() > 4 * kUnitMaxEntries)
                return false;
        }
    }
    return true;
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
    QXmlStreamReader xml(bytes);
    const QString rootError = readRoot(xml);
    if (!rootError.isEmpty())
        return Exchange_Failed(rootError);

    ExchangeRead r;
    QStringList ids;
    QHash<QString, Entry> entries;
    QStringList order;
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
            if (!readEntries(xml, entries, order))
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
    QStringList sequence;
    QSet<QString> taken;
    for (const QStringList *list : { &inLessons, &order }) {
        for (const QString &id : *list) {
            if (entries.contains(id) && !taken.contains(id)) {
                taken.insert(id);
                sequence << id;
            }
        }
    }
    for (const QString &id : std::as_const(sequence)) {
        const Entry &e = entries[id];
        const Translation foreign = e.translations.value(ids[0]);
        const Translation native = e.translations.value(ids[1]);
        ExchangeEntry x;
        x.secondary = secondary.contains(id);
        x.Foreign = foreign.text;
        x.Native = native.text;
        x.Pronun = firstFilled(foreign.pronunciation, native.pronunciation);
        x.Remark = firstFilled(foreign.comment, native.comment);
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
    QXmlStreamReader xml(bytes);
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

// The neutral form of a read unit, and how it becomes the editor's records.

#include "exchange/exchange.h"

#include "base/specialchars.h"
#include "base/textlength.h"
#include "lessonfiles/unitfile.h"

#include <QSet>

namespace {

// The first `count` characters (code points) of a text.
QString firstChars(const QString &text, int count)
{
    // Each step moves i past one character by the units Text_CharUnits reports for it, and the
    // loop also stops when the text runs out, so a count larger than the text gives the whole text
    // back.
    qsizetype i = 0;
    for (int n = 0; n < count && i < text.size(); ++n)
        i += Text_CharUnits(text, i);
    return text.left(i);
}

// CR, LF, the Unicode line and paragraph separators and NEL all count as breaks, so texts from any
// system have their breaks handed to the same callback.
bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)
        || c == QChar(0x0085);
}

// One pass over a composed text: line breaks (CR LF counting once) handed to `onBreak`,
// every other character cleaned by the rules of a unit file's lines.
// True when cleanText would give the composed text back as it is.
bool isClean(const QString &t)
{
    // The checks match cleanText's replacements one by one: ASCII quote, angle brackets, bar,
    // control characters other than tab, and DEL; above ASCII, breaks, any surrogate and anything
    // without a Windows-1252 code. A text passing all of them would come out of the loop
    // unchanged.
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u == u'"' || u == u'<' || u == u'>' || u == u'|' || (u < 32 && u != u'\t') || u == 127)
                return false;
        } else if (isBreak(c) || c.isSurrogate() || Cp1252_Code(c) < 0) {
            return false;
        }
    }
    return true;
}

template <typename OnBreak> QString cleanText(const QString &text, OnBreak onBreak)
{
    // Composing first turns a letter followed by a combining accent into one precomposed letter,
    // which Windows-1252 may hold; left decomposed, the accent alone would become "?".
    const QString t = text.normalized(QString::NormalizationForm_C);
    // Most texts need nothing cleaned: they are kept, not copied (an imported unit's
    // texts, a field of megabytes).
    if (isClean(t))
        return t;
    // Each input unit gives at most one output character, and each caller's onBreak adds one, so
    // the input's size is enough for the output.
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isBreak(c)) {
            // CR LF is one break: "a\r\nb" becomes "a#b" in an entry text, not "a##b"; a lone CR
            // or LF is one break as well.
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
            onBreak(out);
            continue;
        }
        if (c == QLatin1Char('"'))
            out += QLatin1Char('\'');
        else if (c == QLatin1Char('<'))
            out += QLatin1Char('(');
        else if (c == QLatin1Char('>'))
            out += QLatin1Char(')');
        else if (c == QLatin1Char('|') || (c.unicode() < 32 && c != QLatin1Char('\t')) || c.unicode() == 127)
            out += QLatin1Char(' ');
        else if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
        } else if (Cp1252_Code(c) < 0)
            out += QLatin1Char('?');
        else
            out += c;
    }
    return out;
}

// Applied after cleaning, so any "#" already in the source text is dropped too, not only ones a
// break might have produced.
QString withoutHash(QString text)
{
    text.remove(QLatin1Char('#'));
    return text;
}

} // namespace

// Unit, and any value outside the three cases, falls through to the unit file's extension.
QString Exchange_Extension(ExchangeFormat format)
{
    switch (format) {
    case ExchangeFormat::Csv:
        return QStringLiteral(".csv");
    case ExchangeFormat::Kvtml:
        return QStringLiteral(".kvtml");
    case ExchangeFormat::Unit:
        break;
    }
    return QStringLiteral(".wdu");
}

QString Exchange_FormatCaption(ExchangeFormat format)
{
    switch (format) {
    case ExchangeFormat::Csv:
        return QStringLiteral("CSV-Datei (*.csv)");
    case ExchangeFormat::Kvtml:
        return QStringLiteral("KVTML-Datei (*.kvtml)");
    case ExchangeFormat::Unit:
        break;
    }
    return QStringLiteral("Wendrel Vokabeldatei (*.wdu)");
}

// ok stays false and the unit stays empty, as the readers' callers expect of a failure.
ExchangeRead Exchange_Failed(const QString &error)
{
    ExchangeRead r;
    r.error = error;
    return r;
}

QString Exchange_TooManyEntriesText()
{
    return QStringLiteral("Die Datei enthält mehr als %1 Vokabeln; so viele fasst eine Lektion nicht.\n"
                          "Bitte teilen Sie die Datei auf mehrere Dateien auf.")
        .arg(kUnitMaxEntries);
}

// Both texts are trimmed before the test, so a row of blanks is skipped like an empty one; skipped
// rows return true so that reading goes on, and they never count toward the limit.
bool Exchange_AddEntry(ExchangeUnit &unit, ExchangeEntry entry)
{
    if (entry.Foreign.trimmed().isEmpty() && entry.Native.trimmed().isEmpty()) {
        ++unit.skippedRows;
        return true;
    }
    // With kUnitMaxEntries entries already held, the next non-blank row is refused and false tells
    // the reader to stop.
    if (unit.entries.size() >= size_t(kUnitMaxEntries))
        return false;
    unit.entries.push_back(std::move(entry));
    return true;
}

QList<char32_t> Exchange_UnmappableChars(const ExchangeUnit &unit)
{
    QList<char32_t> found;
    QSet<char32_t> seen;
    auto scan = [&](const QString &text) {
        // Texts that fit Windows-1252 as they are skip the walk over their characters.
        if (Cp1252_Fits(text))
            return;
        // Composed as cleanText composes, so the characters reported are exactly those cleanText
        // will turn into "?".
        const QString t = text.normalized(QString::NormalizationForm_C);
        for (qsizetype i = 0; i < t.size(); i += Text_CharUnits(t, i)) {
            const QChar c = t[i];
            // Breaks are left out: cleaning turns them into "#", a blank or a line break, never
            // "?".
            if (isBreak(c) || Cp1252_Code(c) >= 0)
                continue;
            char32_t code = c.unicode();
            // A surrogate pair is joined into one code point, so a character beyond the basic
            // plane is listed once, not as two halves.
            if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, t[i + 1]);
            // The set makes each character appear once; the list keeps the order in which each was
            // first met.
            if (!seen.contains(code)) {
                seen.insert(code);
                found.append(code);
            }
        }
    };
    scan(unit.description);
    scan(unit.intro);
    for (const ExchangeEntry &e : unit.entries) {
        scan(e.Foreign);
        scan(e.Native);
        scan(e.Pronun);
        scan(e.Remark);
    }
    return found;
}

QString Exchange_UnmappableText(const QList<char32_t> &chars)
{
    // With 25 characters, 20 are listed and " und 5 weitere" follows.
    constexpr int kShown = 20;
    QStringList shown;
    for (int i = 0; i < chars.size() && i < kShown; ++i) {
        const char32_t code = chars[i];
        // The code is upper-case hex padded to at least four digits, so U+E9 reads "U+00E9" and
        // U+1F600 stays five digits.
        shown << QStringLiteral("%1 (U+%2)")
                     .arg(QString::fromUcs4(&code, 1),
                          QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
    }
    QString list = shown.join(QStringLiteral(", "));
    if (chars.size() > kShown)
        list += QStringLiteral(" und %1 weitere").arg(chars.size() - kShown);
    return QStringLiteral("Die Datei enthält Zeichen, die eine Wendrel-Vokabeldatei nicht aufnehmen kann:\n%1\n\n"
                          "Sie werden beim Importieren durch \"?\" ersetzt.\n"
                          "Soll der Import trotzdem durchgeführt werden?")
        .arg(list);
}

QString Exchange_EntryText(const QString &text)
{
    // Entry texts keep their breaks as "#".
    return cleanText(text, [](QString &out) { out += QLatin1Char('#'); });
}

QString Exchange_DescriptionText(const QString &text)
{
    // Trimming first keeps leading or trailing breaks from becoming blanks; inner breaks become
    // blanks for one line, and the cut to kExchangeDescriptionLimit characters comes last.
    return firstChars(withoutHash(cleanText(text.trimmed(), [](QString &out) { out += QLatin1Char(' '); })),
                      kExchangeDescriptionLimit);
}

QString Exchange_NotesText(const QString &text)
{
    // The notes are cut before their breaks become CR LF, so that a break counts as one
    // character, as it does in the notes box.
    QString t
        = firstChars(withoutHash(cleanText(text, [](QString &out) { out += QLatin1Char('\n'); })), kExchangeNotesLimit);
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

std::vector<MainVoc> Exchange_ToUnitVocs(const ExchangeUnit &unit)
{
    std::vector<MainVoc> vocs;
    // Two spare places, for the two empty main slots padding may add.
    vocs.reserve(unit.entries.size() + 2);
    for (const ExchangeEntry &e : unit.entries) {
        // A secondary entry with no main entry before it falls through and becomes a main entry.
        if (e.secondary && !vocs.empty()) {
            SubItem s;
            s.Foreign = Exchange_EntryText(e.Foreign);
            s.Native = Exchange_EntryText(e.Native);
            s.Pronun = Exchange_EntryText(e.Pronun);
            s.Remark = Exchange_EntryText(e.Remark);
            vocs.back().SubItems.push_back(std::move(s));
            continue;
        }
        MainVoc m;
        m.Foreign = Exchange_EntryText(e.Foreign);
        m.Native = Exchange_EntryText(e.Native);
        m.Pronun = Exchange_EntryText(e.Pronun);
        m.Remark = Exchange_EntryText(e.Remark);
        vocs.push_back(std::move(m));
    }
    // Fewer than two main entries, even none, are padded with empty records to two.
    while (vocs.size() < 2)
        vocs.emplace_back();
    // Every main record gets at least two secondary slots; more than two are kept as they are.
    for (MainVoc &m : vocs) {
        if (m.SubItems.size() < 2)
            m.SubItems.resize(2);
    }
    return vocs;
}

std::vector<ExchangeEntry> Exchange_FromUnitVocs(const std::vector<MainVoc> &vocs)
{
    std::vector<ExchangeEntry> out;
    for (const MainVoc &m : vocs) {
        // A main record is left out only when all four texts are empty, and its secondary records
        // go with it.
        if (m.Foreign.isEmpty() && m.Native.isEmpty() && m.Pronun.isEmpty() && m.Remark.isEmpty())
            continue;
        out.push_back({ false, m.Foreign, m.Native, m.Pronun, m.Remark });
        for (const SubItem &s : m.SubItems) {
            // A secondary record is kept when it has a foreign or a native text; pronunciation or
            // remark alone is not enough.
            if (s.Foreign.isEmpty() && s.Native.isEmpty())
                continue;
            out.push_back({ true, s.Foreign, s.Native, s.Pronun, s.Remark });
        }
    }
    return out;
}

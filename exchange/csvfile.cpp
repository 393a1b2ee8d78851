// CSV tables: RFC 4180 records, the delimiter and encoding guesses, and the mapping of
// columns to the four texts and the kind of an entry.

#include "exchange/csvfile.h"

#include "lessonfiles/unitfile.h"

#include "base/textfile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <map>

// The reader keeps only a view of the text, not a copy, so the string behind it must live as long
// as the reader does.
CsvReader::CsvReader(QStringView text, QChar delimiter)
    : m_text(text)
    , m_delimiter(delimiter)
{
}

// Reads the next record into fields, which is cleared first. The field count goes into a local
// that is thrown away.
bool CsvReader::next(QStringList &fields)
{
    fields.clear();
    qsizetype count = 0;
    return read(&fields, &count);
}

// Counts the next record's fields without building any strings. The delimiter sampling only needs
// the counts.
bool CsvReader::countNext(qsizetype *fieldCount)
{
    *fieldCount = 0;
    return read(nullptr, fieldCount);
}

// Reads one record: up to a line break outside quotes, or to the end of the text. Returns false
// only when nothing is left. Example with ',' as the delimiter: `a,"b""c"\r\n` gives the fields
// "a" and `b"c`, a count of 2, and leaves m_pos just past the \r\n.
bool CsvReader::read(QStringList *fields, qsizetype *count)
{
    // Reset for each record. It is set again only when the text ends while a quote is still open.
    m_openQuote = false;
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return false;
    // The line where the record starts, kept for error messages. Line breaks inside quotes move
    // m_line on before the record ends.
    m_recordLine = m_line;
    const char16_t *d = m_text.utf16();
    const char16_t delimiter = m_delimiter.unicode();
    // Plain characters are taken a run at a time: a field of megabytes added character by
    // character took most of a second.
    auto plainRun = [&](bool quoted) {
        qsizetype i = m_pos;
        if (quoted) {
            // Inside quotes the delimiter is plain text, so only a quote or a line break ends the
            // run.
            while (i < n && d[i] != u'"' && d[i] != u'\r' && d[i] != u'\n')
                ++i;
        } else {
            while (i < n && d[i] != u'"' && d[i] != delimiter && d[i] != u'\r' && d[i] != u'\n')
                ++i;
        }
        return i - m_pos;
    };
    QString field;
    bool started = false; // the field has a character (a quote only opens an empty field)
    bool anyText = false; // in any field of the record
    // Marks the field and record as having text even while only counting. That way countNext and
    // next reach the same blank-record verdict.
    auto add = [&](QStringView chars) {
        if (fields)
            field += chars;
        started = anyText = true;
    };
    // Always counts the field, including an empty one after a trailing delimiter.
    auto endField = [&] {
        if (fields)
            *fields << field;
        field.clear();
        started = false;
        ++*count;
    };
    bool quoted = false; // inside a quoted part of the field
    while (m_pos < n) {
        if (const qsizetype run = plainRun(quoted); run > 0) {
            add(m_text.sliced(m_pos, run));
            m_pos += run;
            continue;
        }
        const QChar c = m_text[m_pos];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote: `"a""b"` reads as a"b.
                if (m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('"')) {
                    add(u"\"");
                    m_pos += 2;
                } else {
                    quoted = false;
                    ++m_pos;
                }
                continue;
            }
            // A CR directly followed by LF is not counted, so CRLF inside a field adds one line,
            // not two.
            if (c == QLatin1Char('\n')
                || (c == QLatin1Char('\r') && !(m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('\n'))))
                ++m_line;
            add(m_text.sliced(m_pos, 1));
            ++m_pos;
            continue;
        }
        // A quote opens quoting only before any character of the field. In `ab"c`, and after a
        // closing quote as in `"a"b`, the quote is kept as text.
        if (c == QLatin1Char('"') && !started) {
            quoted = true;
            ++m_pos;
            continue;
        }
        if (c == m_delimiter) {
            endField();
            ++m_pos;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF is taken as one break, and a lone CR or LF ends the record too.
            m_pos += (c == QLatin1Char('\r') && m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('\n')) ? 2 : 1;
            ++m_line;
            endField();
            // Blank means one field and no text at all. An empty line is blank, and so is a line
            // holding only `""`.
            m_lastBlank = *count == 1 && !anyText;
            return true;
        }
        add(m_text.sliced(m_pos, 1));
        ++m_pos;
    }
    // A last line with no closing line break still yields its record. Text that ends with a break
    // gets no extra empty record, because the next call finds nothing left.
    m_openQuote = quoted;
    endField();
    m_lastBlank = *count == 1 && !anyText;
    return true;
}

// Reports through openQuote whether a record ended inside an open quote. Only the last record can,
// since that happens only at the end of the text.
std::vector<QStringList> Csv_ParseRecords(QStringView text, QChar delimiter, bool *openQuote)
{
    std::vector<QStringList> records;
    CsvReader reader(text, delimiter);
    QStringList fields;
    bool open = false;
    while (reader.next(fields)) {
        records.push_back(fields);
        open = open || reader.openQuote();
    }
    if (openQuote)
        *openQuote = open;
    return records;
}

namespace {

bool isBlankRecord(const QStringList &fields)
{
    // An empty line reads as a single empty field.
    return fields.size() == 1 && fields.first().isEmpty();
}

// How many of the first records share the most frequent field count, and that count.
std::pair<int, int> agreement(QStringView text, QChar delimiter)
{
    // Samples the first 50 records that are not blank. Blank records are skipped and do not use up
    // the sample.
    constexpr int kSample = 50;
    std::map<int, int> counts;
    CsvReader reader(text, delimiter);
    qsizetype fieldCount = 0;
    for (int read = 0; read < kSample && reader.countNext(&fieldCount);) {
        if (fieldCount == 1 && reader.lastRecordBlank())
            continue;
        ++counts[int(fieldCount)];
        ++read;
    }
    // On a tie the larger field count wins. For example, counts {2: 10, 3: 10} give (10, 3).
    std::pair<int, int> best { 0, 0 };
    for (const auto &[fieldCount, records] : counts) {
        if (records > best.first || (records == best.first && fieldCount > best.second))
            best = { records, fieldCount };
    }
    return best;
}

enum Column { ColForeign, ColNative, ColPronun, ColRemark, ColKind, ColumnCount };

const std::array<QString, ColumnCount> &headerNames()
{
    // The header names are matched after trimming and ignoring case, so " fremdsprache " finds
    // column ColForeign.
    static const std::array<QString, ColumnCount> names
        = { QStringLiteral("Fremdsprache"), QStringLiteral("Muttersprache"), QStringLiteral("Aussprache"),
            QStringLiteral("Anmerkung"), QStringLiteral("Art") };
    return names;
}

int headerColumn(const QString &field)
{
    const QStringView name = QStringView(field).trimmed();
    for (int c = 0; c < ColumnCount; ++c) {
        if (name.compare(headerNames()[size_t(c)], Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// The column of each text when the first record is a header row ("Fremdsprache" and
// "Muttersprache" among its fields), else none.
bool headerMapping(const QStringList &first, std::array<int, ColumnCount> &columnOf)
{
    // If a name appears twice, its first column wins. Without both the foreign and native columns
    // the whole mapping is dropped.
    columnOf.fill(-1);
    for (int i = 0; i < first.size(); ++i) {
        const int c = headerColumn(first[i]);
        if (c >= 0 && columnOf[size_t(c)] < 0)
            columnOf[size_t(c)] = i;
    }
    if (columnOf[ColForeign] >= 0 && columnOf[ColNative] >= 0)
        return true;
    columnOf.fill(-1);
    return false;
}

} // namespace

// Tries tab, then semicolon, then comma. Only a strictly higher agreement replaces the choice, so
// a tie keeps the earlier delimiter. For example, ';' with 40 records of 3 fields beats ',' with
// 40 records of 2. A delimiter whose usual count is below 2 never wins, and the result is then the
// null QChar.
QChar Csv_DetectDelimiter(QStringView text)
{
    QChar best;
    int bestAgreement = 0;
    for (QChar d : { QChar(u'\t'), QChar(u';'), QChar(u',') }) {
        const auto [records, fieldCount] = agreement(text, d);
        if (fieldCount >= 2 && records > bestAgreement) {
            best = d;
            bestAgreement = records;
        }
    }
    return best;
}

// Checks the byte-order marks first: UTF-8, then UTF-16 LE or BE. Without one, the bytes must
// decode as UTF-8 with no error at all, or they are read as Windows-1252.
QString Csv_Decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless);
        return utf16.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Text_FromCp1252(bytes);
}

ExchangeRead Csv_ReadUnit(QByteArray bytes)
{
    if (bytes.size() > kExchangeMaxFileBytes)
        return Exchange_Failed(QStringLiteral("Die Datei ist zu groß für eine Lektion (mehr als %1 MB).")
                                   .arg(kExchangeMaxFileBytes / (1024 * 1024)));
    const QString text = Csv_Decode(bytes);
    // Drops this function's hold on the raw bytes before the decoded text is parsed.
    bytes = QByteArray();
    // A NUL character marks the file as binary rather than text.
    if (text.contains(QChar(0)))
        return Exchange_Failed(QStringLiteral("Die Datei ist keine Textdatei und damit keine CSV-Tabelle."));
    const QString notATable
        = QStringLiteral("Die Datei enthält keine Tabelle mit mindestens zwei Spalten (Fremdsprache und "
                         "Muttersprache), getrennt durch Komma, Semikolon oder Tabulator.");
    const QChar delimiter = Csv_DetectDelimiter(text);
    if (delimiter.isNull())
        return Exchange_Failed(notATable);

    ExchangeRead r;
    CsvReader reader(text, delimiter);
    QStringList fields;
    std::array<int, ColumnCount> columnOf {};
    bool first = true;
    bool positional = true;
    while (reader.next(fields)) {
        // An unclosed quote swallows the rest of the file into one field. The error names the line
        // where that record starts.
        if (reader.openQuote())
            return Exchange_Failed(QStringLiteral("Die Datei ist beschädigt: Ein Anführungszeichen in Zeile %1 "
                                                  "wird nicht geschlossen.")
                                       .arg(reader.recordLine()));
        if (isBlankRecord(fields))
            continue;
        if (first) {
            first = false;
            // A header row is consumed and gives no entry. With a header, extra columns are
            // allowed, since only the named ones are read. Without one, the columns are taken in
            // order: foreign, native, pronunciation, remark, kind.
            if (headerMapping(fields, columnOf)) {
                positional = false;
                continue;
            }
            for (int c = 0; c < ColumnCount; ++c)
                columnOf[size_t(c)] = c;
        }
        // Without a header, columns past the fifth are accepted only when blank, so trailing
        // delimiters do not fail.
        if (positional && fields.size() > ColumnCount) {
            for (qsizetype i = ColumnCount; i < fields.size(); ++i) {
                if (!fields[i].trimmed().isEmpty())
                    return Exchange_Failed(QStringLiteral("Zeile %1 der Datei hat mehr als fünf Spalten. Eine "
                                                          "Vokabeltabelle hat die Spalten Fremdsprache, "
                                                          "Muttersprache, Aussprache, Anmerkung und Art.")
                                               .arg(reader.recordLine()));
            }
        }
        // A column missing from a short record reads as empty.
        auto field = [&](Column c) {
            const int i = columnOf[size_t(c)];
            return i >= 0 && i < fields.size() ? fields[i] : QString();
        };
        ExchangeEntry e;
        e.Foreign = field(ColForeign);
        e.Native = field(ColNative);
        e.Pronun = field(ColPronun);
        e.Remark = field(ColRemark);
        // Only "S" (trimmed, any case) makes an entry secondary; "M", empty or anything else does
        // not.
        e.secondary = field(ColKind).trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
        if (!Exchange_AddEntry(r.unit, std::move(e)))
            return Exchange_Failed(Exchange_TooManyEntriesText());
    }
    r.ok = true;
    return r;
}

QString Csv_Field(const QString &text, QChar delimiter)
{
    // A field is quoted if it holds the delimiter, a comma in any case, a quote or a line break.
    // Quotes inside are doubled: `say "hi"` becomes `"say ""hi"""`.
    bool quote = false;
    for (QChar c : text) {
        if (c == delimiter || c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QByteArray Csv_WriteUnit(const std::vector<MainVoc> &vocs)
{
    // Writes the header row that headerMapping recognises, with ';' rows, CRLF endings and M or S
    // for the kind. The UTF-8 byte-order mark makes Csv_Decode choose UTF-8 on reading back.
    QString out = QStringLiteral("Fremdsprache;Muttersprache;Aussprache;Anmerkung;Art\r\n");
    for (const ExchangeEntry &e : Exchange_FromUnitVocs(vocs)) {
        out += Csv_Field(e.Foreign) + QLatin1Char(';') + Csv_Field(e.Native) + QLatin1Char(';') + Csv_Field(e.Pronun)
            + QLatin1Char(';') + Csv_Field(e.Remark) + QLatin1Char(';')
            + (e.secondary ? QLatin1Char('S') : QLatin1Char('M')) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

#pragma once
// CSV tables of vocabulary: the writer (UTF-8, ";" between fields, the header row
// "Fremdsprache;Muttersprache;Aussprache;Anmerkung;Art", fields quoted as RFC 4180 asks)
// and a tolerant reader for what spreadsheets and other trainers write: comma,
// semicolon or tab between fields (detected), with or without a header row, UTF-8 with
// or without byte-order mark (UTF-16 with one), else Windows-1252, two to five columns.
// Without a header the columns are foreign, native, pronunciation, remark and kind
// ("M" main entry, "S" secondary entry); a header row may name them in any order.

#include "exchange/exchange.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Reads records one by one from text, by RFC 4180: fields separated by the delimiter,
// records by CR LF (a lone LF or CR too), a field in double quotes may hold delimiters,
// line breaks and doubled quotes. Outside quotes a quote is an ordinary character, and
// text after a closing quote is kept; a quote left open runs to the end of the text.
class CsvReader {
public:
    CsvReader(QStringView text, QChar delimiter);
    // The next record; false at the end of the text.
    bool next(QStringList &fields);
    // The next record's number of fields, without their texts; false at the end.
    bool countNext(qsizetype *fieldCount);
    // The record last read was one empty field (a blank line).
    bool lastRecordBlank() const { return m_lastBlank; }
    // True when the last record read ended inside an open quote.
    bool openQuote() const { return m_openQuote; }
    // Number of the line on which the record last read began, from 1.
    int recordLine() const { return m_recordLine; }

private:
    // Reads one record: its fields into `fields` unless null, their number into `count`.
    bool read(QStringList *fields, qsizetype *count);

    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_recordLine = 1;
    bool m_openQuote = false;
    bool m_lastBlank = false;
};

// All records of a text (for tests and small texts).
std::vector<QStringList> Csv_ParseRecords(QStringView text, QChar delimiter, bool *openQuote = nullptr);

// The field delimiter of a table: tab, semicolon or comma, whichever gives the most of
// the first records the same number (two or more) of fields; ties in that order. A null
// QChar when none gives two fields.
QChar Csv_DetectDelimiter(QStringView text);

// The text of a file: UTF-8 after its byte-order mark, UTF-16 after one of its marks,
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString Csv_Decode(const QByteArray &bytes);

// Reads a vocabulary table. The bytes are let go once decoded: handed over with
// std::move, a large file's memory is free again while its table is read.
ExchangeRead Csv_ReadUnit(QByteArray bytes);

// A field as written: in double quotes, inner quotes doubled, when it holds the
// delimiter, a comma, a quote or a line break.
QString Csv_Field(const QString &text, QChar delimiter = QLatin1Char(';'));
// The table of the unit's entries: byte-order mark, header row, one row per entry.
QByteArray Csv_WriteUnit(const std::vector<MainVoc> &vocs);

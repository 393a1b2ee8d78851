// CSV tables: RFC 4180 records, the delimiter and encoding guesses, the columns a table
// may have, the writer's bytes, and tables written and read back.

#include "exchange/csvfile.h"
#include "exchangetest.h"
#include "lessonfiles/unitfile.h"

#include <QtTest>

// Each private slot runs as one test; each `_data` slot supplies named rows that its partner slot
// reads with QFETCH.
class TestCsvFile : public QObject {
    Q_OBJECT
private slots:
    void rfc4180Records_data();
    void rfc4180Records();
    void delimiterDetection_data();
    void delimiterDetection();
    void encodings_data();
    void encodings();
    void tables_data();
    void tables();
    void refusedTables_data();
    void refusedTables();
    void entryLimit();
    void writerBytes();
    void writtenTableReadsBack();
};

namespace {
// Records as "field|field" lines, so that a table of cases stays readable.
QStringList shown(const std::vector<QStringList> &records)
{
    // Empty records come out as "", which is how the blank-line row shows its empty record. None
    // of the cases holds a "|" inside a field, so this notation cannot mix two fields up.
    QStringList out;
    for (const QStringList &r : records)
        out << r.join(QLatin1Char('|'));
    return out;
}
} // namespace

void TestCsvFile::rfc4180Records_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<bool>("openQuote");
    // A final CR LF closes the last record without adding an empty one.
    QTest::addRow("CR LF records") << "aaa,bbb,ccc\r\nzzz,yyy,xxx\r\n"
                                   << QStringList { "aaa|bbb|ccc", "zzz|yyy|xxx" } << false;
    QTest::addRow("no break after the last record")
        << "aaa,bbb\r\nzzz,yyy" << QStringList { "aaa|bbb", "zzz|yyy" } << false;
    QTest::addRow("quoted fields") << "\"aaa\",\"bbb\",\"ccc\"\r\n" << QStringList { "aaa|bbb|ccc" } << false;
    QTest::addRow("delimiter inside quotes") << "\"a,b\",c\r\n" << QStringList { "a,b|c" } << false;
    // A CR LF inside quotes stays in the field, so "b\r\nbb" is one field and the record goes on
    // to "ccc".
    QTest::addRow("line break inside quotes")
        << "\"aaa\",\"b\r\nbb\",\"ccc\"\r\nzzz,yyy,xxx" << QStringList { "aaa|b\r\nbb|ccc", "zzz|yyy|xxx" } << false;
    QTest::addRow("doubled quotes") << "\"aaa\",\"b\"\"bb\",\"ccc\"" << QStringList { "aaa|b\"bb|ccc" } << false;
    // ",," gives three empty fields; "\"\"" gives an empty quoted field before "x".
    QTest::addRow("empty fields") << ",,\r\n\"\",x" << QStringList { "||", "|x" } << false;
    QTest::addRow("LF line ends") << "a,b\nc,d\n" << QStringList { "a|b", "c|d" } << false;
    QTest::addRow("CR line ends") << "a,b\rc,d" << QStringList { "a|b", "c|d" } << false;
    // A blank line between records yields an empty record, unlike the break after the last record.
    QTest::addRow("blank line in between") << "a,b\r\n\r\nc,d" << QStringList { "a|b", "", "c|d" } << false;
    QTest::addRow("blanks kept") << " a , b " << QStringList { " a | b " } << false;
    // A quote that does not open the field is kept as an ordinary character.
    QTest::addRow("quote inside a bare field") << "5\" disk,x" << QStringList { "5\" disk|x" } << false;
    // Text after a closing quote is appended to the field, giving "ab".
    QTest::addRow("text after a closing quote") << "\"a\"b,c" << QStringList { "ab|c" } << false;
    // With the quote never closed, the rest of the text, including the delimiter and the line
    // break, becomes one field and the flag is set.
    QTest::addRow("quote left open") << "\"abc,d\r\ne" << QStringList { "abc,d\r\ne" } << true;
    // Empty text gives no record at all, not one empty record.
    QTest::addRow("empty text") << "" << QStringList {} << false;
}

void TestCsvFile::rfc4180Records()
{
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    QFETCH(bool, openQuote);
    // `open` starts false, so a true result can only come from the parser.
    bool open = false;
    QCOMPARE(shown(Csv_ParseRecords(text, QLatin1Char(','), &open)), records);
    QCOMPARE(open, openQuote);
}

void TestCsvFile::delimiterDetection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    // The expected choices all go to the character whose count is the same on every counted line.
    QTest::addRow("comma") << "house,Haus\r\ntree,Baum\r\n"
                           << ",";
    // ';' appears once on each line, while ',' appears 1, 0 and 1 times, so the even semicolon
    // wins over the comma.
    QTest::addRow("semicolon with commas in the texts") << "to go;gehen, laufen\r\ntree;Baum\r\nred;rot, rötlich\r\n"
                                                        << ";";
    QTest::addRow("tab") << "house\tHaus, das\r\ntree\tBaum; der\r\n"
                         << "\t";
    // Semicolons inside quotes are not counted, which leaves the comma at one per line and the
    // semicolon at none outside quotes.
    QTest::addRow("comma with quoted semicolons") << "\"a;b\",c\r\n\"d;e\",f\r\ng,h\r\n"
                                                  << ",";
    // Both characters appear once per line here, and the expected choice is the semicolon.
    QTest::addRow("tie goes to the semicolon") << "a;b,c\r\nd;e,f\r\n"
                                               << ";";
    // With no candidate found, a null QChar comes back; the test compares it as "".
    QTest::addRow("one column") << "house\r\ntree\r\n"
                                << "";
    // Commas run 1, 0, 2 per line while semicolons stay at 1, so the more frequent comma loses.
    QTest::addRow("uneven commas, even semicolons") << "a,b;c\r\nd;e\r\nf;g,h,i\r\n"
                                                    << ";";
    // The empty lines and the line holding only "\"\"" are left out of the count, so ';' stays
    // even at one per line.
    QTest::addRow("blank lines do not count") << "a;b\r\n\r\n\r\nc;d\r\n\"\"\r\n\r\ne;f\r\n"
                                              << ";";
}

void TestCsvFile::delimiterDetection()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    const QChar d = Csv_DetectDelimiter(text);
    QCOMPARE(d.isNull() ? QString() : QString(d), delimiter);
}

void TestCsvFile::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // ß, € and the typographic quotes lie outside ASCII, so each encoding gives this text
    // different bytes.
    const QString street = QStringLiteral("Straße;street € „x“");
    QTest::addRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + street.toUtf8() << street;
    QTest::addRow("UTF-8 without BOM") << street.toUtf8() << street;
    // These bytes are not valid UTF-8, so the row expects Csv_Decode to read them with the
    // Windows-1252 code page named in the row.
    QTest::addRow("Windows-1252") << QByteArray("Stra\xDF"
                                                "e;street \x80 \x84x\x93")
                                  << street;
    // The FF FE byte order mark is followed by the string's UTF-16 code units, two bytes each.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char *>(street.utf16()), street.size() * 2);
    QTest::addRow("UTF-16 LE with BOM") << utf16 << street;
    QTest::addRow("plain ASCII") << QByteArray("a;b") << QStringLiteral("a;b");
}

void TestCsvFile::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The whole decoded text is compared, so a byte order mark must not remain in it.
    QCOMPARE(Csv_Decode(bytes), text);
}

void TestCsvFile::tables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("skipped");
    // Without a header, columns are taken in the order foreign, native, pronunciation, remark,
    // kind, and missing columns stay empty.
    QTest::addRow("two columns, no header")
        << QByteArray("house,Haus\nblue,blau\n") << QStringList { "M house|Haus||", "M blue|blau||" } << 0;
    QTest::addRow("three columns") << QByteArray("house;Haus;haus\n") << QStringList { "M house|Haus|haus|" } << 0;
    QTest::addRow("four columns") << QByteArray("house\tHaus\thaus\tnoun\n") << QStringList { "M house|Haus|haus|noun" }
                                  << 0;
    // The fifth column gives the kind: "M" or empty makes a main entry, and "S" in either case a
    // secondary one.
    QTest::addRow("five columns, kinds")
        << QByteArray("pun;Wortspiel;;;M\nto pun;Wortspiele machen;;;s\nsun;Sonne;;;\n")
        << QStringList { "M pun|Wortspiel||", "S to pun|Wortspiele machen||", "M sun|Sonne||" } << 0;
    // The header row of column names is recognised behind the UTF-8 BOM and is not read as an
    // entry. Quoted fields keep doubled quotes, a semicolon and a CR LF.
    QTest::addRow("own header row") << QByteArray(
        "\xEF\xBB\xBF"
        "Fremdsprache;Muttersprache;Aussprache;Anmerkung;Art\r\n"
        "pun;Wortspiel;;\"a \"\"joke\"\"\";M\r\nto pun;\"Wortspiel;\r\nmachen\";;;S\r\n")
                                    << QStringList { "M pun|Wortspiel||a \"joke\"", "S to pun|Wortspiel;\r\nmachen||" }
                                    << 0;
    // Header names are matched whatever their case and order, and the missing pronunciation column
    // stays empty.
    QTest::addRow("header in another order and case")
        << QByteArray("art,ANMERKUNG,Muttersprache,Fremdsprache\nS,x,Baum,tree\nM,,Haus,house\n")
        << QStringList { "S tree|Baum||x", "M house|Haus||" } << 0;
    // A row is kept when Foreign or Native holds text. ";;only pronunciation" and " ; " (blanks
    // only) are skipped and counted, giving 2, while the empty line is not counted.
    QTest::addRow("rows without both texts skipped") << QByteArray("a;b\n;;only pronunciation\n\n ; \nc;\n;d\n")
                                                     << QStringList { "M a|b||", "M c|||", "M |d||" } << 2;
    QTest::addRow("short rows filled up, empty extra columns ignored")
        << QByteArray("a;b;c;d;M;;\ne;f\n") << QStringList { "M a|b|c|d", "M e|f||" } << 0;
}

void TestCsvFile::tables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QFETCH(int, skipped);
    // On failure `ok` is false and `error` holds the message shown to the user.
    const ExchangeRead r = Csv_ReadUnit(bytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(entryLines(r.unit.entries), entries);
    QCOMPARE(r.unit.skippedRows, skipped);
}

void TestCsvFile::refusedTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A one-column file, an empty file and the KVTML document are all refused by the same
    // two-column rule.
    QTest::addRow("one column") << QByteArray("house\ntree\n") << "mindestens zwei Spalten";
    QTest::addRow("empty file") << QByteArray() << "mindestens zwei Spalten";
    // The length 16 is passed explicitly so that the embedded NUL bytes stay in the array.
    QTest::addRow("binary file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "keine Textdatei";
    QTest::addRow("KVTML behind the extension")
        << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries/>\n</kvtml>\n")
        << "mindestens zwei Spalten";
    QTest::addRow("quote left open") << QByteArray("a;b\n\"c;d\n") << "Zeile 2 wird nicht geschlossen";
    QTest::addRow("text in a sixth column")
        << QByteArray("a;b;;;;\nc;d;;;;x\n") << "Zeile 2 der Datei hat mehr als fünf";
    // One byte over kExchangeMaxFileBytes; QByteArray takes its size as an int.
    QTest::addRow("too large") << QByteArray(int(kExchangeMaxFileBytes) + 1, 'a') << "zu groß";
}

void TestCsvFile::refusedTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const ExchangeRead r = Csv_ReadUnit(bytes);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    // A refused read hands back no entries at all.
    QVERIFY(r.unit.entries.empty());
}

void TestCsvFile::entryLimit()
{
    // As many rows as a unit holds are read; one more is refused, and rows without texts
    // do not count.
    QByteArray table;
    // Each pass adds one entry row and one ";" row without texts. The table therefore reaches the
    // entry limit exactly, and the skipped rows show that they do not count towards it.
    for (int i = 0; i < kUnitMaxEntries; ++i)
        table += "w" + QByteArray::number(i) + ";x\n;\n";
    ExchangeRead r = Csv_ReadUnit(table);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(int(r.unit.entries.size()), kUnitMaxEntries);
    QCOMPARE(r.unit.skippedRows, kUnitMaxEntries);
    // One more row with text goes past the limit, and the message names 32767.
    r = Csv_ReadUnit(table + "one;more\n");
    QVERIFY(!r.ok);
    QVERIFY(r.error.contains(QStringLiteral("mehr als 32767")));
}

void TestCsvFile::writerBytes()
{
    // The list holds quotes and semicolons in a remark, a remark-only sub entry, an empty main
    // entry with a sub entry "lost", and delimiters and "#" in the texts.
    std::vector<MainVoc> vocs = vocsOf({ "M pun|Wortspiel|pʌn|a \"joke\"; or not", "S to pun|ein Wortspiel machen||",
                                         "S |||only a remark", "M |||", "S lost|verloren||", "M a,b|c#d|Ä|€" });
    // The empty MainVoc lands at index 1, between "pun"'s sub entries and the empty "M |||" entry.
    vocs.insert(vocs.begin() + 1, MainVoc()); // an empty row between two entries
    // The expected bytes are a BOM, a header, ';' between fields and CR LF after each row. Empty
    // main entries vanish together with their sub entries, the remark-only sub entry is not
    // written, fields with ';' or ',' are quoted with doubled quotes, and "#" is left bare.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + QStringLiteral("Fremdsprache;Muttersprache;Aussprache;Anmerkung;Art\r\n"
                         "pun;Wortspiel;pʌn;\"a \"\"joke\"\"; or not\";M\r\n"
                         "to pun;ein Wortspiel machen;;;S\r\n"
                         "\"a,b\";c#d;Ä;€;M\r\n")
              .toUtf8();
    QCOMPARE(Csv_WriteUnit(vocs), expected);
}

void TestCsvFile::writtenTableReadsBack()
{
    const QStringList lines { "M pun|Wortspiel|pan|a \"joke\"; or, not", "S to pun|ein Wortspiel machen||",
                              "S punned|gewitzelt|x|y", "M Straße|street|ʃ|€ # „“", "M ;|,||" };
    // Writing and then reading back must give the same lines, including ";" and "," as whole
    // fields and the secondary entries after their main entry.
    const ExchangeRead r = Csv_ReadUnit(Csv_WriteUnit(vocsOf(lines)));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(entryLines(r.unit.entries), lines);
    // Every written row has text, so reading back skips none.
    QCOMPARE(r.unit.skippedRows, 0);
}

QTEST_GUILESS_MAIN(TestCsvFile)
#include "tst_csvfile.moc"

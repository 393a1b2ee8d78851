// KVTML 2 files: the hand-written sample read as a person reading it would order it,
// the writer's document, units written and read back, and files that are damaged,
// foreign, of the older version or built to exhaust a reader.

#include "exchange/kvtmlfile.h"
#include "exchangetest.h"
#include "lessonfiles/unitfile.h"
#include "testsupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

class TestKvtmlFile : public QObject {
    Q_OBJECT
private slots:
    void handWrittenSample();
    void sampleInformation();
    void listsBeforeEntries();
    void writerDocument();
    void writtenUnitReadsBack_data();
    void writtenUnitReadsBack();
    void refusedFiles_data();
    void refusedFiles();
    void hostileFilesEndQuickly_data();
    void hostileFilesEndQuickly();
    void encodingsAndEntities_data();
    void encodingsAndEntities();
    void deeplyNestedTexts_data();
    void deeplyNestedTexts();
    void tooManyEntriesStopAtTheLimit();
    void entryTextCleaning_data();
    void entryTextCleaning();
};

void TestKvtmlFile::handWrittenSample()
{
    // Lessons first, nested ones in document order, each entry once; then the entry no
    // lesson lists. The third language is left out, and so is the entry that has text
    // only in it. Pronunciation and remark come from the native side when the foreign
    // side has none.
    const ExchangeRead r = Kvtml_ReadUnit(readBytes(testData(QStringLiteral("exchange/sample.kvtml"))));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(entryLines(r.unit.entries),
             QStringList({ "M cat|Katze||", "M dog|Hund|dɒɡ|also: hound", "M fish & chips|Fisch <frittiert>||",
                           "M red|rot||", "M to run|laufen|ˈlaʊ̯fn̩|unregelmäßig" }));
    QCOMPARE(r.unit.skippedRows, 1);
    QCOMPARE(r.unit.description, QStringLiteral("Animals & Colours"));
    QCOMPARE(r.unit.intro, QStringLiteral("Two lessons.\nSecond line of the comment."));

    // What reaches the editor: the notes with CR LF, brackets and IPA signs as a unit
    // file can hold them, after one list of what had to be replaced.
    QCOMPARE(Exchange_NotesText(r.unit.intro), QStringLiteral("Two lessons.\r\nSecond line of the comment."));
    const std::vector<MainVoc> vocs = Exchange_ToUnitVocs(r.unit);
    QCOMPARE(vocs.size(), size_t(5));
    QCOMPARE(vocs[2].Native, QStringLiteral("Fisch (frittiert)"));
    QCOMPARE(vocs[1].Pronun, QStringLiteral("d??"));
    QCOMPARE(Exchange_UnmappableChars(r.unit), QList<char32_t>({ 0x252, 0x261, 0x2C8, 0x28A, 0x32F, 0x329 }));
}

void TestKvtmlFile::listsBeforeEntries()
{
    // Lessons and word types before the entries and after them: the lessons' order holds
    // across both blocks, secondary entries are marked from both, an id no entry has is
    // passed over, and of two entries with one id the first counts.
    const QByteArray bytes
        = "<kvtml version=\"2.0\"><wordtypes><container><name>Nebenvokabelsatz</name><entry id=\"b\"/>"
          "<entry id=\"q\"/></container></wordtypes><lessons><container><entry id=\"c\"/><entry id=\"zz\"/><entry "
          "id=\"a\"/>"
          "</container></lessons><identifiers><identifier id=\"0\"/><identifier id=\"1\"/></identifiers><entries>"
          "<entry id=\"a\"><translation id=\"0\"><text>x</text></translation></entry>"
          "<entry id=\"b\"><translation id=\"1\"><text>y</text></translation></entry>"
          "<entry id=\"d\"><translation id=\"1\"><text>w</text></translation></entry>"
          "<entry id=\"c\"><translation id=\"1\"><text>z</text></translation></entry>"
          "<entry id=\"c\"><translation id=\"1\"><text>z2</text></translation></entry></entries>"
          "<lessons><container><entry id=\"b\"/><entry id=\"a\"/></container></lessons><wordtypes><container>"
          "<name>Nebenvokabelsatz</name><entry id=\"d\"/></container></wordtypes></kvtml>";
    const ExchangeRead r = Kvtml_ReadUnit(bytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(entryLines(r.unit.entries), QStringList({ "M |z||", "M x|||", "S |y||", "S |w||" }));
}

void TestKvtmlFile::entryTextCleaning_data()
{
    // An imported text as a unit file's line can hold it; a text that needs nothing
    // cleaned comes back as it is.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    QTest::addRow("nothing to clean") << QStringLiteral("Straße, äöü € ok\t!") << QStringLiteral("Straße, äöü € ok\t!");
    QTest::addRow("composed first") << QStringLiteral("a\u0308") << QStringLiteral("ä");
    QTest::addRow("quote and brackets") << QStringLiteral("say \"<hi>\"") << QStringLiteral("say '(hi)'");
    QTest::addRow("bar and controls") << QStringLiteral("a|b\u0001c\u007Fd") << QStringLiteral("a b c d");
    QTest::addRow("line breaks") << QStringLiteral("a\r\nb\nc\u2028d\u0085e") << QStringLiteral("a#b#c#d#e");
    QTest::addRow("outside the code page") << QStringLiteral("Łódź \U0001F600") << QStringLiteral("?ód? ?");
}

void TestKvtmlFile::entryTextCleaning()
{
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QCOMPARE(Exchange_EntryText(text), cleaned);
}

void TestKvtmlFile::sampleInformation()
{
    QString title;
    QString comment;
    QVERIFY(Kvtml_ReadInformation(readBytes(testData(QStringLiteral("exchange/sample.kvtml"))), &title, &comment));
    QCOMPARE(title, QStringLiteral("Animals & Colours"));
    QCOMPARE(comment, QStringLiteral("Two lessons.\nSecond line of the comment."));
    QVERIFY(!Kvtml_ReadInformation("<html><title>x</title></html>", &title, &comment));
    QVERIFY(title.isEmpty());
}

void TestKvtmlFile::writerDocument()
{
    UnitProps props;
    props.Description = QStringLiteral("Englisch: Verben & mehr");
    props.Intro = QStringLiteral("Zeile 1\r\nZeile <2>");
    std::vector<MainVoc> vocs = vocsOf({ "M go|gehen|gəʊ|went, gone", "S to go on|weitermachen||", "M sun|Sonne||" });
    vocs.insert(vocs.begin() + 1, MainVoc());
    QCOMPARE(Kvtml_WriteUnit(vocs, props, QDate(2024, 5, 17)),
             readBytes(testData(QStringLiteral("exchange/written.kvtml"))));
}

void TestKvtmlFile::writtenUnitReadsBack_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("notes");
    QTest::addRow("main and secondary entries")
        << QStringList { "M pun|Wortspiel|pʌn|a joke", "S to pun|ein Wortspiel machen||", "S punned|gewitzelt|x|y",
                         "M sun|Sonne||" }
        << "Englisch: Wortspiele"
        << "Erste Zeile\r\n\r\nDritte Zeile";
    QTest::addRow("only main entries, no properties") << QStringList { "M a|b||", "M c|d|e|f" } << ""
                                                      << "";
    QTest::addRow("characters XML escapes") << QStringList { "M a & b|'x' ]]> y||&amp;", "M  lead| trail ||" } << "<&>"
                                            << "#";
}

void TestKvtmlFile::writtenUnitReadsBack()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, description);
    QFETCH(QString, notes);
    UnitProps props;
    props.Description = description;
    props.Intro = notes;
    const ExchangeRead r = Kvtml_ReadUnit(Kvtml_WriteUnit(vocsOf(lines), props, QDate(2024, 1, 2)));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(entryLines(r.unit.entries), lines);
    QCOMPARE(r.unit.description, description);
    QCOMPARE(r.unit.intro, QString(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestKvtmlFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addRow("empty file") << QByteArray() << "leer oder keine KVTML-Datei";
    QTest::addRow("CSV behind the extension") << QByteArray("house;Haus\ntree;Baum\n") << "beschädigt";
    QTest::addRow("other XML") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << "keine KVTML-Datei";
    QTest::addRow("version 1") << QByteArray(
        "<?xml version=\"1.0\"?>\n<kvtml encoding=\"UTF-8\" generator=\"kwordquiz\" cols=\"2\">"
        "<e><o>house</o><t>Haus</t></e></kvtml>")
                               << "älteren Version (1)";
    QByteArray sample = readBytes(testData(QStringLiteral("exchange/sample.kvtml")));
    QTest::addRow("cut off") << sample.left(sample.indexOf("<lessons>") + 20) << "beschädigt";
    QTest::addRow("garbage after the root") << sample + "<kvtml>"
                                            << "beschädigt";
    QTest::addRow("one language") << QByteArray(
        "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>x</name></identifier>"
        "</identifiers><entries><entry id=\"0\"><translation id=\"0\"><text>a</text></translation>"
        "</entry></entries></kvtml>")
                                  << "weniger als zwei Sprachen";
    QTest::addRow("too large") << QByteArray(int(kExchangeMaxFileBytes) + 1, ' ') << "zu groß";
}

void TestKvtmlFile::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const ExchangeRead r = Kvtml_ReadUnit(bytes);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
}

void TestKvtmlFile::hostileFilesEndQuickly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Nested entity definitions that would expand to gigabytes.
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n";
    for (char c = 'b'; c <= 'k'; ++c) {
        bomb += "<!ENTITY " + QByteArray(1, c) + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&" + QByteArray(1, char(c - 1)) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<kvtml version=\"2.0\"><information><title>&k;</title></information></kvtml>";
    QTest::addRow("entity expansion") << bomb;
    // Lessons nested a hundred thousand deep.
    QByteArray deep = "<kvtml version=\"2.0\"><lessons>";
    deep += QByteArray("<container>").repeated(100000);
    deep += QByteArray("</container>").repeated(100000);
    deep += "</lessons></kvtml>";
    QTest::addRow("deep lessons") << deep;
    // Far more entries than a unit holds.
    QByteArray many = "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"/><identifier id=\"1\"/></identifiers>"
                      "<entries>";
    for (int i = 0; i < 4 * 32767 + 10; ++i)
        many += "<entry id=\"" + QByteArray::number(i) + "\"/>";
    many += "</entries></kvtml>";
    QTest::addRow("entries beyond the limit") << many;
    // One comment of 30 MB before the information block, far longer than the pieces
    // the parser is handed at a time.
    QTest::addRow("long comment") << "<kvtml version=\"2.0\"><!--" + QByteArray(30 * 1024 * 1024, 'x')
            + "--><information><title>t</title></information></kvtml>";
}

void TestKvtmlFile::hostileFilesEndQuickly()
{
    QFETCH(QByteArray, bytes);
    QElapsedTimer t;
    t.start();
    const ExchangeRead r = Kvtml_ReadUnit(bytes);
    QVERIFY(!r.ok || r.unit.entries.empty());
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));

    // The file's properties, read from the file as the import window shows them.
    t.restart();
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QString title;
    QString comment;
    Kvtml_ReadInformation(&device, &title, &comment);
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
}

void TestKvtmlFile::encodingsAndEntities_data()
{
    // A file of one entry whose foreign text is also the title: in encodings the XML
    // declaration names, with entities and with damage. `text` is the text read, or
    // null when the file is refused with `error`.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const auto doc = [](const QByteArray &prolog, const QByteArray &text) {
        return prolog + "<kvtml version=\"2.0\"><information><title>" + text
            + "</title></information><identifiers><identifier id=\"0\"/><identifier id=\"1\"/></identifiers>"
              "<entries><entry id=\"0\"><translation id=\"0\"><text>"
            + text
            + "</text></translation><translation id=\"1\"><text>b</text></translation></entry></entries></kvtml>";
    };
    const auto encoded = [](QStringConverter::Encoding encoding, const QByteArray &utf8) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(QString::fromUtf8(utf8)));
    };
    const QByteArray special = "Straße € \xF0\x9F\x98\x80"; // with a character beyond 16 bits

    QTest::addRow("UTF-16 little-endian with BOM")
        << encoded(QStringConverter::Utf16LE, doc("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", special))
        << QString::fromUtf8(special) << QString();
    QTest::addRow("UTF-16 big-endian with BOM")
        << encoded(QStringConverter::Utf16BE, doc("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", special))
        << QString::fromUtf8(special) << QString();
    QTest::addRow("ISO-8859-1") << doc("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Stra\xDF\x65 \xE4")
                                << QStringLiteral("Straße ä") << QString();
    QTest::addRow("windows-1252, decoded by Qt")
        << doc("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "5 \x80 f\xFCr \x84x\x93")
        << QStringLiteral("5 € für „x“") << QString();
    QTest::addRow("XML version other than 1.0")
        << doc("<?xml version=\"1.4\" encoding=\"UTF-8\"?>", "a") << QString() << "beschädigt";
    // The information block after several of the blocks a device is read in.
    const QByteArray longComment = "<!--" + QByteArray(300 * 1024, '-').replace("--", "- ") + "-->";
    QTest::addRow("UTF-8 after a long comment")
        << doc("<?xml version=\"1.0\"?>" + longComment, special) << QString::fromUtf8(special) << QString();
    QTest::addRow("windows-1252 after a long comment")
        << doc("<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + longComment, "5 \x80") << QStringLiteral("5 €")
        << QString();
    QTest::addRow("encoding nobody knows")
        << doc("<?xml version=\"1.0\" encoding=\"x-wendrel\"?>", "a") << QString() << "beschädigt";
    QTest::addRow("bytes that are no UTF-8")
        << doc("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Stra\xDF\x65") << QString() << "beschädigt";
    const QByteArray whole = doc("", "abc");
    QTest::addRow("cut off inside an element") << whole.left(whole.indexOf("<text>b") + 7) << QString() << "beschädigt";
    QTest::addRow("undefined entity") << doc("", "a&nirgends;c") << QString() << "beschädigt";
    QTest::addRow("internal entity") << doc("<!DOCTYPE kvtml [<!ENTITY w \"xyz\">]>", "a&w;c")
                                     << QStringLiteral("axyzc") << QString();
    // With an external DTD (as the writer names one) an unknown entity is left out,
    // since its definition could stand there; the DTD itself is never fetched.
    QTest::addRow("unknown entity beside an external DTD")
        << doc("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">", "a&w;c")
        << QStringLiteral("ac") << QString();
    // An external entity is not read: a file must not pull another file into a unit.
    static QTemporaryDir dir;
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("geheim");
    secret.close();
    QTest::addRow("external entity") << doc(
        "<!DOCTYPE kvtml [<!ENTITY w SYSTEM \"" + QUrl::fromLocalFile(secret.fileName()).toEncoded() + "\">]>", "a&w;c")
                                     << QStringLiteral("ac") << QString();
    // Entities that blow a file of 13 KB up to 4 MB.
    QTest::addRow("entities expanding far beyond the file")
        << doc("<!DOCTYPE kvtml [<!ENTITY w \"" + QByteArray(1000, 'w') + "\">]>", QByteArray("&w;").repeated(2000))
        << QString() << "beschädigt";
}

void TestKvtmlFile::encodingsAndEntities()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, error);
    const ExchangeRead r = Kvtml_ReadUnit(bytes);
    if (text.isNull()) {
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        return;
    }
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(entryLines(r.unit.entries), QStringList { QStringLiteral("M %1|b||").arg(text) });
    QCOMPARE(r.unit.description, text);
    // The properties the import window shows, read from the start of the file.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QString title;
    QString comment;
    QVERIFY(Kvtml_ReadInformation(&device, &title, &comment));
    QCOMPARE(title, text);
}

void TestKvtmlFile::deeplyNestedTexts_data()
{
    // A text, pronunciation, comment or title holding elements nested 100,000 deep
    // (700 KB): their text is read without a call per level, which ran out of stack.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // the entry line or the title
    const QByteArray deep
        = "vor" + QByteArray("<b>").repeated(100000) + "tief" + QByteArray("</b>").repeated(100000) + "nach";
    const QByteArray head = "<kvtml version=\"2.0\"><information><title>Titel</title></information><identifiers>"
                            "<identifier id=\"0\"/><identifier id=\"1\"/></identifiers><entries><entry id=\"0\">";
    const QByteArray tail = "</entry></entries></kvtml>";
    QTest::addRow("text") << head + "<translation id=\"0\"><text>" + deep
            + "</text></translation><translation id=\"1\"><text>b</text></translation>"
            + tail << "M vortiefnach|b||";
    QTest::addRow("pronunciation") << head + "<translation id=\"0\"><text>a</text><pronunciation>" + deep
            + "</pronunciation></translation>"
            + tail << "M a||vortiefnach|";
    QTest::addRow("comment") << head + "<translation id=\"1\"><text>b</text><comment>" + deep
            + "</comment></translation>"
            + tail << "M |b||vortiefnach";
    QTest::addRow("title") << "<kvtml version=\"2.0\"><information><title>" + deep + "</title></information></kvtml>"
                           << "vortiefnach";
    QTest::addRow("title cut off inside")
        << "<kvtml version=\"2.0\"><information><title>" + deep.left(deep.size() / 2) << QString();
}

void TestKvtmlFile::deeplyNestedTexts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QString title;
    QString comment;
    const bool isKvtml = Kvtml_ReadInformation(bytes, &title, &comment);
    const ExchangeRead r = Kvtml_ReadUnit(bytes);
    if (expected.isEmpty()) {
        QVERIFY(!isKvtml);
        QVERIFY2(r.error.contains(QStringLiteral("beschädigt")), qPrintable(r.error));
    } else if (expected.startsWith(QLatin1String("M "))) {
        QVERIFY(isKvtml);
        QCOMPARE(title, QStringLiteral("Titel"));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(entryLines(r.unit.entries), QStringList { expected });
    } else {
        QVERIFY(isKvtml);
        QCOMPARE(title, expected);
        QVERIFY(!r.ok); // no languages
    }
}

void TestKvtmlFile::tooManyEntriesStopAtTheLimit()
{
    // One entry with text more than a unit holds, then a damaged rest: the reader stops
    // at the entry beyond the limit instead of reading on (and holding) the whole file.
    QByteArray bytes = "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"/><identifier id=\"1\"/>"
                       "</identifiers><entries><entry id=\"leer\"/>";
    for (int i = 0; i <= kUnitMaxEntries; ++i)
        bytes
            += "<entry id=\"" + QByteArray::number(i) + "\"><translation id=\"1\"><text>w</text></translation></entry>";
    const ExchangeRead full = Kvtml_ReadUnit(bytes + "<entry id=\"0\"/></entries></kvtml>");
    QVERIFY(!full.ok);
    QCOMPARE(full.error, Exchange_TooManyEntriesText());
    const ExchangeRead damagedRest = Kvtml_ReadUnit(bytes + "<entry id=\"x\"></kvtml>");
    QCOMPARE(damagedRest.error, Exchange_TooManyEntriesText());

    // Exactly as many as a unit holds, an empty entry and a repeated id among them, load.
    bytes.chop(bytes.size() - bytes.lastIndexOf("<entry "));
    const ExchangeRead fits = Kvtml_ReadUnit(bytes
                                             + "<entry id=\"0\"><translation id=\"0\"><text>noch einer</text>"
                                               "</translation></entry></entries></kvtml>");
    QVERIFY2(fits.ok, qPrintable(fits.error));
    QCOMPARE(fits.unit.entries.size(), size_t(kUnitMaxEntries));
    QCOMPARE(fits.unit.skippedRows, 1);
}

QTEST_GUILESS_MAIN(TestKvtmlFile)
#include "tst_kvtmlfile.moc"

// The assistant's dialogue table and its page navigation.

#include "assistant/assistantdialogue.h"
#include "base/appinfo.h"

#include <QtTest>

// QtTest runs these slots in order; views runs once for each row that views_data adds.
class TestAssistantDialogue : public QObject {
    Q_OBJECT
private slots:
    void views_data();
    void views();
    void texts();
    void walkThroughAllPages();
};

void TestAssistantDialogue::views_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("nav0");
    QTest::addColumn<QString>("nav1");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("caption");
    // Topic 0 is the start page: it shows the topic list instead of the navigation buttons, uses a
    // lower text box (97 against 121), and its caption has no page count.
    QTest::addRow("start page") << 0 << 0 << ""
                                << "" << 97 << "Assistent";
    // Page index 0 is shown as "Seite 1/12". With no earlier page, the lower button leads back to
    // the topics instead of offering "< Zurück".
    QTest::addRow("first page") << 1 << 0 << "Weiter >"
                                << "Themen" << 121 << "Assistent (Seite 1/12)";
    QTest::addRow("second page") << 1 << 1 << "Weiter >"
                                 << "< Zurück" << 121 << "Assistent (Seite 2/12)";
    // On the last page, index 11, the upper button no longer reads "Weiter >" but "Themen".
    QTest::addRow("last page") << 1 << 11 << "Themen"
                               << "< Zurück" << 121 << "Assistent (Seite 12/12)";
}

void TestAssistantDialogue::views()
{
    QFETCH(int, topic);
    QFETCH(int, page);
    QFETCH(QString, nav0);
    QFETCH(QString, nav1);
    QFETCH(int, height);
    QFETCH(QString, caption);
    const AssistantView v = Assistant_View(topic, page);
    QCOMPARE(v.navigationVisible, topic != 0);
    QCOMPARE(v.topicsVisible, topic == 0);
    // Button captions are compared only where the navigation is visible, so the start page row
    // leaves them empty.
    if (topic != 0) {
        QCOMPARE(v.navigation0, nav0);
        QCOMPARE(v.navigation1, nav1);
    }
    QCOMPARE(v.textHeight, height);
    QCOMPARE(v.caption, caption);
    // The view carries exactly the text that Assistant_Text gives for the same topic and page.
    QCOMPARE(v.text, Assistant_Text(topic, page));
}

void TestAssistantDialogue::texts()
{
    QCOMPARE(Assistant_TopicTitles(), QStringList { QStringLiteral("Einführung in Wendrel") });
    // Texts use CR LF line ends, and the start text has exactly two lines.
    QCOMPARE(Assistant_Text(0, 0).split(QStringLiteral("\r\n")).size(), 2);
    QVERIFY(Assistant_Text(0, 0).startsWith(QStringLiteral("Guten Tag,\r\nIch bin Ihr Assistent")));
    const QStringList first = Assistant_Text(1, 0).split(QStringLiteral("\r\n"));
    QCOMPARE(first.size(), 4);
    QVERIFY(first[1].startsWith(QStringLiteral(" Mit dem \"X\" rechts oben")));
    QCOMPARE(Assistant_Text(1, 4).split(QStringLiteral("\r\n")).size(), 2);
    QVERIFY(Assistant_Text(1, 7).contains(QStringLiteral("Insgestamt bietet Wendrel")));
    QVERIFY(Assistant_Text(1, 10).contains(QStringLiteral("führt: ") + AppInfo_Homepage()
                                           + QStringLiteral(". Dort finden Sie")));
    QVERIFY(Assistant_Text(1, 11).endsWith(QStringLiteral("per eMail: ") + AppInfo_SupportAddress()));
    for (int p = 0; p < 12; ++p)
        QVERIFY2(!Assistant_Text(1, p).isEmpty(), qPrintable(QString::number(p)));
    // Twelve pages are numbered 0 to 11, so index 12 lies past the end and yields an empty text.
    QVERIFY(Assistant_Text(1, 12).isEmpty());
    // What the window shows is the same text, with LF line ends, once its invisible
    // characters are left out.
    for (int p = 0; p < 12; ++p)
        QCOMPARE(Assistant_CopiedText(Assistant_ShownText(1, p)), Assistant_Text(1, p).replace("\r\n", "\n"));
    // Only topic 1 has a title, so asking for the last page of topic 2 gives 0.
    QCOMPARE(Assistant_LastPage(2), 0);
}

void TestAssistantDialogue::walkThroughAllPages()
{
    int topic = 1, page = 0;
    // Pressing the upper button eleven times walks from page 0 to page 11, one page per press.
    // Assistant_Navigate writes the new topic and page back through the two pointers.
    for (int i = 1; i < 12; ++i) {
        Assistant_Navigate(Assistant_View(topic, page).navigation0, &topic, &page);
        QCOMPARE(page, i);
    }
    // "< Zurück" from page 2 leads to page 1, whose lower button reads "Themen".
    page = 1;
    Assistant_Navigate(Assistant_View(topic, page).navigation1, &topic, &page);
    QCOMPARE(page, 0);
    QCOMPARE(Assistant_View(topic, page).navigation1, QStringLiteral("Themen"));
    // "Themen" on the last page returns to the start page.
    page = 11;
    // From the last page the upper button reads "Themen", and pressing it sets both topic and page
    // back to 0.
    Assistant_Navigate(Assistant_View(topic, page).navigation0, &topic, &page);
    QCOMPARE(topic, 0);
    QCOMPARE(page, 0);
}

QTEST_GUILESS_MAIN(TestAssistantDialogue)
#include "tst_assistantdialogue.moc"

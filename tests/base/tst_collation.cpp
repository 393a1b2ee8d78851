// The order of the lists a user reads: German letters beside their base letters, case
// ignored, numbers by value, and a fixed order for names that differ only in case.

#include "base/collation.h"

#include <QtTest>

class TestCollation : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
};

void TestCollation::order_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("sorted");
    QTest::addRow("case ignored") << QStringList { "zeitlos", "Bert", "anna", "Zora" }
                                  << QStringList { "anna", "Bert", "zeitlos", "Zora" };
    QTest::addRow("umlauts beside their letters") << QStringList { "Zug", "Übung", "Ärger", "Abend", "Bach" }
                                                  << QStringList { "Abend", "Ärger", "Bach", "Übung", "Zug" };
    QTest::addRow("sharp s beside ss") << QStringList { "Straße", "Strom", "Strasse", "Stab" }
                                       << QStringList { "Stab", "Strasse", "Straße", "Strom" };
    QTest::addRow("numbers by value") << QStringList { "Lektion 10", "Lektion 2", "Lektion 1", "lektion 3" }
                                      << QStringList { "Lektion 1", "Lektion 2", "lektion 3", "Lektion 10" };
    // Names equal but for case keep one order whatever order they came in.
    QTest::addRow("differ only in case") << QStringList { "verben", "VERBEN", "Verben" }
                                         << QStringList { "VERBEN", "Verben", "verben" };
    // Blanks and punctuation count, before letters and digits.
    QTest::addRow("blanks and punctuation")
        << QStringList { "a.b", "ab", "a b", "a-b", "a" } << QStringList { "a", "a b", "a-b", "a.b", "ab" };
    QTest::addRow("differ only in case, reversed")
        << QStringList { "Verben", "VERBEN", "verben" } << QStringList { "VERBEN", "Verben", "verben" };
}

void TestCollation::order()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, sorted);
    // Long lists are ordered by collation keys: the same order as the comparison.
    QStringList byKeys;
    for (qsizetype i : Text_NameOrder(given))
        byKeys << given[i];
    QCOMPARE(byKeys, sorted);
    Text_SortNames(given);
    QCOMPARE(given, sorted);
}

QTEST_GUILESS_MAIN(TestCollation)
#include "tst_collation.moc"

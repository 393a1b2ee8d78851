// The memory model: the rating a test answer gives, and stability, difficulty and
// interval after whole review histories, against figures worked out apart from the
// program (tests/data/lessonfiles/fsrs_expected.py prints them).

#include "lessonfiles/fsrs.h"

#include <QtTest>
#include <vector>

Q_DECLARE_METATYPE(FsrsRating)

namespace {

struct Review {
    int grade; // 1 Again ... 4 Easy
    int days; // since the previous review
};

} // namespace
Q_DECLARE_METATYPE(std::vector<Review>)

class TestFsrs : public QObject {
    Q_OBJECT
private slots:
    void rating_data();
    void rating();
    void histories_data();
    void histories();
    void retrievabilityFallsToRetentionAtInterval();
    void intervalBounds();
};

void TestFsrs::rating_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<FsrsRating>("expected");
    QTest::newRow("right") << true << false << false << FsrsRating::Good;
    QTest::newRow("right after hint") << true << true << false << FsrsRating::Hard;
    QTest::newRow("wrong") << false << false << false << FsrsRating::Again;
    QTest::newRow("wrong after hint") << false << true << false << FsrsRating::Again;
    QTest::newRow("timed out") << false << false << true << FsrsRating::Again;
    // Typed right but only after the time ran out: the entry was not recalled in time.
    QTest::newRow("right but timed out") << true << false << true << FsrsRating::Again;
}

void TestFsrs::rating()
{
    QFETCH(bool, right);
    QFETCH(bool, hint);
    QFETCH(bool, timedOut);
    QFETCH(FsrsRating, expected);
    QCOMPARE(Fsrs_RatingFromAnswer(right, hint, timedOut), expected);
}

void TestFsrs::histories_data()
{
    QTest::addColumn<std::vector<Review>>("history");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");
    QTest::addColumn<int>("interval90");
    QTest::addColumn<int>("interval80");
    // Figures from fsrs_expected.py.
    QTest::newRow("good once") << std::vector<Review> { { 3, 0 } } << 2.306500 << 2.118104 << 2 << 8;
    QTest::newRow("again once") << std::vector<Review> { { 1, 0 } } << 0.212000 << 6.413300 << 1 << 1;
    QTest::newRow("hard once") << std::vector<Review> { { 2, 0 } } << 1.293100 << 5.112171 << 1 << 4;
    QTest::newRow("good good on time") << std::vector<Review> { { 3, 0 }, { 3, 2 } } << 10.964332 << 2.111214 << 11
                                       << 36;
    QTest::newRow("good good late") << std::vector<Review> { { 3, 0 }, { 3, 10 } } << 25.108720 << 2.111214 << 25 << 83;
    QTest::newRow("good then again") << std::vector<Review> { { 3, 0 }, { 1, 3 } } << 0.636851 << 7.394503 << 1 << 2;
    QTest::newRow("again hard good") << std::vector<Review> { { 1, 0 }, { 2, 1 }, { 3, 2 } } << 4.230049 << 7.591834
                                     << 4 << 14;
    QTest::newRow("same day again") << std::vector<Review> { { 3, 0 }, { 1, 0 } } << 0.775084 << 7.394503 << 1 << 3;
    QTest::newRow("same day good") << std::vector<Review> { { 3, 0 }, { 3, 0 } } << 2.306500 << 2.111214 << 2 << 8;
    QTest::newRow("long run") << std::vector<Review> { { 3, 0 },  { 3, 2 }, { 3, 7 }, { 3, 20 },
                                                       { 1, 60 }, { 3, 1 }, { 3, 4 } }
                              << 12.132145 << 7.363409 << 12 << 40;
}

void TestFsrs::histories()
{
    QFETCH(std::vector<Review>, history);
    QFETCH(double, stability);
    QFETCH(double, difficulty);
    QFETCH(int, interval90);
    QFETCH(int, interval80);
    FsrsState state = Fsrs_First(FsrsRating(history.front().grade));
    for (size_t i = 1; i < history.size(); ++i)
        state = Fsrs_Next(state, FsrsRating(history[i].grade), history[i].days);
    QVERIFY2(qAbs(state.stability - stability) < 1e-5, qPrintable(QString::number(state.stability, 'f', 6)));
    QVERIFY2(qAbs(state.difficulty - difficulty) < 1e-5, qPrintable(QString::number(state.difficulty, 'f', 6)));
    QCOMPARE(Fsrs_IntervalDays(state.stability, 0.9), interval90);
    QCOMPARE(Fsrs_IntervalDays(state.stability, 0.8), interval80);
}

void TestFsrs::retrievabilityFallsToRetentionAtInterval()
{
    // By the curve's definition, recall is 90 % after S days, and the interval for 90 %
    // is S itself.
    QVERIFY(qAbs(Fsrs_Retrievability(17.0, 17.0) - 0.9) < 1e-9);
    QCOMPARE(Fsrs_Retrievability(5.0, 0.0), 1.0);
    QCOMPARE(Fsrs_IntervalDays(17.4, 0.9), 17);
}

void TestFsrs::intervalBounds()
{
    QCOMPARE(Fsrs_IntervalDays(0.001, 0.97), 1); // at least a day
    QCOMPARE(Fsrs_IntervalDays(36500, 0.7), 36500); // at most a hundred years
    // A retention outside 70-97 % is held to the range.
    QCOMPARE(Fsrs_IntervalDays(10, 0.5), Fsrs_IntervalDays(10, 0.7));
    QCOMPARE(Fsrs_IntervalDays(10, 1.0), Fsrs_IntervalDays(10, 0.97));
}

QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"

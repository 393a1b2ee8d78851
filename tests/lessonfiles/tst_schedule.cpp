// The schedule of due entries: its file (what is written, what is read back, what is
// skipped), following units, answers, the editor's changes in place, what is due today
// and the figures of the progress view, and the login's finishing of moves cut short.

#include "base/records.h"
#include "base/today.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "lessonfilestest.h"
#include "tests/common/testsupport.h"

#include <QDate>
#include <QtTest>

namespace {

const qint64 kDay = QDate(2026, 3, 10).toJulianDay();

SchedCard card(qint64 due, double stability = 5, qint64 last = kDay - 5)
{
    SchedCard c;
    c.stability = stability;
    c.difficulty = 4.5;
    c.lastDay = last;
    c.dueDay = due;
    c.reviews = 2;
    c.lapses = 1;
    return c;
}

quint64 key(const char *foreign)
{
    return Sched_Key(QString::fromUtf8(foreign), QStringLiteral("x"));
}

QStringList units(const ScheduleStore &store)
{
    QStringList u = store.keys();
    u.sort();
    return u;
}

} // namespace

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void fileRoundTrip();
    void unreadableLinesAreSkipped_data();
    void unreadableLinesAreSkipped();
    void wrongVersion();
    void keyIgnoresPronunciationAndRemark();
    void followsUnits();
    void finishingMovesTwiceChangesNothing();
    void answers();
    void rekey_data();
    void rekey();
    void dueCountAndDoneToday();
    void unitStats();
    void todayFromEnvironment();
    void loginFinishesMovesAndDropsGoneUnits();
    void damagedFileIsKeptAside();
    void editorSaveCarriesLines();
    void settingsRead_data();
    void settingsRead();
};

void TestSchedule::fileRoundTrip()
{
    ScheduleStore store;
    store[QStringLiteral("Anna/Englisch/Verben.wdu")].cards.insert(key("go"), card(kDay + 3, 12.345678));
    store[QStringLiteral("Anna/Englisch/Verben.wdu")].recall[kDay - 1] = { 7, 5 };
    // Names with what would break a line or a field.
    store[QStringLiteral("Anna/100% Tab\there/Zeile\nneu.wdu")].cards.insert(key("a"), card(kDay));
    store[QStringLiteral("Anna/Łódź/Słowa.wdu")].cards.insert(key("b"), card(kDay));
    const QByteArray bytes = SchedStore_Serialize(store);
    QVERIFY(bytes.startsWith("Wendrel-Schedule v1\n"));
    QVERIFY(bytes.contains(QByteArray("Anna/Englisch/Verben.wdu\t")
                           + QByteArray::number(key("go"), 16).rightJustified(16, '0')
                           + "\t12.345678\t4.500000\t2026-03-05\t2026-03-13\t2\t1\n"));
    QVERIFY(bytes.contains("=Anna/Englisch/Verben.wdu\t2026-03-09\t7\t5\n"));
    QVERIFY(bytes.contains("Anna/100%25 Tab%09here/Zeile%0Aneu.wdu\t"));
    ScheduleStore back;
    QCOMPARE(SchedStore_Parse(bytes, &back), SchedRead::Ok);
    QCOMPARE(units(back), units(store));
    const SchedCard &c = back[QStringLiteral("Anna/Englisch/Verben.wdu")].cards[key("go")];
    QCOMPARE(c.stability, 12.345678);
    QCOMPARE(c.dueDay, kDay + 3);
    QCOMPARE(c.lapses, 1);
    QCOMPARE(back[QStringLiteral("Anna/Englisch/Verben.wdu")].recall[kDay - 1].right, 5);
    QCOMPARE(SchedStore_Serialize(back), bytes); // written the same way again
}

void TestSchedule::unreadableLinesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addRow("too few fields") << QByteArray("A/u.wdu\t0123456789abcdef\t1\t5\t2026-03-01\t2026-03-02\t1\n");
    QTest::addRow("too many fields") << QByteArray(
        "A/u.wdu\t0123456789abcdef\t1\t5\t2026-03-01\t2026-03-02\t1\t0\t9\n");
    QTest::addRow("short key") << QByteArray("A/u.wdu\t0123\t1\t5\t2026-03-01\t2026-03-02\t1\t0\n");
    QTest::addRow("no date") << QByteArray("A/u.wdu\t0123456789abcdef\t1\t5\t2026-02-30\t2026-03-02\t1\t0\n");
    QTest::addRow("negative") << QByteArray("A/u.wdu\t0123456789abcdef\t-1\t5\t2026-03-01\t2026-03-02\t1\t0\n");
    // Found by the fuzz target: a signed year was read and written back as another day.
    QTest::addRow("year with a sign") << QByteArray("A/u.wdu\t0123456789abcdef\t1\t5\t-126-03-01\t2026-03-02\t1\t0\n");
    QTest::addRow("year 0") << QByteArray("=A/u.wdu\t0000-03-01\t1\t1\n");
    QTest::addRow("text") << QByteArray("A/u.wdu\t0123456789abcdef\tx\t5\t2026-03-01\t2026-03-02\t1\t0\n");
    QTest::addRow("no unit") << QByteArray("\t0123456789abcdef\t1\t5\t2026-03-01\t2026-03-02\t1\t0\n");
    QTest::addRow("more right than answers") << QByteArray("=A/u.wdu\t2026-03-01\t1\t2\n");
    QTest::addRow("NUL in the name") << QByteArrayLiteral(
        "A/u\0.wdu\t0123456789abcdef\t1\t5\t2026-03-01\t2026-03-02\t1\t0\n");
}

void TestSchedule::unreadableLinesAreSkipped()
{
    QFETCH(QByteArray, line);
    const QByteArray good("B/v.wdu\tfedcba9876543210\t1.5\t5\t2026-03-01\t2026-03-02\t1\t0\r\n");
    ScheduleStore store;
    QCOMPARE(SchedStore_Parse("Wendrel-Schedule v1\r\n" + line + good, &store), SchedRead::Ok);
    QCOMPARE(units(store), QStringList { "B/v.wdu" });
    QCOMPARE(store[QStringLiteral("B/v.wdu")].cards.size(), 1);
}

void TestSchedule::wrongVersion()
{
    ScheduleStore store;
    QCOMPARE(SchedStore_Parse("Wendrel-Schedule v2\nB/v.wdu\tfedcba9876543210\t1.5\t5\t2026-03-01\t2026-03-02\t1\t0\n",
                              &store),
             SchedRead::WrongVersion);
    QCOMPARE(SchedStore_Parse(QByteArray(), &store), SchedRead::WrongVersion);
}

void TestSchedule::keyIgnoresPronunciationAndRemark()
{
    MainVoc m;
    m.Foreign = QStringLiteral("house");
    m.Native = QStringLiteral("Haus");
    m.Pronun = QStringLiteral("haʊs");
    m.SubItems.push_back({ QStringLiteral("home"), QStringLiteral("Heim"), {}, QStringLiteral("remark") });
    m.SubItems.push_back({}); // empty: no entry
    const std::vector<quint64> keys = Sched_UnitKeys({ m });
    QCOMPARE(keys,
             (std::vector<quint64> { Sched_Key(QStringLiteral("house"), QStringLiteral("Haus")),
                                     Sched_Key(QStringLiteral("home"), QStringLiteral("Heim")) }));
    // The two texts are kept apart: moving a letter across does not give the same key.
    QVERIFY(Sched_Key(QStringLiteral("ab"), QStringLiteral("c"))
            != Sched_Key(QStringLiteral("a"), QStringLiteral("bc")));
}

void TestSchedule::followsUnits()
{
    ScheduleStore store;
    for (const char *u : { "A/Eng/v.wdu", "A/Eng/v.wd1", "A/Eng/Tief/t.wdu", "A/Englisch/x.wdu", "A/y.wdu" })
        store[QString::fromUtf8(u)].cards.insert(key(u), card(kDay));
    QVERIFY(SchedStore_Rename(store, QStringLiteral("A/Eng/v.wdu"), QStringLiteral("A/Eng/w.wdu")));
    QCOMPARE(units(store),
             QStringList({ "A/Eng/Tief/t.wdu", "A/Eng/w.wd1", "A/Eng/w.wdu", "A/Englisch/x.wdu", "A/y.wdu" }));
    QVERIFY(store[QStringLiteral("A/Eng/w.wdu")].cards.contains(key("A/Eng/v.wdu")));
    // The sibling whose name starts alike stays.
    QVERIFY(SchedStore_RenameDir(store, QStringLiteral("A/Eng"), QStringLiteral("A/E2")));
    QCOMPARE(units(store),
             QStringList({ "A/E2/Tief/t.wdu", "A/E2/w.wd1", "A/E2/w.wdu", "A/Englisch/x.wdu", "A/y.wdu" }));
    QVERIFY(SchedStore_Delete(store, QStringLiteral("A/E2/w.wdu")));
    QCOMPARE(units(store), QStringList({ "A/E2/Tief/t.wdu", "A/Englisch/x.wdu", "A/y.wdu" }));
    QVERIFY(SchedStore_DeleteDir(store, QStringLiteral("a/e2"))); // folder names as the log compares them
    QCOMPARE(units(store), QStringList({ "A/Englisch/x.wdu", "A/y.wdu" }));
    QVERIFY(!SchedStore_Delete(store, QStringLiteral("A/none.wdu")));
    QVERIFY(!SchedStore_Rename(store, QString(), QStringLiteral("A/z.wdu")));
    QVERIFY(!SchedStore_DeleteDir(store, QString()));
}

void TestSchedule::finishingMovesTwiceChangesNothing()
{
    // A kill after the schedule followed but before the journal went: the login finishes
    // the same moves again, which must find nothing left to move.
    ScheduleStore store;
    store[QStringLiteral("A/a.wdu")].cards.insert(1, card(kDay));
    store[QStringLiteral("A/b.wdu")].cards.insert(2, card(kDay));
    const std::vector<TendMove> moves { { TendMoveKind::Unit, QStringLiteral("A/a.wdu"), QStringLiteral("A/c.wdu") },
                                        { TendMoveKind::Folder, QStringLiteral("A"), QStringLiteral("B") },
                                        { TendMoveKind::Unit, QStringLiteral("B/b.wdu"), QStringLiteral("B/a.wdu") } };
    const QSet<QString> present { QStringLiteral("B"), QStringLiteral("B/c.wdu"), QStringLiteral("B/a.wdu") };
    const auto exists = [&](const QString &p) { return present.contains(p); };
    QVERIFY(SchedStore_FinishMoves(store, moves, exists));
    QCOMPARE(units(store), QStringList({ "B/a.wdu", "B/c.wdu" }));
    QVERIFY(store[QStringLiteral("B/a.wdu")].cards.contains(2));
    QVERIFY(store[QStringLiteral("B/c.wdu")].cards.contains(1));
    QVERIFY(!SchedStore_FinishMoves(store, moves, exists));
    QCOMPARE(units(store), QStringList({ "B/a.wdu", "B/c.wdu" }));
}

void TestSchedule::answers()
{
    ScheduleStore store;
    const QString unit = QStringLiteral("A/u.wdu");
    SchedStore_Answer(store, unit, 1, FsrsRating::Good, kDay, 0.9);
    SchedCard c = store[unit].cards[1];
    QCOMPARE(c.reviews, 1);
    QCOMPARE(c.lapses, 0);
    QCOMPARE(c.lastDay, kDay);
    QCOMPARE(c.dueDay, kDay + 2); // S = 2.3065 at 90 %
    QVERIFY(store[unit].recall.empty()); // a new entry was not due
    // Due two days later and missed: a lapse, due tomorrow, a wrong due answer.
    SchedStore_Answer(store, unit, 1, FsrsRating::Again, kDay + 2, 0.9);
    c = store[unit].cards[1];
    QCOMPARE(c.reviews, 2);
    QCOMPARE(c.lapses, 1);
    QCOMPARE(c.dueDay, kDay + 3);
    QCOMPARE(store[unit].recall[kDay + 2].answers, 1);
    QCOMPARE(store[unit].recall[kDay + 2].right, 0);
    // A lower retention asks later; answers older than 30 days fall out of the recall.
    SchedStore_Answer(store, unit, 2, FsrsRating::Good, kDay + 40, 0.8);
    QCOMPARE(store[unit].cards[2].dueDay, kDay + 40 + 8);
    QVERIFY(store[unit].recall.empty());
}

void TestSchedule::rekey_data()
{
    QTest::addColumn<QList<int>>("before"); // keys in unit order
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QList<int>>("expected"); // "new key * 100 + old key" of each line after
    QTest::addRow("nothing changed") << QList<int> { 1, 2, 3 } << QList<int> { 1, 2, 3 }
                                     << QList<int> { 101, 202, 303 };
    QTest::addRow("typo fixed") << QList<int> { 1, 2, 3 } << QList<int> { 1, 9, 3 } << QList<int> { 101, 303, 902 };
    QTest::addRow("entry removed") << QList<int> { 1, 2, 3 } << QList<int> { 1, 3 } << QList<int> { 101, 303 };
    QTest::addRow("entry added") << QList<int> { 1, 2 } << QList<int> { 1, 7, 2 } << QList<int> { 101, 202 };
    QTest::addRow("reordered") << QList<int> { 1, 2, 3 } << QList<int> { 3, 1, 2 } << QList<int> { 101, 202, 303 };
    // Two went, one came: only the one at the same place carries its line.
    QTest::addRow("edited and removed") << QList<int> { 1, 2, 3 } << QList<int> { 1, 8 } << QList<int> { 101, 802 };
    QTest::addRow("edited one and added one at the end")
        << QList<int> { 1, 2 } << QList<int> { 5, 2, 6 } << QList<int> { 202, 501 };
}

void TestSchedule::rekey()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(QList<int>, expected);
    ScheduleStore store;
    const QString unit = QStringLiteral("A/u.wdu");
    for (int k : before) {
        SchedCard c = card(kDay);
        c.reviews = k; // marks where a line came from
        store[unit].cards.insert(quint64(k), c);
    }
    SchedStore_Rekey(store, unit, std::vector<quint64>(before.begin(), before.end()),
                     std::vector<quint64>(after.begin(), after.end()));
    QList<int> got;
    for (auto it = store[unit].cards.cbegin(); it != store[unit].cards.cend(); ++it)
        got << int(it.key()) * 100 + it->reviews;
    std::sort(got.begin(), got.end());
    QCOMPARE(got, expected);
}

void TestSchedule::dueCountAndDoneToday()
{
    ScheduleStore store;
    store[QStringLiteral("A/a.wdu")].cards.insert(1, card(kDay - 10));
    store[QStringLiteral("A/a.wdu")].cards.insert(2, card(kDay + 1)); // not yet
    store[QStringLiteral("A/b.wdu")].cards.insert(3, card(kDay));
    store[QStringLiteral("A/b.wdu")].cards.insert(4, card(kDay - 3));
    store[QStringLiteral("A/c.wdu")].cards.insert(5, card(kDay - 20));
    QCOMPARE(SchedStore_DueCount(store, QStringLiteral("A/a.wdu"), kDay), 1);
    QCOMPARE(SchedStore_DueCount(store, QStringLiteral("A/a.wdu"), kDay + 1), 2);

    store[QStringLiteral("A/b.wdu")].cards[3].lastDay = kDay;
    store[QStringLiteral("A/b.wdu")].cards[3].reviews = 1;
    store[QStringLiteral("A/b.wdu")].cards[4].lastDay = kDay;
    const SchedToday done = SchedStore_DoneToday(store, kDay);
    QCOMPARE(done.fresh, 1);
    QCOMPARE(done.reviews, 1);
}

void TestSchedule::unitStats()
{
    ScheduleStore store;
    SchedUnit &u = store[QStringLiteral("A/u.wdu")];
    u.cards.insert(1, card(kDay - 2, 3)); // learning, overdue
    u.cards.insert(2, card(kDay + 13, 21)); // known, last day of the forecast
    u.cards.insert(3, card(kDay + 14, 40)); // known, beyond the forecast
    u.cards.insert(99, card(kDay, 1)); // no longer in the unit
    u.recall[kDay - 29] = { 4, 3 };
    u.recall[kDay - 30] = { 5, 0 }; // older than 30 days
    const SchedUnitStats s = SchedStore_UnitStats(store, QStringLiteral("A/u.wdu"), { 1, 2, 3, 4, 5, 5 }, kDay);
    QCOMPARE(s.fresh, 2);
    QCOMPARE(s.learning, 1);
    QCOMPARE(s.known, 2);
    QCOMPARE(s.recallAnswers, 4);
    QCOMPARE(s.recallRight, 3);
    std::vector<int> forecast(14, 0);
    forecast[0] = 1;
    forecast[13] = 1;
    QCOMPARE(s.forecast, forecast);
}

void TestSchedule::todayFromEnvironment()
{
    qputenv("WENDREL_TODAY", "2027-02-28");
    QCOMPARE(Today_Date(), QDate(2027, 2, 28));
    qputenv("WENDREL_TODAY", "2027-02-30"); // no date: the clock's
    QCOMPARE(Today_Date(), QDate::currentDate());
    qunsetenv("WENDREL_TODAY");
    QCOMPARE(Today_Day(), QDate::currentDate().toJulianDay());
}

void TestSchedule::loginFinishesMovesAndDropsGoneUnits()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    putUserFile(QStringLiteral("Anna/Neu/b.wdu"), "x");
    putUserFile(QStringLiteral("Anna/c.wdu"), "x");
    ScheduleStore &store = Sched_Store();
    store[QStringLiteral("Anna/Alt/b.wdu")].cards.insert(1, card(kDay)); // its folder was renamed
    store[QStringLiteral("Anna/c.wdu")].cards.insert(2, card(kDay));
    store[QStringLiteral("Anna/gone.wdu")].cards.insert(3, card(kDay)); // deleted, kill before the save
    QVERIFY(Sched_Save());
    QVERIFY(writeBytes(
        Tends_MovesFilePath(),
        TendMoves_Serialize({ { TendMoveKind::Folder, QStringLiteral("Anna/Alt"), QStringLiteral("Anna/Neu") } })));
    Sched_Load();
    // While moves are finished, gone units wait: a companion file left behind by the
    // kill is moved only by the progress log's load.
    QCOMPARE(units(Sched_Store()), QStringList({ "Anna/Neu/b.wdu", "Anna/c.wdu", "Anna/gone.wdu" }));
    // Saved at once, and the journal is left for the progress log.
    QVERIFY(readBytes(Sched_FilePath()).contains("Anna/Neu/b.wdu\t"));
    QVERIFY(QFileInfo::exists(Tends_MovesFilePath()));
    QVERIFY(QFile::remove(Tends_MovesFilePath()));
    Sched_Load();
    QCOMPARE(units(Sched_Store()), QStringList({ "Anna/Neu/b.wdu", "Anna/c.wdu" }));
    QVERIFY(!readBytes(Sched_FilePath()).contains("Anna/gone.wdu"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestSchedule::damagedFileIsKeptAside()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    QVERIFY(writeBytes(Sched_FilePath(), "something else\n"));
    env.prompter.expectMessage(QStringLiteral("Das Format des Lernplans (Schedule.dat) ist ungültig!"));
    Sched_Load();
    QVERIFY(Sched_Store().isEmpty());
    QCOMPARE(readBytes(Sched_FilePath() + QStringLiteral(".alt")), QByteArray("something else\n"));
    WENDREL_VERIFY_CLEAN(env);
}

// The editor saves a unit in which one entry's typo was fixed, one entry's remark
// changed and one entry removed: the fixed entry keeps its history under its new texts,
// the remark changes nothing, the removed entry's line goes. A save that resets the
// unit's progress drops all its lines.
void TestSchedule::editorSaveCarriesLines()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString path = AppInfo.usersDir + QStringLiteral("/Anna/e.wdu");
    const auto entry = [](const char *foreign, const char *native, const char *remark = "") {
        return MainVoc { QString::fromUtf8(foreign), QString::fromUtf8(native), {}, QString::fromUtf8(remark), {} };
    };
    UnitVocs = { entry("hosue", "Haus"), entry("tree", "Baum"), entry("cat", "Katze") };
    QVERIFY(Files_SaveUnit(path, false, 1));
    ScheduleStore &store = Sched_Store();
    for (const MainVoc &m : UnitVocs) {
        SchedCard c = card(kDay + 4);
        c.reviews = int(m.Foreign.size()); // tells the lines apart
        store[QStringLiteral("Anna/e.wdu")].cards.insert(Sched_Key(m.Foreign, m.Native), c);
    }
    QVERIFY(Sched_Save());

    UnitVocs = { entry("house", "Haus"), entry("tree", "Baum", "a remark") };
    QVERIFY(Files_SaveUnit(path, false, 1));
    ScheduleStore onDisk;
    QCOMPARE(SchedStore_Parse(readBytes(Sched_FilePath()), &onDisk), SchedRead::Ok);
    const QHash<quint64, SchedCard> cards = onDisk.value(QStringLiteral("Anna/e.wdu")).cards;
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards.value(Sched_Key(QStringLiteral("house"), QStringLiteral("Haus"))).reviews, 5);
    QCOMPARE(cards.value(Sched_Key(QStringLiteral("tree"), QStringLiteral("Baum"))).reviews, 4);

    // Saved over with "reset the progress": the lines go with the results.
    QVERIFY(Files_SaveUnit(path, false, 0));
    QVERIFY(!readBytes(Sched_FilePath()).contains("Anna/e.wdu"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestSchedule::settingsRead_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<int>>("expected"); // due only, new, reviews, retention
    QTest::addRow("no file") << QByteArray() << QList<int> { 0, 20, 200, 90 };
    QTest::addRow("set") << QByteArray("[Faellig]\nNurFaellige=true\nNeuProTag=5\nWiederholungenProTag=50\n"
                                       "Behaltensquote=85\n")
                         << QList<int> { 1, 5, 50, 85 };
    QTest::addRow("out of range") << QByteArray("[Faellig]\nNeuProTag=-3\nBehaltensquote=120\n")
                                  << QList<int> { 0, 0, 200, 97 };
    QTest::addRow("retention too low") << QByteArray("[Faellig]\nBehaltensquote=50\n") << QList<int> { 0, 20, 200, 70 };
    QTest::addRow("not numbers") << QByteArray("[Faellig]\nNeuProTag=viele\nBehaltensquote=\n")
                                 << QList<int> { 0, 20, 200, 90 };
}

void TestSchedule::settingsRead()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<int>, expected);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    if (!ini.isEmpty())
        QVERIFY(writeBytes(QFileInfo(Sched_FilePath()).absolutePath() + QStringLiteral("/Schedule.ini"), ini));
    const SchedSettings s = Sched_Settings();
    QCOMPARE((QList<int> { s.dueOnly ? 1 : 0, s.newPerDay, s.reviewsPerDay, s.retention }), expected);
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"

// The schedule of due entries follows the lesson manager's operations as the progress
// log does: lines of deleted units and folders go, renamed and moved units take theirs
// along (companion included), a copy starts new, a unit pasted over another drops the
// other's lines; and a kill at any step of a move loses no line.

#include "lessonfiles/schedule.h"
#include "lessonmanager/fileops.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanagertest.h"
#include "tests/common/testsupport.h"

#include <QtTest>

namespace {

const QStringList kUnits { "Anna/Englisch/Verben.wdu", "Anna/Englisch/Verben.wd1", "Anna/Englisch/Adjektive.wdu",
                           "Anna/Eng/Farben.wdu", "Anna/Latein/Verben.wdu" };

// Anna's units, each with one schedule line whose key tells where it came from, saved.
void scheduledUnits()
{
    logInUser(QStringLiteral("Anna"));
    Sched_Reset();
    for (const QString &u : kUnits) {
        putUserFile(u, unitFile());
        SchedCard c;
        c.stability = 3;
        c.difficulty = 5;
        c.lastDay = c.dueDay = 2461000;
        Sched_Store()[u].cards.insert(quint64(kUnits.indexOf(u) + 1), c);
    }
    QVERIFY(Sched_Save());
}

// "unit:key" of every line of the file on disk, sorted.
QStringList onDisk()
{
    ScheduleStore store;
    SchedStore_Parse(readBytes(Sched_FilePath()), &store);
    QStringList out;
    for (auto it = store.cbegin(); it != store.cend(); ++it) {
        for (auto c = it->cards.keyBegin(); c != it->cards.keyEnd(); ++c)
            out << it.key() + QLatin1Char(':') + QString::number(*c);
    }
    out.sort();
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class TestFileOpsSchedule : public QObject {
    Q_OBJECT
private slots:
    void operations_data();
    void operations();
    void killDuringAMove_data();
    void killDuringAMove();
};

void TestFileOpsSchedule::operations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("expected");
    const QString e2 = QStringLiteral("Anna/Englisch/Adjektive.wdu:3");
    const QString f4 = QStringLiteral("Anna/Eng/Farben.wdu:4");
    const QString l5 = QStringLiteral("Anna/Latein/Verben.wdu:5");
    QTest::addRow("delete unit") << 0 << QStringList { e2, f4, l5 };
    QTest::addRow("delete folder") << 1 << QStringList { f4, l5 };
    QTest::addRow("rename unit") << 2
                                 << QStringList { "Anna/Englisch/Neu.wdu:1", "Anna/Englisch/Neu.wd1:2", e2, f4, l5 };
    QTest::addRow("rename folder") << 3
                                   << QStringList { "Anna/English/Verben.wdu:1", "Anna/English/Verben.wd1:2",
                                                    "Anna/English/Adjektive.wdu:3", f4, l5 };
    QTest::addRow("move unit") << 4 << QStringList { "Anna/Eng/Verben.wdu:1", "Anna/Eng/Verben.wd1:2", e2, f4, l5 };
    QTest::addRow("copy unit") << 5
                               << QStringList { "Anna/Englisch/Verben.wdu:1", "Anna/Englisch/Verben.wd1:2", e2, f4,
                                                l5 };
    // The copy lands on Latein/Verben: that unit's lines go, the copy starts new.
    QTest::addRow("copy over a unit") << 6
                                      << QStringList { "Anna/Englisch/Verben.wdu:1", "Anna/Englisch/Verben.wd1:2", e2,
                                                       f4 };
    QTest::addRow("move over a unit") << 7
                                      << QStringList { "Anna/Latein/Verben.wdu:1", "Anna/Latein/Verben.wd1:2", e2, f4 };
}

void TestFileOpsSchedule::operations()
{
    QFETCH(int, operation);
    QFETCH(QStringList, expected);
    TestEnv env;
    scheduledUnits();
    QString newName;
    SourceFileRecord source { QStringLiteral("Anna/Englisch/Verben.wdu"), operation == 5 || operation == 6 };
    FileOpResult r = FileOpResult::Cancelled;
    switch (operation) {
    case 0:
        env.prompter.expectMessage(QStringLiteral("Soll die Lektion"), MsgResult::Yes);
        r = FileOps_KillUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"));
        break;
    case 1:
        env.prompter.expectMessage(QStringLiteral("Das Löschen eines Ordners"), MsgResult::Yes);
        r = FileOps_KillDir(QStringLiteral("Anna/Englisch"));
        break;
    case 2:
        env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Neu"));
        r = FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName);
        break;
    case 3:
        env.prompter.expectInput(QStringLiteral("folgenden Ordner"), QStringLiteral("English"));
        r = FileOps_RenameDir(QStringLiteral("Anna/Englisch"), &newName);
        break;
    case 4:
    case 5:
        r = FileOps_Paste(source, QStringLiteral("Anna/Eng"), { QStringLiteral("Farben") });
        break;
    default:
        env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
        r = FileOps_Paste(source, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") });
        break;
    }
    QCOMPARE(r, FileOpResult::Done);
    QCOMPARE(onDisk(), sorted(expected));
    // What the login reads back is the same.
    Sched_Load();
    QCOMPARE(Sched_Store().size(), qsizetype(QSet<QString>(expected.begin(), expected.end()).size()));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOpsSchedule::killDuringAMove_data()
{
    QTest::addColumn<int>("operation"); // 0 rename a unit, 1 rename a folder, 2 move a unit
    QTest::addColumn<bool>("scheduleSaved"); // killed after the schedule's save, before the log's
    QTest::addColumn<QStringList>("expected");
    const QStringList renamed { "Anna/Englisch/Neu.wdu:1", "Anna/Englisch/Neu.wd1:2", "Anna/Englisch/Adjektive.wdu:3",
                                "Anna/Eng/Farben.wdu:4", "Anna/Latein/Verben.wdu:5" };
    const QStringList folder { "Anna/English/Verben.wdu:1", "Anna/English/Verben.wd1:2", "Anna/English/Adjektive.wdu:3",
                               "Anna/Eng/Farben.wdu:4", "Anna/Latein/Verben.wdu:5" };
    const QStringList moved { "Anna/Eng/Verben.wdu:1", "Anna/Eng/Verben.wd1:2", "Anna/Englisch/Adjektive.wdu:3",
                              "Anna/Eng/Farben.wdu:4", "Anna/Latein/Verben.wdu:5" };
    QTest::addRow("unit renamed, before") << 0 << false << renamed;
    QTest::addRow("unit renamed, between") << 0 << true << renamed;
    QTest::addRow("folder renamed, before") << 1 << false << folder;
    QTest::addRow("folder renamed, between") << 1 << true << folder;
    QTest::addRow("unit moved, before") << 2 << false << moved;
    QTest::addRow("unit moved, between") << 2 << true << moved;
}

// The program killed behind the last file step, before the schedule followed ("before"),
// or after the schedule's save but before the log's removed the journal ("between"):
// the next login (schedule first, then log) finds every line under the new names.
void TestFileOpsSchedule::killDuringAMove()
{
    QFETCH(int, operation);
    QFETCH(bool, scheduleSaved);
    QFETCH(QStringList, expected);
    TestEnv env;
    scheduledUnits();
    AppState.tendencies = { logged(QStringLiteral("Anna/Englisch/Verben.wdu"), 10) };
    Tends_Save();
    DiskAtKill atKill;
    QCOMPARE(moveRecordingLastStep(env, operation, &atKill), FileOpResult::Done);
    QVERIFY(!atKill.journal.isEmpty());
    if (scheduleSaved)
        atKill.schedule = readBytes(Sched_FilePath());
    QVERIFY(writeBytes(Sched_FilePath(), atKill.schedule));
    QVERIFY(writeBytes(Tends_FilePath(), atKill.log));
    QVERIFY(writeBytes(Tends_MovesFilePath(), atKill.journal));

    Sched_Load();
    Tends_Load();
    QCOMPARE(onDisk(), sorted(expected));
    QVERIFY(!QFileInfo::exists(Tends_MovesFilePath()));
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestFileOpsSchedule)
#include "tst_fileops_schedule.moc"

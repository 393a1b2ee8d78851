// The lesson manager's column "Fällig": for each unit of the folder shown, the entries
// the schedule has due today, overdue ones included; a unit without lines shows 0, and
// the column sorts by value.

#include "base/today.h"
#include "lessonfiles/schedule.h"
#include "lessonmanager/frmfilehandler.h"
#include "lessonmanagertest.h"
#include "tests/common/testsupport.h"

#include <QTreeWidget>
#include <QtTest>

class TestGuiDueColumn : public QObject {
    Q_OBJECT
private slots:
    void dueCounts();
};

void TestGuiDueColumn::dueCounts()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    putUnits({ "Anna/Verben.wdu", "Anna/Farben.wdu", "Anna/Zahlen.wdu", "Anna/Latein/Verben.wdu" });
    const qint64 today = Today_Day();
    const auto schedule = [today](const QString &unit, std::initializer_list<int> dueIn) {
        quint64 key = 0;
        for (int days : dueIn) {
            SchedCard c;
            c.stability = 3;
            c.difficulty = 5;
            c.lastDay = today - 3;
            c.dueDay = today + days;
            c.reviews = 1;
            Sched_Store()[unit].cards.insert(++key, c);
        }
    };
    schedule(QStringLiteral("Anna/Verben.wdu"), { -4, 0, 1, 0 }); // three due
    schedule(QStringLiteral("Anna/Farben.wdu"), { 2 }); // none yet
    schedule(QStringLiteral("Anna/Latein/Verben.wdu"), { 0, 0, 0, 0, 0 }); // another folder's
    AppState.loadPurpose = 3;
    frmFileHandler w;
    w.Form_Load();
    w.show();
    QCOMPARE(w.lvFileList->headerItem()->text(4), QStringLiteral("Fällig"));
    QStringList rows;
    for (int i = 0; i < w.lvFileList->topLevelItemCount(); ++i)
        rows << w.lvFileList->topLevelItem(i)->text(0) + QLatin1Char('=') + w.lvFileList->topLevelItem(i)->text(4);
    QCOMPARE(rows, QStringList({ "Farben=0", "Verben=3", "Zahlen=0" }));
    w.lvFileList->sortItems(4, Qt::AscendingOrder);
    QCOMPARE(w.lvFileList->topLevelItem(2)->text(0), QStringLiteral("Verben"));
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_MAIN(TestGuiDueColumn)
#include "tst_gui_duecolumn.moc"

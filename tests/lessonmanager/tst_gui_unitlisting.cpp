// The lesson manager listing a folder of many units: the first screenful is in the list
// before the rest, every unit in the list's order (by the name without ".wdu"), damaged
// ones marked with one report for the listing, and the first unit chosen.

#include "lessonmanager/frmfilehandler.h"
#include "lessonmanagertest.h"
#include "tests/common/testsupport.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>

namespace {

QStringList column(const QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

void chooseFolder(frmFileHandler &w, const QString &name)
{
    const QList<QTreeWidgetItem *> found = w.tvTreeView->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    w.tvTreeView->setCurrentItem(found.first());
}

} // namespace

class TestGuiUnitListing : public QObject {
    Q_OBJECT
private slots:
    void manyUnitsListedInOrder();
};

void TestGuiUnitListing::manyUnitsListedInOrder()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // Names whose order changes when ".wdu" is counted ("a b" < "a.wdu"), numbers by their
    // value, and a damaged unit among the first rows and one among the rest.
    QStringList expected { QStringLiteral("a"), QStringLiteral("a b"), QStringLiteral("a-b"), QStringLiteral("ab") };
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("Lektion %1").arg(i);
    for (const QString &name : expected) {
        const bool damaged = name == QLatin1String("Lektion 5") || name == QLatin1String("Lektion 50");
        putUserFile(QStringLiteral("Anna/Viele/") + name + QStringLiteral(".wdu"),
                    damaged ? QByteArray("\"v1.00\"\r\n") : unitFile(QStringLiteral("01.02.2024"), name.size()));
    }
    putUnits({ QStringLiteral("Anna/z.wdu") });

    AppState.loadPurpose = 3;
    frmFileHandler w;
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The list sorted by another column before the folder is chosen.
    w.lvFileList->sortItems(1, Qt::AscendingOrder);

    // The rows as they come into the list, and what the list held when each came.
    QList<int> inserted;
    QList<QStringList> seen;
    connect(w.lvFileList->model(), &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) {
                inserted << last - first + 1;
                seen << column(w.lvFileList, 0);
            });
    chooseFolder(w, QStringLiteral("Viele"));

    QCOMPARE(column(w.lvFileList, 0), expected);
    // The first rows come into the list while the others are still read, already in the
    // list's order, the rest after them.
    QVERIFY2(inserted.size() == 2 && inserted.first() < expected.size(), qPrintable(QString::number(inserted.size())));
    QCOMPARE(seen.first(), expected.mid(0, inserted.first()));
    QCOMPARE(inserted.first() + inserted.last(), int(expected.size()));
    QCOMPARE(w.lvFileList->header()->sortIndicatorSection(), 0);

    const QStringList created = column(w.lvFileList, 1);
    QStringList marked;
    for (int i = 0; i < expected.size(); ++i) {
        if (created[i] == QStringLiteral("(Datei beschädigt)"))
            marked << expected[i];
        else
            QCOMPARE(created[i], QStringLiteral("01.02.2024"));
    }
    QCOMPARE(marked, QStringList({ "Lektion 5", "Lektion 50" }));
    QCOMPARE(column(w.lvFileList, 3).at(4), QStringLiteral("9")); // "Lektion 1"
    QCOMPARE(env.reports.size(), 1);
    const QString report = env.reports.takeFirst().entry;
    QVERIFY2(report.contains(QStringLiteral("Lektion 5.wdu")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("und 1 weitere")), qPrintable(report));
    QCOMPARE(w.lvFileList->currentItem()->text(0), QStringLiteral("a"));
    QVERIFY(w.isEnabled());

    // A folder of a few units fills the list in one go.
    inserted.clear();
    chooseFolder(w, QStringLiteral("Anna"));
    QCOMPARE(column(w.lvFileList, 0), QStringList({ "z" }));
    QCOMPARE(inserted, QList<int>({ 1 }));
    AppState.loadPurpose = 0;
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_MAIN(TestGuiUnitListing)
#include "tst_gui_unitlisting.moc"

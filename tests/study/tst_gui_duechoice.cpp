// The test page's "Nur fällige Vokabeln abfragen": the user's own setting, kept apart from
// the option sets (whose lines stay byte for byte), and a start with nothing due, which
// says so, runs nothing and gives the chosen units back.

#include "../common/guitestsupport.h"
#include "base/today.h"
#include "lessonfiles/schedule.h"
#include "optionsets/optionsetfile.h"
#include "study/forecastchartwidget.h"
#include "study/guiduechoice.h"
#include "study/guistudypages.h"
#include "studyguifixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

struct TestPageFixture : StudyFixture {
    NoPageHost host;
    QWidget main;
    TestPage *page;
    TestPageFixture()
        : page(new TestPage(&host, &main))
    {
        AppState.mode = 3;
        main.resize(700, 600);
        main.show();
        page->show();
        page->enter();
    }
};

} // namespace

class TestGuiDueChoice : public QObject {
    Q_OBJECT
private slots:
    void choiceIsTheUsersOwn();
    void nothingDue();
    void forecastIsReadable();
};

void TestGuiDueChoice::choiceIsTheUsersOwn()
{
    TestPageFixture f;
    DueChoiceBox *due = f.page->m_due;
    QVERIFY(!due->chkDue->isChecked());
    QCOMPARE(due->spnNew->value(), 20);
    QVERIFY(!due->spnNew->isEnabled());
    const QByteArray lineBefore = OptionSet_TestLine(f.page->paneOptions());

    due->chkDue->click();
    QVERIFY(due->spnNew->isEnabled());
    due->spnNew->setValue(7);
    QVERIFY(Sched_Settings().dueOnly);
    QCOMPARE(Sched_Settings().newPerDay, 7);
    // The option set's line does not carry it.
    QCOMPARE(OptionSet_TestLine(f.page->paneOptions()), lineBefore);
    // "<Standard>" chosen again on entering the page leaves it as the user set it.
    f.page->enter();
    QVERIFY(due->chkDue->isChecked());
    QCOMPARE(due->spnNew->value(), 7);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiDueChoice::nothingDue()
{
    TestPageFixture f;
    const QString path = StudyFixture::writeUnit(QStringLiteral("Tiere"), { StudyFixture::voc("cat", "Katze") });
    SchedCard later;
    later.stability = 5;
    later.difficulty = 5;
    later.lastDay = Today_Day();
    later.dueDay = Today_Day() + 3;
    later.reviews = 1;
    Sched_Store()[QStringLiteral("Anna/Englisch/Tiere.wdu")].cards.insert(
        Sched_Key(QStringLiteral("cat"), QStringLiteral("Katze")), later);
    f.page->m_due->chkDue->click();
    TestUnits_Clear();
    TestUnits_Add(path, false);
    f.page->Settings_ShowSelectedUnit();

    f.env.prompter.expectMessage(QStringLiteral("In den gewählten Lektionen ist heute keine Vokabel fällig."));
    f.page->runCommand(6); // "S&tart"
    QCOMPARE(f.env.prompter.messages.constLast().icon, MsgIcon::Information);
    QCOMPARE(TestUnits.size(), size_t(1));
    QCOMPARE(TestUnits.front().Path, path);
    QVERIFY(!QFileInfo::exists(Sched_FilePath())); // nothing answered, nothing written
    WENDREL_VERIFY_CLEAN(f.env);
}

// Screen readers find the forecast as a chart whose value names each day's count.
void TestGuiDueChoice::forecastIsReadable()
{
    ForecastChartWidget chart;
    chart.resize(360, 110);
    chart.setForecast({ 3, 0, 1 });
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&chart);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Chart);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Fällige Vokabeln der nächsten 14 Tage"));
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("heute 3, morgen 0, in 2 Tagen 1"));
}

QTEST_MAIN(TestGuiDueChoice)
#include "tst_gui_duechoice.moc"

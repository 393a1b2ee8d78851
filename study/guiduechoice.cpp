/*
 * Provides the test page's group box for due-only tests and the wrapper that runs a test on the
 * due units. The box mirrors the user's scheduling settings: load copies them into the controls,
 * and each toggle or spin change writes them back through store, which load silences with
 * m_loading. DueTest_Run puts the units named by the due plan in place of the global TestUnits
 * list, wraps the run in StudyDue_Begin and StudyDue_End, and then restores the chosen list.
 */
#include "study/guiduechoice.h"

#include "base/guipage.h"
#include "base/prompter.h"
#include "base/records.h"
#include "lessonfiles/schedule.h"
#include "study/studydue.h"
#include "studysettings/studysettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

DueChoiceBox::DueChoiceBox(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("fraDue"));
    chkDue = Page_Check(this, QStringLiteral("Nur fällige Vokabeln abfragen"), 12, 4, 300);
    chkDue->setObjectName(QStringLiteral("chkDue"));
    QLabel *label = Page_Label(this, QStringLiteral("Neue Vokabeln pro Tag:"), 32, 26, 170, 20);
    spnNew = new QSpinBox(this);
    spnNew->setObjectName(QStringLiteral("spnNew"));
    spnNew->setFont(Page_Font(8.25));
    spnNew->setRange(0, 999);
    spnNew->setGeometry(210, 24, 70, 21);
    spnNew->setAccessibleName(QStringLiteral("Neue Vokabeln pro Tag"));
    label->setBuddy(spnNew);
    // The daily count only matters for due-only tests, so the spin box follows the check box.
    connect(chkDue, &QCheckBox::toggled, this, [this](bool on) {
        spnNew->setEnabled(on);
        store();
    });
    connect(spnNew, &QSpinBox::valueChanged, this, [this] { store(); });
    load();
}

void DueChoiceBox::load()
{
    m_loading = true;
    const SchedSettings s = Sched_Settings();
    chkDue->setChecked(s.dueOnly);
    spnNew->setValue(s.newPerDay);
    spnNew->setEnabled(s.dueOnly);
    m_loading = false;
}

void DueChoiceBox::store()
{
    // Set while load fills the controls, whose change signals would otherwise write back settings
    // only half loaded.
    if (m_loading)
        return;
    SchedSettings s = Sched_Settings();
    s.dueOnly = chkDue->isChecked();
    s.newPerDay = spnNew->value();
    Sched_SetSettings(s);
}

bool DueTest_Run(const std::function<bool()> &run)
{
    const DuePlan plan = StudyDue_PlanFor(TestUnits_IsEmpty() ? std::vector<TestUnit>() : TestUnits);
    if (plan.units.isEmpty()) {
        MsgBox(QStringLiteral("In den gewählten Lektionen ist heute keine Vokabel fällig."), MsgButtons::OK,
               MsgIcon::Information);
        return false;
    }
    const std::vector<TestUnit> chosen = TestUnits;
    TestUnits.clear();
    for (const QString &u : plan.units)
        TestUnits.push_back(TestUnit { AppInfo.usersDir + QLatin1Char('/') + u, false });
    StudyDue_Begin(plan);
    const bool ran = run();
    StudyDue_End();
    TestUnits = chosen;
    return ran;
}

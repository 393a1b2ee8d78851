/*
 * A group box with two spin boxes for the review schedule: reviews per day (0 to 9999) and
 * retention in percent (70 to 97). load() copies the schedule's settings into the boxes, and every
 * change the user makes is written back at once through store(). store() reads the current
 * settings first, so any other fields are kept.
 */
#include "shell/guiduesettings.h"

#include "base/guipage.h"
#include "lessonfiles/schedule.h"

#include <QLabel>
#include <QSpinBox>

DueSettingsBox::DueSettingsBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Fällige Vokabeln"), parent)
{
    setFont(Page_Font(8.25, true));
    const auto row = [this](const QString &caption, int y, int minimum, int maximum, const QString &suffix) {
        QLabel *label = Page_Label(this, caption, 12, y + 2, 190, 20);
        auto *box = new QSpinBox(this);
        box->setFont(Page_Font(8.25));
        box->setRange(minimum, maximum);
        box->setSuffix(suffix);
        box->setGeometry(210, y, 80, 22);
        box->setAccessibleName(caption.chopped(1));
        label->setBuddy(box);
        connect(box, &QSpinBox::valueChanged, this, [this] { store(); });
        return box;
    };
    spnReviews = row(QStringLiteral("Wiederholungen pro Tag:"), 18, 0, 9999, QString());
    spnRetention = row(QStringLiteral("Behaltensquote:"), 46, 70, 97, QStringLiteral(" %"));
    spnReviews->setObjectName(QStringLiteral("spnReviews"));
    spnRetention->setObjectName(QStringLiteral("spnRetention"));
}

void DueSettingsBox::load()
{
    // The flag stops the valueChanged signals that setValue fires from writing back half-loaded
    // values, such as the new review count paired with the old retention.
    m_loading = true;
    const SchedSettings s = Sched_Settings();
    spnReviews->setValue(s.reviewsPerDay);
    spnRetention->setValue(s.retention);
    m_loading = false;
}

void DueSettingsBox::store()
{
    if (m_loading)
        return;
    SchedSettings s = Sched_Settings();
    s.reviewsPerDay = spnReviews->value();
    s.retention = spnRetention->value();
    Sched_SetSettings(s);
}

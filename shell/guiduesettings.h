#pragma once
// The settings page's box for the schedule of due entries: how many entries due again a
// test over due entries asks a day ("Wiederholungen pro Tag") and the chance of recall
// at which an entry is due ("Behaltensquote", 70-97 %). The user's own settings.

#include <QGroupBox>

class QSpinBox;

class DueSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit DueSettingsBox(QWidget *parent);
    void load();

    QSpinBox *spnReviews = nullptr;
    QSpinBox *spnRetention = nullptr;

private:
    void store();
    bool m_loading = false;
};

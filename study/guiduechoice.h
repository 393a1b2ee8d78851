#pragma once
// The test page's choice of a test over the entries due today: "Nur fällige Vokabeln
// abfragen" with the number of new entries a day beside it. Both are the user's own
// settings (lessonfiles/schedule.h), kept apart from the option sets.

#include <QGroupBox>

class QCheckBox;
class QSpinBox;

class DueChoiceBox : public QGroupBox {
    Q_OBJECT
public:
    explicit DueChoiceBox(QWidget *parent);
    // Shows the logged-in user's settings.
    void load();

    QCheckBox *chkDue = nullptr;
    QSpinBox *spnNew = nullptr;

private:
    void store();
    bool m_loading = false;
};

#include <functional>

// Runs a test (`run`) over the entries due today in the chosen units: the units with
// something due take the chosen ones' place for the run and the chosen ones come back
// afterwards. Nothing runs, after a note, when nothing is due.
bool DueTest_Run(const std::function<bool()> &run);

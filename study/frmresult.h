#pragma once
// The review window "Abschlussbesprechung". At the end of a test it shows the number of
// entries, the right answers, the percentage and the grade, records the result (progress
// log, last-test date) and draws the unit's trend; closing it saves the entries not known
// and moves a test over several units on to the next one. Opened from the lesson manager
// it shows the last result and trend of a unit without recording anything.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <array>

class GaugeBarWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class TrendChartWidget;

class frmResult : public QDialog {
    Q_OBJECT
public:
    // `tag` "" is the review at the end of a test, "1" the overview.
    explicit frmResult(const QString &tag, QWidget *parent = nullptr);

    // Review: shows and records the result of the test just finished, at `now`.
    void GUI_PrintResults(const QDateTime &now = QDateTime::currentDateTime());
    // Overview of a unit (path relative to the users folder); false when it has no result.
    bool GUI_PrintResultsWithoutSavingNew(const QString &relativeUnitPath);
    // "&Schließen": in a review, saves the entries not known and looks for the next unit.
    void cmdAction_Click();

    // After a review closed: the next unit of the test is loaded and is to be run.
    bool nextUnitLoaded() const { return m_next; }

    std::array<QGroupBox *, 2> Frame {};
    std::array<QLabel *, 6> lblLabel {};
    GaugeBarWidget *PBTendenz = nullptr;
    QLabel *lblTendenz = nullptr;
    QLabel *lblDate = nullptr;
    TrendChartWidget *picScreen = nullptr;
    QPushButton *cmdAction = nullptr;

protected:
    void reject() override;

private:
    QString m_tag;
    bool m_closed = false;
    bool m_next = false;
};

// Runs the review of the test just finished modally; true when the test goes on with its
// next unit (loaded into UnitVocs), false when the run is over.
bool frmResult_RunReview();

// The progress overview of a unit (path relative to the users folder), as the lesson
// manager opens it; a unit without results gets a warning instead.
void Study_ShowProgressOverview(const QString &relativeUnitPath);

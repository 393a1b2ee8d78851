#pragma once
// The review window "Abschlussbesprechung". At the end of a test it shows the number of
// entries, the right answers, the percentage and the grade, records the result (progress
// log, last-test date) and draws the unit's trend; closing it saves the entries not known
// and moves a test over several units on to the next one. Opened from the lesson manager
// it shows the last result and trend of a unit without recording anything.
//
// Under the trend, a review lists the entries missed in the test (question, correct
// answer, typed answer) and offers to practise them at once ("Nicht gewusste &üben"); the
// window grows by that list while it has entries. The review of such a practice round
// records nothing.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <array>

class GaugeBarWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TrendChartWidget;

// How a review was left.
enum class ReviewOutcome {
    End, // the run is over
    NextUnit, // the next unit of the test is loaded and is to be run
    Practise, // the missed entries are to be practised at once
};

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
    // "Nicht gewusste &üben": saves the entries not known and asks for a practice round.
    void cmdPractise_Click();

    ReviewOutcome outcome() const { return m_outcome; }

    std::array<QGroupBox *, 2> Frame {};
    std::array<QLabel *, 6> lblLabel {};
    GaugeBarWidget *PBTendenz = nullptr;
    QLabel *lblTendenz = nullptr;
    QLabel *lblDate = nullptr;
    TrendChartWidget *picScreen = nullptr;
    QPushButton *cmdAction = nullptr;
    QGroupBox *fraMissed = nullptr; // "Nicht gewusste Vokabeln", review only
    QTreeWidget *lstMissed = nullptr;
    QPushButton *cmdPractise = nullptr;

protected:
    void reject() override;

private:
    // Fills the list of missed entries and grows the window to show it.
    void showMissed();
    // The part of a close that leaves the unit: its entries not known saved.
    void finishUnit();

    QString m_tag;
    bool m_closed = false;
    ReviewOutcome m_outcome = ReviewOutcome::End;
};

// Runs the review of the test (or the practice round) just finished modally.
ReviewOutcome frmResult_RunReview();

// The progress overview of a unit (path relative to the users folder), as the lesson
// manager opens it; a unit without results gets a warning instead.
void Study_ShowProgressOverview(const QString &relativeUnitPath);

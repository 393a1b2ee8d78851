/*
 * Builds the review dialog and fills it from a ReviewSummary. GUI_PrintResults records the
 * finished test (in a practice round it only summarises) and adds the list of missed entries,
 * while GUI_PrintResultsWithoutSavingNew only reads a unit's stored result and hides the count
 * labels. The constructor's tag chooses the mode: an empty tag also builds the missed list and the
 * practise button, and any other tag leaves those pointers null. Closing by button, close box or
 * Escape runs through cmdAction_Click. Both close paths are guarded by m_closed, and they set the
 * outcome that frmResult_RunReview returns.
 */
#include "study/frmresult.h"

#include "base/fileutil.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "study/gaugebarwidget.h"
#include "study/guidueoverview.h"
#include "study/missedvocs.h"
#include "study/review.h"
#include "study/trendchartwidget.h"
#include "studysettings/studysettings.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Each result label gets a fixed 17-pixel height at a pixel position inside its frame, a bold
// 8.25-point font and its colour through a style sheet. The alignment passed in is combined with
// vertical centring.
QLabel *resultLabel(QWidget *parent, const QString &text, int x, int y, int w, const QColor &color,
                    Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 17);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return l;
}

// Caption of the trend chart. For example, a percent of 75 gives "Letztes Ergebnis: 75% ("
// followed by the summary's date text and ")".
QString newestCaption(const ReviewSummary &s)
{
    return QStringLiteral("Letztes Ergebnis: %1% (%2)").arg(s.percent).arg(s.dateText);
}

} // namespace

frmResult::frmResult(const QString &tag, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_tag(tag)
{
    setObjectName(QStringLiteral("frmResult"));
    setWindowTitle(QStringLiteral("Abschlussbesprechung"));
    setModal(true);
    // Sizes are given in twips and converted by twips(). The dialog cannot be resized by the user;
    // showMissed sets a larger fixed size when the list appears.
    setFixedSize(twips(5865), twips(4755));
    setStyleSheet(QStringLiteral("frmResult { background: rgb(0,0,128); }"
                                 "QGroupBox { color: white; border: 1px solid rgb(160,160,224); margin-top: 7px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));

    // Placeholder title; both print methods replace it with the summary's caption.
    Frame[0] = new QGroupBox(QStringLiteral("Resultat (Lektion\\...)"), this);
    placeTwips(Frame[0], 120, 120, 5655, 1695);
    Frame[1] = new QGroupBox(QStringLiteral("Erfolgstendenz dieser Lektion"), this);
    placeTwips(Frame[1], 120, 1920, 5655, 2295);

    const QColor white(Qt::white);
    const QColor green(0, 192, 0);
    lblLabel[0] = resultLabel(Frame[0], QStringLiteral("Vokabelanzahl:"), 8, 20, 100, white, Qt::AlignRight);
    lblLabel[1] = resultLabel(Frame[0], QString(), 114, 20, 120, white);
    lblLabel[2] = resultLabel(Frame[0], QStringLiteral("Richtige:"), 8, 38, 100, green, Qt::AlignRight);
    lblLabel[3] = resultLabel(Frame[0], QString(), 114, 38, 120, green);
    lblLabel[4] = resultLabel(Frame[0], QStringLiteral("Note:"), 8, 56, 100, white, Qt::AlignRight);
    lblLabel[5] = resultLabel(Frame[0], QString(), 114, 56, 250, white);
    // Object names run lblLabel_0 to lblLabel_5, following the array index.
    for (size_t i = 0; i < lblLabel.size(); ++i)
        lblLabel[i]->setObjectName(QStringLiteral("lblLabel_%1").arg(i));

    PBTendenz = new GaugeBarWidget(Frame[0]);
    PBTendenz->setObjectName(QStringLiteral("PBTendenz_0"));
    // Position in pixels, size converted from twips.
    PBTendenz->setGeometry(12, 82, twips(2595), twips(255));
    PBTendenz->setBackColor(QColor(192, 0, 0));
    PBTendenz->setBarColor(QColor(0, 255, 0));
    PBTendenz->setValue(50);
    PBTendenz->setAccessibleName(QStringLiteral("Ergebnis"));
    // "XX%" and the date text are placeholders that both print methods overwrite.
    lblTendenz = resultLabel(Frame[0], QStringLiteral("XX%"), 192, 82, 40, white);
    lblDate = resultLabel(Frame[0], QStringLiteral("12.12.02 18:55"), 240, 82, 128, white, Qt::AlignRight);

    picScreen = new TrendChartWidget(Frame[1]);
    picScreen->setObjectName(QStringLiteral("picScreen"));
    picScreen->setGeometry(4, 16, twips(5550), twips(2000));

    cmdAction = new QPushButton(QStringLiteral("&Schließen"), this);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    placeTwips(cmdAction, 4440, 4320, 1335, 375);
    cmdAction->setDefault(true);
    connect(cmdAction, &QPushButton::clicked, this, [this] { cmdAction_Click(); });

    // The overview (a non-empty tag) stops here, so fraMissed, lstMissed and cmdPractise stay null
    // in it. showMissed tests lstMissed for exactly this case, and cmdPractise_Click is never
    // connected.
    if (!m_tag.isEmpty())
        return;
    fraMissed = new QGroupBox(QStringLiteral("Nicht gewusste Vokabeln"), this);
    fraMissed->setObjectName(QStringLiteral("fraMissed"));
    // Hidden until showMissed finds entries; its top (4260) and height (2000) in twips are the
    // numbers showMissed uses to place the button row.
    placeTwips(fraMissed, 120, 4260, 5655, 2000);
    lstMissed = new QTreeWidget(fraMissed);
    lstMissed->setObjectName(QStringLiteral("lstMissed"));
    // The list fills the frame, less 6 pixels on each side, 18 at the top and 6 at the bottom.
    lstMissed->setGeometry(6, 18, fraMissed->width() - 12, fraMissed->height() - 24);
    lstMissed->setColumnCount(3);
    lstMissed->setHeaderLabels({ QStringLiteral("Frage"), QStringLiteral("Richtig"), QStringLiteral("Ihre Antwort") });
    lstMissed->setRootIsDecorated(false);
    lstMissed->setUniformRowHeights(true);
    lstMissed->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMissed->header()->setSectionResizeMode(QHeaderView::Stretch);
    lstMissed->setAccessibleName(fraMissed->title());
    cmdPractise = new QPushButton(QStringLiteral("Nicht gewusste &üben"), this);
    cmdPractise->setObjectName(QStringLiteral("cmdPractise"));
    cmdPractise->setToolTip(QStringLiteral("Fragt die nicht gewussten Vokabeln gleich noch einmal ab"));
    connect(cmdPractise, &QPushButton::clicked, this, [this] { cmdPractise_Click(); });
    fraMissed->hide();
    cmdPractise->hide();
}

void frmResult::showMissed()
{
    // Does nothing in the overview or when no entry was missed, so the window keeps its size and
    // the practise button stays hidden.
    if (!lstMissed || MissedList.empty())
        return;
    // Cleared first, so a repeated call does not duplicate rows.
    lstMissed->clear();
    for (const MissedVoc &m : MissedList) {
        // The question column follows the current study direction; tooltips repeat each cell for
        // texts too long for their column.
        const QStringList texts { Study_MissedQuestion(m, AppState.study.Direction), m.expected, m.typed };
        auto *item = new QTreeWidgetItem(lstMissed, texts);
        for (int c = 0; c < texts.size(); ++c)
            item->setToolTip(c, texts[c]);
    }
    fraMissed->show();
    // The buttons move below the list: 4260 (list top) + 2000 (its height) + 60 = 6320 twips. The
    // window then ends 60 twips below the 375-twip buttons, at 6755.
    const int buttonsTop = 4260 + 2000 + 60;
    placeTwips(cmdAction, 4440, buttonsTop, 1335, 375);
    placeTwips(cmdPractise, 120, buttonsTop, 2400, 375);
    // The button grows with its text when the user's font is larger.
    cmdPractise->resize(qMax(cmdPractise->width(), cmdPractise->sizeHint().width()), cmdPractise->height());
    cmdPractise->show();
    setFixedSize(twips(5865), twips(buttonsTop + 375 + 60));
}

void frmResult::GUI_PrintResults(const QDateTime &now)
{
    // A practice round over the missed entries records nothing.
    const ReviewSummary s = StudyRun.Practising ? Results_PracticeSummary(now) : Results_RecordTest(now);
    Frame[0]->setTitle(s.caption);
    lblLabel[1]->setText(s.countText);
    lblLabel[3]->setText(QString::number(s.rightCount));
    lblLabel[5]->setText(s.grade);
    PBTendenz->setValue(s.percent);
    lblTendenz->setText(QString::number(s.percent) + QLatin1Char('%'));
    lblDate->setText(s.dateText);
    // The chart caption is built from the same summary as the labels.
    picScreen->setSteps(s.chart, newestCaption(s));
    showMissed();
}

bool frmResult::GUI_PrintResultsWithoutSavingNew(const QString &relativeUnitPath)
{
    ReviewSummary s;
    // No stored result: the dialog stays unfilled and false tells the caller to warn instead of
    // opening it.
    if (!Results_Overview(relativeUnitPath, &s))
        return false;
    Frame[0]->setTitle(s.caption);
    // Count, right answers and grade belong to a finished test; the overview shows only the gauge,
    // percentage, date and chart.
    for (QLabel *l : lblLabel)
        l->hide();
    PBTendenz->setValue(s.percent);
    lblTendenz->setText(QString::number(s.percent) + QLatin1Char('%'));
    lblDate->setText(s.dateText);
    picScreen->setSteps(s.chart, newestCaption(s));
    return true;
}

void frmResult::finishUnit()
{
    Files_SaveUnknownVocs();
}

void frmResult::cmdAction_Click()
{
    // Once only: a second click or the close box after "&Schließen" does nothing more.
    if (m_closed)
        return;
    // Set before any work, so every later close request returns at once.
    m_closed = true;
    if (m_tag.isEmpty()) {
        finishUnit();
        // The unit after this one. If its file is gone, the index moves to the last unit so that
        // no further unit follows, and the outcome stays End.
        const int next = AppState.study.UnitIndex + 1;
        if (StudyRun.StopAfterUnit) {
            // Escape ended the test: the units after this one are not tested.
        } else if (next < int(TestUnits.size()) && !File_Exists(TestUnits[size_t(next)].Path)) {
            // The rest of the test is dropped; the user learns why.
            MsgBox(Study_MissingUnitMessage(Path_GetUserRelative(TestUnits[size_t(next)].Path)), MsgButtons::OK,
                   MsgIcon::Critical);
            AppState.study.UnitIndex = int(TestUnits.size()) - 1;
        } else if (Results_NextTestUnit()) {
            // Only a successful Results_NextTestUnit turns the outcome into NextUnit; otherwise it
            // stays End.
            m_outcome = ReviewOutcome::NextUnit;
        }
    }
    // In the overview (a non-empty tag) this only closes: nothing is saved and the outcome stays
    // End.
    QDialog::accept();
}

void frmResult::cmdPractise_Click()
{
    // Ignored after a close and when there is nothing to practise.
    if (m_closed || MissedList.empty())
        return;
    m_closed = true;
    // Saved here as well, because this close does not pass through cmdAction_Click.
    finishUnit();
    m_outcome = ReviewOutcome::Practise;
    QDialog::accept();
}

void frmResult::reject()
{
    // The close box and Escape close the window as "&Schließen" does, so the entries not
    // known are saved however the review is left.
    cmdAction_Click();
}

ReviewOutcome frmResult_RunReview()
{
    // An empty tag gives the review mode, with the missed list.
    frmResult window(QString(), Gui_DialogParent());
    window.GUI_PrintResults();
    centreOnScreen(&window);
    // The outcome is read after exec returns; it is End unless a button set otherwise.
    window.exec();
    return window.outcome();
}

void Study_ShowProgressOverview(const QString &relativeUnitPath)
{
    FloatingWindowsAside aside;
    // Tag "1" gives the overview: no missed list, and closing saves nothing.
    frmResult window(QStringLiteral("1"), Gui_DialogParent());
    window.setWindowTitle(QStringLiteral("Lernfortschritt - Überblick"));
    // A unit without a stored result gets the warning, and the window is never shown.
    if (!window.GUI_PrintResultsWithoutSavingNew(relativeUnitPath)) {
        MsgBox(Results_NotTestedMessage(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    DueOverview_Attach(&window, relativeUnitPath);
    centreOnScreen(&window);
    window.exec();
}

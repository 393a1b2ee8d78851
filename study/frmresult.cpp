#include "study/frmresult.h"

#include "base/fileutil.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "study/gaugebarwidget.h"
#include "study/guidueoverview.h"
#include "study/review.h"
#include "study/trendchartwidget.h"
#include "studysettings/studysettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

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
    setFixedSize(twips(5865), twips(4755));
    setStyleSheet(QStringLiteral("frmResult { background: rgb(0,0,128); }"
                                 "QGroupBox { color: white; border: 1px solid rgb(160,160,224); margin-top: 7px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));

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
    for (size_t i = 0; i < lblLabel.size(); ++i)
        lblLabel[i]->setObjectName(QStringLiteral("lblLabel_%1").arg(i));

    PBTendenz = new GaugeBarWidget(Frame[0]);
    PBTendenz->setObjectName(QStringLiteral("PBTendenz_0"));
    PBTendenz->setGeometry(12, 82, twips(2595), twips(255));
    PBTendenz->setBackColor(QColor(192, 0, 0));
    PBTendenz->setBarColor(QColor(0, 255, 0));
    PBTendenz->setValue(50);
    PBTendenz->setAccessibleName(QStringLiteral("Ergebnis"));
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
}

void frmResult::GUI_PrintResults(const QDateTime &now)
{
    const ReviewSummary s = Results_RecordTest(now);
    Frame[0]->setTitle(s.caption);
    lblLabel[1]->setText(QString::number(s.vocCount));
    lblLabel[3]->setText(QString::number(s.rightCount));
    lblLabel[5]->setText(s.grade);
    PBTendenz->setValue(s.percent);
    lblTendenz->setText(QString::number(s.percent) + QLatin1Char('%'));
    lblDate->setText(s.dateText);
    picScreen->setSteps(s.chart, newestCaption(s));
}

bool frmResult::GUI_PrintResultsWithoutSavingNew(const QString &relativeUnitPath)
{
    ReviewSummary s;
    if (!Results_Overview(relativeUnitPath, &s))
        return false;
    Frame[0]->setTitle(s.caption);
    for (QLabel *l : lblLabel)
        l->hide();
    PBTendenz->setValue(s.percent);
    lblTendenz->setText(QString::number(s.percent) + QLatin1Char('%'));
    lblDate->setText(s.dateText);
    picScreen->setSteps(s.chart, newestCaption(s));
    return true;
}

void frmResult::cmdAction_Click()
{
    // Once only: a second click or the close box after "&Schließen" does nothing more.
    if (m_closed)
        return;
    m_closed = true;
    if (m_tag.isEmpty()) {
        Files_SaveUnknownVocs();
        const int next = AppState.study.UnitIndex + 1;
        if (next < int(TestUnits.size()) && !File_Exists(TestUnits[size_t(next)].Path)) {
            // The rest of the test is dropped; the user learns why.
            MsgBox(Study_MissingUnitMessage(Path_GetUserRelative(TestUnits[size_t(next)].Path)), MsgButtons::OK,
                   MsgIcon::Critical);
            AppState.study.UnitIndex = int(TestUnits.size()) - 1;
        } else {
            m_next = Results_NextTestUnit();
        }
    }
    QDialog::accept();
}

void frmResult::reject()
{
    // The close box and Escape close the window as "&Schließen" does, so the entries not
    // known are saved however the review is left.
    cmdAction_Click();
}

bool frmResult_RunReview()
{
    frmResult window(QString(), Gui_DialogParent());
    window.GUI_PrintResults();
    centreOnScreen(&window);
    window.exec();
    return window.nextUnitLoaded();
}

void Study_ShowProgressOverview(const QString &relativeUnitPath)
{
    FloatingWindowsAside aside;
    frmResult window(QStringLiteral("1"), Gui_DialogParent());
    window.setWindowTitle(QStringLiteral("Lernfortschritt - Überblick"));
    if (!window.GUI_PrintResultsWithoutSavingNew(relativeUnitPath)) {
        MsgBox(Results_NotTestedMessage(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    DueOverview_Attach(&window, relativeUnitPath);
    centreOnScreen(&window);
    window.exec();
}

#include "shell/frmintro.h"

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "lessonfiles/frmconvert.h"
#include "shell/frmmain.h"
#include "studysettings/studysettings.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

namespace {
// Runs the batch conversion of all users' unit files (modal).
void openConversionWindow()
{
    FRMConvert window(Gui_DialogParent());
    window.exec();
}
} // namespace

FRMIntro::FRMIntro(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRMIntro"));
    setWindowTitle(QStringLiteral("Harlund's Wendrel"));
    setFixedSize(300, 149);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);

    IMGIntro = new QLabel(this);
    IMGIntro->setObjectName(QStringLiteral("IMGIntro"));
    IMGIntro->setGeometry(0, 0, 300, 149);
    IMGIntro->setPixmap(QPixmap(QStringLiteral(":/pictures/splash.svg")).scaled(300, 149));

    LBLVersion = new QLabel(QStringLiteral("Version X.XX"), this);
    LBLVersion->setObjectName(QStringLiteral("LBLVersion"));
    // "Version" and the number stand on two lines; fitVersionLabel() sizes the label to
    // them once the number is known.
    LBLVersion->setGeometry(260, 9, 40, 25);
    LBLVersion->setWordWrap(true);
    LBLVersion->setAttribute(Qt::WA_TranslucentBackground);
    LBLVersion->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont small = LBLVersion->font();
    small.setPointSizeF(7.5);
    LBLVersion->setFont(small);

    lvlBetaInfo6 = new QLabel(QStringLiteral("Beta"), this);
    lvlBetaInfo6->setObjectName(QStringLiteral("lvlBetaInfo"));
    lvlBetaInfo6->setGeometry(256, 40, 41, 17);
    lvlBetaInfo6->setAlignment(Qt::AlignCenter);
    lvlBetaInfo6->setStyleSheet(QStringLiteral("color: rgb(255,0,0); background: transparent;"));
    QFont beta(QStringLiteral("Arial"));
    beta.setPointSizeF(9.75);
    beta.setBold(true);
    lvlBetaInfo6->setFont(beta);

    TimerIntro = new QTimer(this);
    TimerIntro->setInterval(1500);
    connect(TimerIntro, &QTimer::timeout, this, &FRMIntro::TimerIntro_Timer);
}

void FRMIntro::fitVersionLabel()
{
    // Wide enough for its longest word and high enough for its lines at the label's
    // font, ending at the window's right edge and above the "Beta" label: a fixed width
    // cut "Version" with wider fonts.
    const QFontMetrics fm(LBLVersion->font());
    int wide = 0;
    for (const QString &word : LBLVersion->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        wide = qMax(wide, fm.horizontalAdvance(word));
    const int w = qMax(40, wide + 2);
    const int h = qMax(25, fm.boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, LBLVersion->text()).height());
    LBLVersion->setGeometry(qMin(260, width() - w), 9, w, qMin(h, lvlBetaInfo6->y() - 9));
}

bool FRMIntro::Form_Load()
{
    AppInfo_Init();
    LBLVersion->setText(QStringLiteral("Version ") + AppInfo.version);
    fitVersionLabel();
    centreOnScreen(this);

    // The hand-over to the main window and the login starts once the settings are read:
    // a report they make (accounts skipped) is answered before the login window opens.
    Settings_Load();
    TimerIntro->start();
    TestUnits_Clear();
    formatCheck();
    return true;
}

void FRMIntro::formatCheck()
{
    const QString recorded
        = Settings_Read(QStringLiteral("VersionInfo"), QStringLiteral("FileData"), QStringLiteral("0.00"));
    switch (Startup_FormatCheck(recorded, AppInfo.unitFormatVersion, Users_Count())) {
    case FormatCheck::Nothing:
        break;
    case FormatCheck::AskConversion: {
        TimerIntro->stop();
        const MsgResult r
            = MsgBox(QStringLiteral("Wendrel hat festgestellt, dass kürzlich ein Update installiert wurde.\n"
                                    "Dieses Update unterstützt ein neues Format der Wendrel-Dateien.\n"
                                    "\n"
                                    "Wendrel wird nun alle vorhandenen Dateien in das neue Format umwandeln."),
                     MsgButtons::OKCancel, MsgIcon::Information, QStringLiteral("Konvertieren bestehender Daten"));
        if (r == MsgResult::OK) {
            openConversionWindow();
        } else {
            MsgBox(QStringLiteral("Sie können in Wendrel fortfahren.\n"
                                  "Beim Laden neuer Dateien werden diese automatisch konvertiert."),
                   MsgButtons::OK, MsgIcon::Information);
        }
        TimerIntro->start(1500);
        break;
    }
    case FormatCheck::VersionConflict:
        TimerIntro->stop();
        Error_Report(QStringLiteral("Versionskonflikt der Wendrel-Dateien mit unterstützter Formatversion der "
                                    "aktuellen Anwendungsversion."),
                     QStringLiteral("FRMIntro_Form_Load()"),
                     QStringLiteral("Sie scheinen eine zu alte Version von Wendrel installiert zu haben, denn die "
                                    "Formatversion Ihrer Wendrel-Dateien ist höher als diejenige, die von der "
                                    "aktuellen Anwendungsversion unterstützt wird.\r\n"
                                    "\r\n"
                                    "Dateiversion: ")
                         + recorded + QStringLiteral("\r\nUnterstützte Dateiversion (aktuelle Anwendunsversion): ")
                         + AppInfo.unitFormatVersion
                         + QStringLiteral("\r\n\r\nBitte wenden Sie sich an den Hersteller!"),
                     1);
        break;
    }
}

void FRMIntro::TimerIntro_Timer()
{
    if (TimerIntro->interval() == 1500) {
        TimerIntro->setInterval(1600);
        m_main = new FRMMain();
        m_main->Form_Load();
        m_main->setEnabled(false);
        // Window managers put a full-screen window above ordinary ones, stay-on-top
        // included, but keep a window's transients above it. The link is read when a
        // window is mapped, so the splash is mapped again once it is made transient.
        m_main->winId();
        hide();
        windowHandle()->setTransientParent(m_main->windowHandle());
        m_main->showFullScreen();
        m_main->lower();
        show();
        raise();
    } else if (TimerIntro->interval() == 1600) {
        TimerIntro->stop();
        close();
        if (m_main) {
            m_main->setEnabled(true);
            m_main->raise();
            m_main->activateWindow();
            m_main->LoginProcess_Begin();
        }
    }
}

#include "shell/frmmain.h"

#include "shell/guiwindows.h"
#include "shell/records.h"
#include "shell/settings.h"
#include "shell/status.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

FRMMain::FRMMain(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FRMMain"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    picBackground = new QWidget(this);
    picBackground->setObjectName(QStringLiteral("picBackground"));
    picBackground->resize(792, 592);

    lblStatus = new QLabel(picBackground);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(8, 568, 600, 17);
    lblStatus->setStyleSheet(QStringLiteral("color: white;"));

    Gui_SetMainWindow(this);
}

void FRMMain::Form_Load()
{
    setWindowTitle(AppInfo.caption);
    Status_SetSink([this](const QString &text) { lblStatus->setText(text); });
    Status_OutPut(QStringLiteral("Programm initialisieren..."));
    DeadKeyState = 0;
    InputMode = -1;
}

void FRMMain::GUI_Initialize()
{
    picBackground->move((width() - picBackground->width()) / 2, (height() - picBackground->height()) / 2);
}

void FRMMain::LoginProcess_Begin()
{
}

void FRMMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    GUI_Initialize();
}

void FRMMain::closeEvent(QCloseEvent *event)
{
    // Unload: the ordinary end of the program writes all accounts and settings.
    if (!m_unloaded) {
        m_unloaded = true;
        Status_SetSink(nullptr);
        Settings_Save();
    }
    event->accept();
    QApplication::quit();
}

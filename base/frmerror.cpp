/*
 * Builds the modal window that shows one error entry, lets the user choose between going on and
 * ending the program, and installs it as the window hook of Error_Report. The hook clears leftover
 * busy cursors, shows the dialog with exec and returns the user's choice. For a fatal entry the
 * continue button is disabled, so only ending is possible. The dialog can be left only through its
 * two buttons: Escape is swallowed, and a close request is ignored until a button has set
 * m_decided.
 */
#include "base/frmerror.h"

#include "base/appinfo.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmError::frmError(const QString &entryText, bool fatal, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(QStringLiteral("Fehlermeldung"));
    setFixedSize(482, 233);
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setGeometry(8, 8, 32, 32);
    icon->setPixmap(QIcon(QStringLiteral(":/pictures/error.svg")).pixmap(32, 32));
    icon->setAccessibleName(QStringLiteral("Fehler"));

    auto *heading = new QLabel(QStringLiteral("Es ist ein Fehler im Programm \"Wendrel\" aufgetreten!"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->move(52, 16);
    heading->adjustSize();

    auto *intro = new QLabel(QStringLiteral("Wendrel meldet folgenden Fehler:"), this);
    intro->move(52, 48);
    intro->adjustSize();

    TXTDescription = new QPlainTextEdit(this);
    TXTDescription->setObjectName(QStringLiteral("TXTDescription"));
    TXTDescription->setGeometry(52, 76, 313, 69);
    TXTDescription->setReadOnly(true);
    TXTDescription->setFrameShape(QFrame::NoFrame);
    TXTDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTDescription->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(192,192,192); color: black; }"));
    QString shown = entryText;
    // Entries may contain CRLF line ends; they are turned into plain line feeds before display.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TXTDescription->setPlainText(shown);

    auto *goOn = new QLabel(QStringLiteral("Sie können im Programm ggf. fortfahren."), this);
    goOn->move(52, 152);
    goOn->adjustSize();

    auto *support = new QLabel(this);
    support->setGeometry(52, 172, 313, 53);
    support->setWordWrap(true);
    support->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    support->setText(QStringLiteral("Die Fehlermeldung wurde im Programmverzeichnis von Wendrel gespeichert. "
                                    "Wenden Sie sich bitte an den Support (%1). "
                                    "Wenn möglich, senden Sie bitte die Fehlermeldung als Anlage mit.")
                         .arg(AppInfo_SupportAddress()));

    CmdAction[0] = new QPushButton(QStringLiteral("&Weiter"), this);
    CmdAction[0]->setGeometry(376, 16, 101, 25);
    CmdAction[1] = new QPushButton(QStringLiteral("&Ende"), this);
    CmdAction[1]->setGeometry(376, 44, 101, 25);
    // For a fatal entry the continue button is disabled and End becomes the default button, so
    // Enter ends the program.
    CmdAction[0]->setEnabled(!fatal);
    (fatal ? CmdAction[1] : CmdAction[0])->setDefault(true);

    connect(CmdAction[0], &QPushButton::clicked, this, [this] {
        // m_decided is set before accept so that closeEvent lets the close through; the choice is
        // read after exec returns.
        m_choice = ErrorChoice::Continue;
        m_decided = true;
        accept();
    });
    connect(CmdAction[1], &QPushButton::clicked, this, [this] {
        m_choice = ErrorChoice::End;
        m_decided = true;
        accept();
    });

    setTabOrder(CmdAction[0], CmdAction[1]);
    setTabOrder(CmdAction[1], TXTDescription);
}

void frmError::keyPressEvent(QKeyEvent *event)
{
    // Escape must not slip past the two buttons: the user decides with them.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmError::closeEvent(QCloseEvent *event)
{
    if (!m_decided)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmError::install()
{
    Error_SetWindowHook([](const QString &entry, bool fatal) {
        // An hourglass left by the failing operation must not stay.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        FloatingWindowsAside aside;
        frmError dlg(entry, fatal, Gui_DialogParent());
        centreOnScreen(&dlg);
        dlg.exec();
        // exec has returned, so m_choice holds the value set by the button that closed the dialog.
        return dlg.choice();
    });
}

/*
 * Builds the modal update dialog: a head panel with heading and text, two fixed lines, a clickable
 * homepage address and a close button, all placed by fixed geometry on a 404 x 173 window.
 * install() registers a callback with the unit-file code, so that a format conflict opens this
 * same dialog with the conflict's own heading and text. The homepage address comes from
 * AppInfo_Homepage(), both for the label and for the click.
 */
#include "shell/frmupdate.h"

#include "lessonfiles/unitfile.h"
#include "base/appinfo.h"
#include "base/guiheadpanel.h"
#include "base/guishell.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

frmUpdate::frmUpdate(QWidget *parent, const QString &title, const QString &text)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Wendrel Update"));
    setModal(true);
    setFixedSize(404, 173);

    // An empty title or text falls back to the general update wording; the head panel's two labels
    // then become LBLLabel[1] and LBLLabel[0].
    const HeadPanel head = Gui_HeadPanel(
        this, 405, 77, QIcon(QStringLiteral(":/pictures/update.svg")), QStringLiteral("Update"),
        title.isEmpty() ? QStringLiteral("Neue Version von Wendrel") : title,
        text.isEmpty() ? QStringLiteral("Damit Wendrel immer auf dem aktuellen Stand ist und somit ordnungsgemäß "
                                        "funktioniert und leistungsstark arbeitet, wird empfohlen, das Programm in "
                                        "regelmäßigen Abständen zu aktualisieren.")
                       : text);
    LBLLabel[1] = head.title;
    LBLLabel[0] = head.text;

    QFont bold = font();
    bold.setBold(true);
    LBLLabel[2] = new QLabel(QStringLiteral("Internet Updates"), this);
    LBLLabel[2]->setFont(bold);
    LBLLabel[2]->setGeometry(8, 84, 388, 17);

    LBLLabel[3] = new QLabel(QStringLiteral("Updates sind kostenlos auf der Wendrel-Homepage erhältlich:"), this);
    LBLLabel[3]->setGeometry(8, 102, 388, 17);

    const QString home = AppInfo_Homepage();
    // The address is HTML-escaped before it goes into the rich-text link, so characters such as &
    // or < cannot break the markup; %1 fills both the href and the visible text.
    LBLLabel[4] = new QLabel(QStringLiteral("<a href=\"%1\" style=\"font-weight: bold; "
                                            "text-decoration: none;\">%1</a>")
                                 .arg(home.toHtmlEscaped()),
                             this);
    LBLLabel[4]->setAlignment(Qt::AlignCenter);
    LBLLabel[4]->setGeometry(8, 120, 388, 17);
    LBLLabel[4]->setTextFormat(Qt::RichText);
    LBLLabel[4]->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LBLLabel[4]->setCursor(Qt::PointingHandCursor);
    LBLLabel[4]->setAccessibleName(home);
    connect(LBLLabel[4], &QLabel::linkActivated, this, [] { Shell_Open(AppInfo_Homepage()); });

    // Gives the names LBLLabel_0 to LBLLabel_4 in array order, so it must run after all five
    // labels have been assigned.
    for (size_t i = 0; i < LBLLabel.size(); ++i)
        LBLLabel[i]->setObjectName(QStringLiteral("LBLLabel_%1").arg(i));

    cmdAction[0] = new QPushButton(QStringLiteral("&Schließen"), this);
    cmdAction[0]->setObjectName(QStringLiteral("cmdAction_0"));
    cmdAction[0]->setGeometry(308, 142, 88, 25);
    cmdAction[0]->setDefault(true);
    connect(cmdAction[0], &QPushButton::clicked, this, &QDialog::accept);
    // "&Schließen" has the focus when the window opens; the address is the next stop.
    setTabOrder(cmdAction[0], LBLLabel[4]);
    cmdAction[0]->setFocus();

    centreOnScreen(this);
}

void frmUpdate::install()
{
    // Each conflict builds its own dialog on the stack and blocks in exec() until it closes, while
    // FloatingWindowsAside keeps the floating windows out of the way.
    Files_SetFormatConflictWindow([](const QString &title, const QString &text) {
        FloatingWindowsAside aside;
        frmUpdate window(Gui_DialogParent(), title, text);
        window.exec();
    });
}

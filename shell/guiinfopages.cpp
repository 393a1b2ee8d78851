/*
 * Builds two pages of the main window. The crossword page carries only four bottom buttons, which
 * are registered as page commands, and only the first two of them are enabled. The info page
 * places its pictures and labels at fixed positions and fills in the version each time it is
 * entered. It also watches the homepage label through an event filter, so that a left click opens
 * the address.
 */
#include "shell/guiinfopages.h"

#include "base/appinfo.h"
#include "base/guipictures.h"
#include "base/guishell.h"
#include "base/records.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

CrosswordPage::CrosswordPage(PageHost *host, QWidget *parent)
    : MainPage(QStringLiteral("Kreuzworträtsel"), 4, host, parent)
{
    const std::vector<QPushButton *> buttons
        = Page_BottomButtons(this,
                             { QStringLiteral("&Neu"), QStringLiteral("&Laden..."), QStringLiteral("&Speichern..."),
                               QStringLiteral("Schließen...") },
                             { 120, 1440, 2760, 8820 });
    // Commands are numbered 15 + i, so "&Neu" is 15 and "Schließen..." is 18; only i = 0 and 1 are
    // enabled.
    for (int i = 0; i < 4; ++i) {
        buttons[size_t(i)]->setEnabled(i < 2);
        addCommand(15 + i, buttons[size_t(i)]);
    }
}

InfoPage::InfoPage(PageHost *host, QWidget *parent)
    : MainPage(QStringLiteral("Info"), 5, host, parent)
{
    imgInfo[0] = new QLabel(this);
    imgInfo[0]->setGeometry(24, 56, 260, 190);
    imgInfo[0]->setPixmap(Gui_Picture(QStringLiteral(":/pictures/info_cards.svg"), imgInfo[0]->size()));
    imgInfo[0]->setAccessibleName(QStringLiteral("Wendrel"));

    lblInfo[0] = Page_Label(this, QStringLiteral("Harlund's Wendrel"), 312, 64, 340, 26);
    lblInfo[0]->setFont(Page_Font(14.25, true));
    // Placeholder text: enter() replaces it with the real version each time the page is shown.
    lblInfo[1] = Page_Label(this, QStringLiteral("Version X.XX"), 312, 96, 120, 17);
    lblInfo[1]->setFont(Page_Font(9.75));
    lblInfo[2] = Page_Label(this, QStringLiteral("Beta-Version"), 432, 96, 120, 17);
    lblInfo[2]->setFont(Page_Font(9.75, true));
    lblInfo[2]->setStyleSheet(QStringLiteral("color: rgb(255,64,64);"));

    QLabel *about = Page_Label(this,
                               QStringLiteral("Ein Vokabeltrainer zum Erstellen, Lernen und Abfragen eigener "
                                              "Vokabellektionen: mit Editor, Lern- und Abfragemodus, "
                                              "Lernfortschritt und einer Sammlung vorgefertigter Lektionen."),
                               312, 128, 340, 64);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about->setFont(Page_Font(9.75));

    Page_WhiteLine(this, 24, 656, 280);

    lblInfo[3] = Page_Label(this, QStringLiteral("Support, Updates, Informationen und weitere Software unter:"), 24,
                            300, 632, 17);
    lblInfo[3]->setFont(Page_Font(9.75));
    lblInfo[4] = Page_Label(this, AppInfo_Homepage(), 24, 322, 632, 20);
    lblInfo[4]->setFont(Page_Font(9.75, true));
    lblInfo[4]->setStyleSheet(QStringLiteral("color: rgb(0,255,0);"));
    lblInfo[4]->setCursor(Qt::PointingHandCursor);
    lblInfo[4]->setObjectName(QStringLiteral("lblInfo_4"));
    // Sized to the address text, so only the text, not the whole 632-pixel row, shows the hand
    // pointer and takes the click.
    lblInfo[4]->adjustSize();
    // A click on the address opens it in the browser.
    lblInfo[4]->installEventFilter(this);

    imgInfo[1] = new QLabel(this);
    imgInfo[1]->setGeometry(24, 372, 632, 136);
    imgInfo[1]->setPixmap(Gui_Picture(QStringLiteral(":/pictures/info_banner.svg"), imgInfo[1]->size()));
    // A picture of the four steps of working with the program, drawn flat and joined by
    // arrows so that nobody takes its steps for buttons.
    imgInfo[1]->setAccessibleName(QStringLiteral("Erstellen, Lernen, Abfragen, Fortschritt"));
}

void InfoPage::enter()
{
    lblInfo[1]->setText(QStringLiteral("Version ") + AppInfo.version);
}

bool InfoPage::eventFilter(QObject *watched, QEvent *event)
{
    // Every mouse release on the address is consumed, but only the left button opens it; other
    // events and other watched objects go on to MainPage's filter.
    if (watched == lblInfo[4] && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Shell_Open(AppInfo_Homepage());
        return true;
    }
    return MainPage::eventFilter(watched, event);
}

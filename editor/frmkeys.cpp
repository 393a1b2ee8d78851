#include "editor/frmkeys.h"

#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/specialchars.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

FRMKeys::FRMKeys(QWidget *mainWindow)
    : QWidget(mainWindow,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus)
{
    // The palette never takes the keyboard: after a click on one of its buttons the user
    // types on in the grid or input line, which window managers would otherwise leave
    // without the focus (they refuse a window's request to take the focus back).
    setObjectName(QStringLiteral("FRMKeys"));
    setWindowTitle(QStringLiteral("Sonderzeichen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(6135), twips(2070));
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSize(9);
    buttonFont.setBold(true);
    for (int i = 0; i < SpecialChar_KeyCount; ++i) {
        const SpecialCharKey &k = SpecialChar_Key(i);
        const QChar c = SpecialChar_KeyChar(i);
        auto *b = new QPushButton(QString(c), this);
        placeTwips(b, k.left, k.top, 375, 375);
        b->setFont(buttonFont);
        b->setToolTip(SpecialChar_KeyTip(i));
        b->setAccessibleName(QString(c));
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QStringLiteral("cmdKeys_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, c] {
            if (clicked)
                clicked(c);
        });
        cmdKeys[size_t(i)] = b;
    }
    auto *note = new QLabel(QStringLiteral("Verharren Sie mit der Maus über einem Sonderzeichen, um dessen "
                                           "Tastenkombination anzeigen zu lassen."),
                            this);
    placeTwips(note, 60, 1620, 6015, 435);
    note->setWordWrap(true);
    Gui_RegisterFloating(this);
}

bool FRMKeys::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && mayStay && !mayStay()) {
        close();
        return true;
    }
    return QWidget::event(event);
}

void FRMKeys::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (closed)
        closed();
}

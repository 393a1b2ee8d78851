#include "editor/frmkeys.h"

#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/specialchars.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

struct KeyButton {
    int code; // Windows-1252
    int left;
    int top;
    const char *tip;
};

// By index, as the buttons are numbered.
const KeyButton kKeys[62] = {
    { 192, 60, 60, "Umschalt + `, A" },
    { 193, 420, 60, "´, A" },
    { 194, 780, 60, "^, A" },
    { 195, 1140, 60, "Strg + Alt + ~, A" },
    { 197, 1500, 60, "Alt + 0197" },
    { 198, 1860, 60, "Strg + Alt +  &, A" },
    { 200, 2700, 60, "Umschalt + `, E" },
    { 224, 60, 420, "Umschalt + `, a" },
    { 225, 420, 420, "´, a" },
    { 226, 780, 420, "^, a" },
    { 227, 1140, 420, "Strg + Alt + ~, a" },
    { 229, 1500, 420, "Alt + 0229" },
    { 230, 1860, 420, "Strg + Alt +  &,  a" },
    { 201, 3060, 60, "´, E" },
    { 202, 3420, 60, "^, E" },
    { 203, 3780, 60, "Strg + Alt + :, E" },
    { 204, 4200, 60, "Umschalt + `, I" },
    { 205, 4560, 60, "´, I" },
    { 232, 2700, 420, "Umschalt + `, e" },
    { 233, 3060, 420, "´, e" },
    { 234, 3420, 420, "^, e" },
    { 235, 3780, 420, "Strg + Alt + :, e" },
    { 206, 4920, 60, "^, I" },
    { 207, 5280, 60, "Strg + Alt + :, I" },
    { 236, 4200, 420, "Umschalt + `, i" },
    { 237, 4560, 420, "´, i" },
    { 238, 4920, 420, "^, i" },
    { 239, 5280, 420, "Strg + Alt + :, i" },
    { 199, 2280, 60, "Strg + , [Komma], C" },
    { 231, 2280, 420, "Strg + , [Komma], c" },
    { 209, 5700, 60, "Strg + Alt + ~, N" },
    { 241, 5700, 420, "Strg + Alt + ~, n" },
    { 210, 60, 840, "Umschalt + `, O" },
    { 211, 420, 840, "´, O" },
    { 212, 780, 840, "^, O" },
    { 213, 1140, 840, "Strg + Alt + ~, O" },
    { 216, 1500, 840, "Strg + Umschalt + /, O" },
    { 217, 2700, 840, "Umschalt + `, U" },
    { 242, 60, 1200, "Umschalt + `, o" },
    { 243, 420, 1200, "´, o" },
    { 244, 780, 1200, "^, o" },
    { 245, 1140, 1200, "Strg + Alt + ~, o" },
    { 248, 1500, 1200, "Strg + Umschalt + /, o" },
    { 218, 3060, 840, "´, U" },
    { 219, 3420, 840, "^, U" },
    { 249, 2700, 1200, "Umschalt + `, u" },
    { 250, 3060, 1200, "´, u" },
    { 251, 3420, 1200, "^, u" },
    { 221, 3840, 840, "´, Y" },
    { 253, 3840, 1200, "´, y" },
    { 255, 4200, 1200, "Strg + Alt + :, y" },
    { 222, 5400, 840, "Alt + 0222" },
    { 161, 5040, 1200, "Strg + Alt + Umschalt + !" },
    { 191, 5040, 840, "Strg + Alt + Umschalt + ?" },
    { 140, 1860, 840, "Strg + Alt +  &, O" },
    { 156, 1860, 1200, "Strg + Alt +  &, o" },
    { 159, 4200, 840, "Strg + Alt + :, Y" },
    { 138, 2280, 840, "Alt + 0138" },
    { 154, 2280, 1200, "Alt + 0154" },
    { 240, 4620, 1200, "Strg + Alt + `, d" },
    { 208, 4620, 840, "Strg + Alt + `, D" },
    { 254, 5400, 1200, "Alt + 0254" },
};

} // namespace

QChar FRMKeys::keyChar(int index)
{
    return Cp1252_Char(kKeys[index].code);
}

QString FRMKeys::keyTip(int index)
{
    return QString::fromUtf8(kKeys[index].tip);
}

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
    for (int i = 0; i < 62; ++i) {
        const KeyButton &k = kKeys[i];
        auto *b = new QPushButton(QString(keyChar(i)), this);
        placeTwips(b, k.left, k.top, 375, 375);
        b->setFont(buttonFont);
        b->setToolTip(keyTip(i));
        b->setAccessibleName(QString(keyChar(i)));
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QStringLiteral("cmdKeys_%1").arg(i));
        const QChar c = keyChar(i);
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

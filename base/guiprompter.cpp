/*
 * Shows the program's message boxes and its input dialog and maps the user's answer back to the
 * Prompter's result types. Both message() and input() parent their dialog to Gui_DialogParent(),
 * hide the floating windows while the modal dialog runs and show them again after it closes.
 * Message icons come from one table linking each MsgIcon to a theme icon name and a bundled SVG
 * picture. message() builds its buttons from the requested set, picks the default and the Escape
 * button, and turns the clicked button, or the lack of one, into a MsgResult.
 */
#include "base/guiprompter.h"

#include "base/guiwindows.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row per message icon: its name in an icon theme and the program's own picture in the
// resources.
struct MessageIconSource {
    MsgIcon icon;
    const char *themeName;
    const char *picture;
};

const MessageIconSource kMessageIcons[] = {
    { MsgIcon::Critical, "dialog-error", ":/pictures/message_critical.svg" },
    { MsgIcon::Exclamation, "dialog-warning", ":/pictures/message_warning.svg" },
    { MsgIcon::Question, "dialog-question", ":/pictures/message_question.svg" },
    { MsgIcon::Information, "dialog-information", ":/pictures/message_information.svg" },
};

// Queried on each call rather than kept, so every box asks the theme as it is at that moment.
bool themeHasAllMessageIcons()
{
    for (const MessageIconSource &source : kMessageIcons) {
        if (!QIcon::hasThemeIcon(QLatin1String(source.themeName)))
            return false;
    }
    return true;
}

} // namespace

QPixmap Gui_MessageIcon(MsgIcon icon, int size, qreal devicePixelRatio)
{
    // Linear search of the table; MsgIcon::None and any value without a row fall through to the
    // null pixmap.
    for (const MessageIconSource &source : kMessageIcons) {
        if (source.icon != icon)
            continue;
        const QIcon picture = themeHasAllMessageIcons() ? QIcon::fromTheme(QLatin1String(source.themeName))
                                                        : QIcon(QLatin1String(source.picture));
        // The pixmap is asked for at the logical size and the screen's ratio: at size 32 and ratio
        // 2 it can hold 64 x 64 device pixels.
        return picture.pixmap(QSize(size, size), devicePixelRatio);
    }
    return QPixmap();
}

MsgResult GuiPrompter::message(const MsgRequest &request)
{
    QMessageBox box(Gui_DialogParent());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    // Qt's own message icons are small bitmaps that blur on high-DPI screens; the box
    // gets a picture drawn for its screen instead, at the size Qt's icons had.
    if (request.icon != MsgIcon::None)
        box.setIconPixmap(Gui_MessageIcon(request.icon, kMessageIconSize, box.devicePixelRatioF()));
    QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr, *save = nullptr, *discard = nullptr;
    // Only the pointers of the buttons actually added become non-null; the checks after exec()
    // rely on that to know which set was shown.
    switch (request.buttons) {
    case MsgButtons::OK:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        // With a single button, Escape answers OK.
        box.setEscapeButton(ok);
        break;
    case MsgButtons::OKCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setEscapeButton(no);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case MsgButtons::SaveDiscardCancel:
        save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
        discard = box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
        cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    // Each button set has exactly one of OK, Ja or Speichern, and that one is the affirmative
    // button.
    QPushButton *affirmative = ok ? ok : (yes ? yes : save);
    QPushButton *negative = no ? no : cancel;
    // A negative default falls back to the affirmative button where the set has no negative one,
    // as with OK alone; in Ja/Nein/Abbrechen the negative default is Nein, not Abbrechen.
    box.setDefaultButton(request.defaultButton == MsgDefault::Negative && negative ? negative : affirmative);
    // The floating windows stay hidden exactly as long as exec() blocks; the input dialog uses the
    // same pairing.
    Gui_HideFloatingWindows();
    box.exec();
    Gui_ShowFloatingWindows();
    // clickedButton() can be null, in which case the last return decides the answer.
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return MsgResult::Yes;
    if (clicked && clicked == no)
        return MsgResult::No;
    if (clicked && clicked == ok)
        return MsgResult::OK;
    if (clicked && clicked == save)
        return MsgResult::Save;
    if (clicked && clicked == discard)
        return MsgResult::Discard;
    // Without a matched click the answer is Cancel where the set has Abbrechen, else No where it
    // has Nein, else OK.
    return cancel ? MsgResult::Cancel : (no ? MsgResult::No : MsgResult::OK);
}

QString GuiPrompter::input(const InputRequest &request)
{
    // A dialog of its own rather than QInputDialog, which keeps its other input kinds as
    // hidden controls that showed along its bottom edge. It takes the size its prompt,
    // its title and a comfortable line need at the user's font.
    QDialog dlg(Gui_DialogParent(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dlg.setObjectName(QStringLiteral("InputBox"));
    dlg.setWindowTitle(request.title);
    auto *layout = new QVBoxLayout(&dlg);
    // SetFixedSize makes the dialog take exactly its layout's size hint, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *prompt = new QLabel(request.prompt, &dlg);
    // Plain text, so a prompt with markup-like characters shows as given.
    prompt->setTextFormat(Qt::PlainText);
    auto *line = new QLineEdit(request.defaultText, &dlg);
    line->setObjectName(QStringLiteral("txtInput"));
    line->setEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    // The default text starts selected, so the first key typed replaces it.
    line->selectAll();
    prompt->setBuddy(line);
    auto *buttons = new QDialogButtonBox(&dlg);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(prompt);
    layout->addWidget(line);
    layout->addWidget(buttons);
    const QMargins margins = layout->contentsMargins();
    // The layout's side margins are taken off so that the whole dialog, not just the line, reaches
    // the title's width.
    const int titleWidth = Gui_TitleWidth(request.title) - margins.left() - margins.right();
    // At least 40 average characters, or the title's width if that is more: at 7 pixels per
    // character and a title needing 320, the minimum is 320 rather than 280.
    line->setMinimumWidth(qMax(line->fontMetrics().averageCharWidth() * 40, titleWidth));
    line->setFocus();
    Gui_HideFloatingWindows();
    const int rc = dlg.exec();
    Gui_ShowFloatingWindows();
    // Anything other than acceptance returns a null QString.
    return rc == QDialog::Accepted ? line->text() : QString();
}

void GuiPrompter::beep()
{
    QApplication::beep();
}

/*
 * Guards a description line and a notes box without owning them: PropertyBoxGuard is a child of
 * the description box, connects to the notes' textChanged to cut text past the given limit, and
 * filters events of both boxes and the notes' viewport. Focus and mouse presses empty the
 * clipboard; key presses go to keyPress, which swallows "#" and turns the quotation mark into "'".
 */
#include "base/guipropertyboxes.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

void Gui_ClearClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->clear(QClipboard::Selection);
}

PropertyBoxGuard::PropertyBoxGuard(QLineEdit *description, QPlainTextEdit *notes, int notesLimit)
    : QObject(description)
    , m_description(description)
    , m_notes(notes)
{
    // The lambda captures the limit by value, so each guard keeps the limit it was built with.
    QObject::connect(notes, &QPlainTextEdit::textChanged, this, [notes, notesLimit] {
        if (notes->document()->characterCount() - 1 <= notesLimit)
            return;
        QTextCursor c = notes->textCursor();
        c.setPosition(notesLimit);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    for (QWidget *w : { static_cast<QWidget *>(description), static_cast<QWidget *>(notes), notes->viewport() }) {
        w->installEventFilter(this);
        w->setAcceptDrops(false);
    }
}

bool PropertyBoxGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
        Gui_ClearClipboard();
        break;
    case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent *>(event)->text());
    default:
        break;
    }
    // Events other than the keys keyPress eats always pass on to the box.
    return false;
}

bool PropertyBoxGuard::keyPress(QObject *box, const QString &text)
{
    Gui_ClearClipboard();
    if (text == QLatin1String("#"))
        return true;
    if (text != QLatin1String("\""))
        return false;
    if (box == m_description && !m_description->isReadOnly())
        m_description->insert(QStringLiteral("'"));
    else if (box != m_description && !m_notes->isReadOnly())
        m_notes->insertPlainText(QStringLiteral("'"));
    return true;
}

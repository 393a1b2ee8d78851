#pragma once
// What the three files of the lesson manager's window share (frmfilehandler.cpp builds,
// opens and closes it; frmfilehandlerlists.cpp fills the folder tree and the unit list;
// frmfilehandlercommands.cpp runs its buttons and toolbar): the span in which the window
// works, and the form in which the notes box shows a unit's notes.

#include "lessonmanager/frmfilehandler.h"

#include <QPointer>
#include <QString>

// The window is disabled while it works (building the tree, listing, a button's action);
// its controls come back enabled with the focus where it was, without that counting as
// the user moving the focus.
class frmFileHandler::Busy {
public:
    explicit Busy(frmFileHandler *w)
        : m_w(w)
    {
        if (m_w->m_busy++ == 0) {
            m_focus = m_w->focusWidget();
            m_w->setEnabled(false);
        }
    }
    ~Busy()
    {
        if (--m_w->m_busy > 0)
            return;
        m_w->setEnabled(true);
        if (m_focus && m_focus->isVisibleTo(m_w) && m_focus->isEnabled()) {
            const bool quiet = m_w->m_quiet;
            m_w->m_quiet = true;
            m_focus->setFocus(Qt::OtherFocusReason);
            m_w->m_quiet = quiet;
        }
    }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    frmFileHandler *m_w;
    QPointer<QWidget> m_focus;
};

// Notes are kept with CR LF breaks; the box shows them with plain LF.
inline QString FileHandler_NotesForBox(const QString &notes)
{
    QString t = notes;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

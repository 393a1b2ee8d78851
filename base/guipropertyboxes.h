#pragma once
// The two property boxes of a unit (short description and user notes) as the lesson
// manager and the import/export window show them. Their texts go into the unit file,
// where "#" marks a line break and the quotation mark ends a field, so nothing may be
// pasted or dropped into them: keys, clicks and the focus empty the clipboard, "#" is
// dropped, the quotation mark becomes "'", and the notes are held to their limit.

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

class PropertyBoxGuard : public QObject {
public:
    // Guards both boxes for as long as the description box lives (it is the parent).
    PropertyBoxGuard(QLineEdit *description, QPlainTextEdit *notes, int notesLimit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QObject *box, const QString &text);

    QLineEdit *m_description;
    QPlainTextEdit *m_notes;
};

// Empties the clipboard and, where the system has one, the selection.
void Gui_ClearClipboard();

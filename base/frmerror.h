#pragma once
// The error window: shows one error entry; "&Weiter" goes on, "&Ende" ends the program.

#include "base/errorreport.h"

#include <QDialog>
#include <array>

class QPlainTextEdit;
class QPushButton;

class frmError : public QDialog {
    Q_OBJECT
public:
    frmError(const QString &entryText, bool fatal, QWidget *parent = nullptr);
    ErrorChoice choice() const { return m_choice; }

    QPlainTextEdit *TXTDescription = nullptr;
    std::array<QPushButton *, 2> CmdAction {};

    // Installs the window as the error hook of Error_Report.
    static void install();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ErrorChoice m_choice = ErrorChoice::Continue;
    bool m_decided = false;
};

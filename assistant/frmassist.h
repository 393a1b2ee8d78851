#pragma once
// assistant/: the guided help. The folder owns the assistant window (this header), its
// dialogue table and page rules (assistantdialogue.h) and AssistantHost
// (assistanthost.h), the little it asks of the window it floats above. It includes only
// the ground (base/). The program (shell/) calls it: the main window opens it one second
// after a login and when "Assistent aktivieren" is ticked on the settings page, and closes
// it at the end of use.
//
// The assistant window: a small dark-blue window that floats above the main window and
// leads through the help pages without blocking the program. Dialogs hide it while they
// are open; it keeps its page meanwhile.

#include <QWidget>
#include <array>

class AssistantHost;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmAssist : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is the window the assistant floats above; `host` is told what it needs.
    frmAssist(QWidget *mainWindow, AssistantHost *host);

    // Load: GUI_Initialize, Dialogue_ListFill, Assistant_SetDialogue.
    void Form_Load();
    // Shows the window on top and ticks "Assistent aktivieren" on the settings page.
    void GUI_Initialize();
    void Dialogue_ListFill();
    void Assistant_SetDialogue();
    void cmbTopics_Click(int position);
    void cmdNavigation_Click(int index);

    int topic() const { return m_topic; }
    int page() const { return m_page; }

    QLabel *imgAssist = nullptr;
    std::array<QPushButton *, 2> cmdNavigation {};
    QPlainTextEdit *txtDialog = nullptr;
    QComboBox *cmbTopics = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Widens and heightens the window from its 193 x 209 pixels where the longest caption
    // or page text needs more at the user's font: no text scrolls, no title is cut.
    void fitToTexts();

    AssistantHost *m_host;
    int m_extraHeight = 0; // pixels the text box has beyond each page's own height
    int m_topic = 0;
    int m_page = 0;
};

#pragma once
// The pages of the main window. Each subsystem builds its own page as a MainPage: a
// frame on the main window's panel that owns its controls and its numbered buttons
// CMDAction(i). The main window (shell/) hosts the pages and runs both dispatchers:
// the mode dispatcher calls leave() on the page being left and enter() on the page
// shown; the command dispatcher hands CMDAction(i) to the page that owns it. What a
// page needs of the main window it asks through PageHost.
//
// The page helpers below build the controls of the pages in one look: Arial 8.25 pt,
// white captions on dark blue, frames drawn as thin light lines.

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

// What the pages ask of the main window.
class PageHost {
public:
    virtual ~PageHost() = default;
    // Opens the assistant, or brings it back when it is open.
    virtual void Page_OpenAssistant() = 0;
    // The assistant window while it is open, else null.
    virtual QWidget *Page_Assistant() const = 0;
    // End of use: the pages close and the login window opens.
    virtual void Page_EndOfUse() = 0;
    // The editor's key-help bar under the panel, and the bar itself, for the editor to
    // put its items on.
    virtual void Page_ShowKeyHelpBar(bool shown) = 0;
    virtual QWidget *Page_KeyHelpBar() const = 0;
};

class MainPage : public QGroupBox {
    Q_OBJECT
public:
    // `frameIndex` is the page's number in frmFrame (0 editor ... 5 info).
    MainPage(const QString &caption, int frameIndex, PageHost *host, QWidget *parent);

    // The page has been shown for its mode.
    virtual void enter() { }
    // The main window leaves the page's mode for `nextMode`; false keeps the page (the
    // user chose to stay). Not called when the same mode is chosen again.
    virtual bool leave(int nextMode);
    // Runs the page's button CMDAction(index); true when the focus is to go to the
    // editor's grid afterwards.
    virtual bool runCommand(int index);
    // The main window sees every key before its controls: a key pressed while the page
    // is shown comes here first; true when the page used it up.
    virtual bool keyPreview(QKeyEvent *) { return false; }

    // The page's numbered buttons, by their number in CMDAction.
    const std::map<int, QPushButton *> &commands() const { return m_commands; }

protected:
    // Registers `button` as CMDAction(index) of this page and returns it.
    QPushButton *addCommand(int index, QPushButton *button);

    PageHost *m_host;

private:
    std::map<int, QPushButton *> m_commands;
};

// ---- Page helpers ----------------------------------------------------------------------

QFont Page_Font(qreal points, bool bold = false, bool italic = false);
QLabel *Page_Label(QWidget *parent, const QString &text, int x, int y, int w = -1, int h = -1);
QGroupBox *Page_Group(QWidget *parent, const QString &caption, int x, int y, int w, int h);
QRadioButton *Page_Option(QWidget *parent, const QString &caption, int x, int y, int w = 300);
QCheckBox *Page_Check(QWidget *parent, const QString &caption, int x, int y, int w = 300);
QPushButton *Page_Button(QWidget *parent, const QString &caption, int x, int y, int w, int h);
QSlider *Page_Slider(QWidget *parent, int x, int y, int minimum, int maximum, int value);
// A white horizontal line from x1 to x2 (above a row of page buttons).
QWidget *Page_WhiteLine(QWidget *parent, int x1, int x2, int y);
// A frame of option buttons, one per row, the first one selected.
std::vector<QRadioButton *> Page_OptionFrame(QWidget *page, const QString &caption, int x, int y, int h,
                                             const QStringList &captions, QGroupBox **frame = nullptr);
// The row of file buttons along the bottom of the editor and crossword pages: buttons at
// the given left edges (twips), under a white line.
std::vector<QPushButton *> Page_BottomButtons(QWidget *page, const QStringList &captions,
                                              const std::vector<int> &lefts);
// White captions for the labels, check boxes and option buttons on a blue page.
void Page_WhiteCaptions(QWidget *page);

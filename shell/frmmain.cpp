#include "shell/frmmain.h"

#include "assistant/frmassist.h"
#include "base/appinfo.h"
#include "base/guipictures.h"
#include "base/guishell.h"
#include "base/guiwindows.h"
#include "base/keys.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "base/status.h"
#include "collection/collection.h"
#include "collection/frmimport.h"
#include "editor/guieditorpage.h"
#include "shell/guidueline.h"
#include "shell/guiinfopages.h"
#include "shell/guisettingspage.h"
#include "shell/guisidebutton.h"
#include "shell/modes.h"
#include "study/guistudypages.h"
#include "users/frmlogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// The panel: its background picture, drawn behind everything on it.
class BackgroundPanel : public QWidget {
public:
    explicit BackgroundPanel(QWidget *parent)
        : QWidget(parent)
    {
        resize(792, 592);
        m_picture = Gui_Picture(QStringLiteral(":/pictures/background.svg"), size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
        // The white line that separates the side buttons from the pages.
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(72, 24, 72, 584);
    }

private:
    QPixmap m_picture;
};

} // namespace

FRMMain::FRMMain(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FRMMain"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFont(Page_Font(8.25));

    picBackground = new BackgroundPanel(this);
    picBackground->setObjectName(QStringLiteral("picBackground"));

    picButtonBar = new QWidget(this);
    picButtonBar->setObjectName(QStringLiteral("picButtonBar"));
    picButtonBar->resize(792, 53);
    picButtonBar->setAutoFillBackground(true);
    picButtonBar->setPalette(pal);
    picButtonBar->hide();

    lblStatus = new QLabel(QStringLiteral("> Status"), picBackground);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(80, 3, 489, 17);
    lblStatus->setStyleSheet(QStringLiteral("color: rgb(255,255,0); background: transparent;"));

    lblUser = new QLabel(QStringLiteral("<Login>"), picBackground);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    lblUser->setGeometry(576, 3, 161, 17);
    lblUser->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUser->setFont(Page_Font(8.25, true));
    lblUser->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    buildSideButtons();
    buildStartPage();
    buildPages();

    TimerAssist = new QTimer(this);
    TimerAssist->setObjectName(QStringLiteral("TimerAssist"));
    TimerAssist->setInterval(1000);
    TimerAssist->setSingleShot(true);
    connect(TimerAssist, &QTimer::timeout, this, &FRMMain::TimerAssist_Timer);

    qApp->installEventFilter(this);
    Gui_SetMainWindow(this);
    // The collection's import into the editor brings the main window to the editor.
    Collection_SetModeSwitch([this](int mode) { Mode_Switch(mode); });
}

FRMMain::~FRMMain()
{
    qApp->removeEventFilter(this);
    Collection_SetModeSwitch(nullptr);
    if (m_assist)
        delete m_assist.data();
    Status_SetSink(nullptr);
}

void FRMMain::buildSideButtons()
{
    static const int ys[] = { 0, 32, 88, 144, 200, 256, 408, 464, 520 };
    static const char *const tips[] = { "",
                                        "Editor - Vokabeln editieren",
                                        "Lernen - Vokabeln vertiefen",
                                        "Abfrage - Vokabeln testen",
                                        "Einstellungen - Wendrel optimieren",
                                        "Sitzung beenden",
                                        "Info - Über Wendrel",
                                        "Homepage - Harlund's Homepage: Support zu Wendrel...",
                                        "Sitzung beenden" };
    for (int i = 1; i <= 8; ++i) {
        auto *b = new SideButton(i, picBackground);
        b->move(16, ys[i]);
        const QString tip = QString::fromUtf8(tips[i]);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->onMouseDown = [this](int index) { imgButton_MouseDown(index); };
        b->onMouseUp = [this](int index) { imgButton_MouseUp(index); };
        imgButton[size_t(i)] = b;
    }
    imgButton[5]->hide();
}

void FRMMain::buildStartPage()
{
    struct Caption {
        int y;
        const char *title;
        const char *text;
    };
    static const Caption captions[] = {
        { 36, "Editor", "Vokabellisten erstellen, laden, bearbeiten, speichern, ausdrucken,  im- und exportieren." },
        { 92, "Lernen", "Lernen (eigener) Vokabeln gemäß den individuellen Einstellungen." },
        { 148, "Abfrage",
          "Vokabeltest mit individuell anpassungsfähigen Einstellungen. U.a. können ungekonnte Vokabeln wiederholt "
          "werden." },
        { 204, "Einstellungen", "Einstellungen der Programmumgebung. An- und Ausschalten von Hilfetexten." },
        { 412, "Info", "Über das Programm und seinen Entwickler. Support und Website." },
        { 468, "Homepage", "Öffnet den Internet-Browser. \"Wendrel\" Homepage: Support, Downloads, Updates." },
        { 524, "Ende", "Zurück zum Login-Dialog. Beenden des Programmes bzw. Neuanmeldung." },
    };
    int n = 0;
    for (const Caption &c : captions) {
        QLabel *title = Page_Label(picBackground, QString::fromUtf8(c.title), 80, c.y, 681, 20);
        title->setFont(Page_Font(12, true));
        title->setStyleSheet(QStringLiteral("color: rgb(255,255,0); background: transparent;"));
        QLabel *text = Page_Label(picBackground, QString::fromUtf8(c.text), 80, c.y + 20, 681, 17);
        text->setFont(Page_Font(9.75));
        text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        title->setObjectName(QStringLiteral("lblCaption_%1").arg(n));
        text->setObjectName(QStringLiteral("lblCaption_%1").arg(n + 1));
        lblCaption[size_t(n)] = title;
        lblCaption[size_t(n + 1)] = text;
        title->hide();
        text->hide();
        n += 2;
    }
    // Between the modes and the info lines: what is due today, one click from its test.
    m_due = new DueLine(picBackground);
    m_due->setGeometry(80, 256, 380, 28);
    connect(m_due, &QPushButton::clicked, this, [this] {
        const QStringList units = m_due->plan().units;
        if (units.isEmpty())
            return;
        Mode_Switch(3);
        if (AppState.mode == 3)
            m_test->startDueTest(units);
    });
}

void FRMMain::buildPages()
{
    m_editor = new EditorPage(this, picBackground);
    m_learning = new LearningPage(this, picBackground);
    m_test = new TestPage(this, picBackground);
    m_settings = new SettingsPage(this, picBackground);
    m_crossword = new CrosswordPage(this, picBackground);
    m_info = new InfoPage(this, picBackground);
    frmFrame = { m_editor, m_learning, m_test, m_settings, m_crossword, m_info };

    for (MainPage *page : frmFrame) {
        Page_WhiteCaptions(page);
        for (const auto &[i, b] : page->commands()) {
            CMDAction[size_t(i)] = b;
            m_commandPage[size_t(i)] = page;
            b->setObjectName(QStringLiteral("CMDAction_%1").arg(i));
            connect(b, &QPushButton::clicked, this, [this, i = i] { CMDAction_Click(i); });
        }
    }
}

MainPage *FRMMain::pageOfMode(int mode) const
{
    return mode >= 1 && mode <= 6 ? frmFrame[size_t(mode - 1)] : nullptr;
}

// ---- Load, layout, end ----------------------------------------------------------------

void FRMMain::Form_Load()
{
    setWindowTitle(AppInfo.caption);
    Status_SetSink([this](const QString &text) {
        lblStatus->setText(text.isEmpty() ? QString() : QStringLiteral("> ") + text);
        // Shown at once, also in the middle of long work.
        lblStatus->repaint();
        QCoreApplication::processEvents();
    });
    Status_OutPut(QStringLiteral("Programm initialisieren..."));
    DeadKeyState = 0;
    GUI_Initialize();
}

void FRMMain::GUI_Initialize()
{
    centrePanel();
    picButtonBar->hide();
    hideAllPages();
    lblUser->setText(QStringLiteral("<Login>"));
}

void FRMMain::centrePanel()
{
    picBackground->move((width() - picBackground->width()) / 2, (height() - picBackground->height()) / 2);
    picButtonBar->move(picBackground->x(), picBackground->y() + picBackground->height());
}

void FRMMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new screen size only moves the panel: a resize while someone works must not
    // hide their page or forget who is logged in.
    centrePanel();
}

void FRMMain::closeEvent(QCloseEvent *event)
{
    // The program ends only from the login window; a window manager's close request
    // while someone is working is refused.
    if (!m_endRequested) {
        event->ignore();
        return;
    }
    // Unload: the ordinary end of the program writes all accounts and settings.
    if (!m_unloaded) {
        m_unloaded = true;
        TimerAssist->stop();
        if (m_assist)
            m_assist->close();
        Status_SetSink(nullptr);
        Settings_Save();
    }
    event->accept();
    QApplication::quit();
}

void FRMMain::Program_End()
{
    m_endRequested = true;
    close();
}

bool FRMMain::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Escape and the Windows keys never reach the window's controls.
            if (Keys_IsSwallowedByMainWindow(Keys_VirtualKey(key->key(), key->nativeScanCode()))) {
                event->accept();
                return true;
            }
            // Then the shown page's own keys (the editor's Tab, Shift+Tab and F2), once
            // per key press: for the control that has the focus, not again for the
            // parents an unused key travels on to.
            MainPage *page = pageOfMode(AppState.mode);
            if (type == QEvent::KeyPress && page && !page->isHidden() && (w == focusWidget() || !focusWidget())
                && page->keyPreview(key))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FRMMain::hideAllPages()
{
    for (QGroupBox *page : frmFrame)
        page->hide();
}

void FRMMain::showPage(int page)
{
    for (int j = 0; j < 6; ++j)
        frmFrame[size_t(j)]->setVisible(j == page);
}

void FRMMain::setSideLooksFor(int mode)
{
    for (int j = 1; j <= 8; ++j)
        imgButton[size_t(j)]->setLook(SideButton_LookAfterSwitch(j, mode));
}

// ---- Login and end of use -------------------------------------------------------------

void FRMMain::LoginProcess_Begin()
{
    FRMLogin login(this, this);
    login.Form_Load();
    login.exec();
}

void FRMMain::UnloadProcess_Begin()
{
    hideAllPages();
    picButtonBar->hide();
    for (int j = 1; j <= 8; ++j) {
        imgButton[size_t(j)]->setLook(SideLook::Normal);
        imgButton[size_t(j)]->setEnabled(true);
    }
    // The start page keeps its descriptions behind the login window (as the user had
    // them); the next login shows them as its user has them.
    lblUser->setText(QStringLiteral("<Login>"));
    m_due->hide();
    TimerAssist->stop();
    if (m_assist)
        m_assist->close();
    LoginProcess_Begin();
}

void FRMMain::NewUser_Check()
{
    UserRecord &user = CurrentUser();
    if (!user.isNew)
        return;
    const MsgResult r
        = MsgBox(QStringLiteral("Herzlich willkommen, ") + user.name
                     + QStringLiteral("!\n\nAls neuer Benutzer haben Sie noch keine Vokabellektionen "
                                      "gespeichert.\nMöchten Sie jetzt vorgefertigte Lektionen aus der "
                                      "Datenbank übernehmen?"),
                 MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Lektionen aus der Datenbank importieren"));
    if (r == MsgResult::Yes)
        Collection_OpenImport(this, m_editor);
    else
        MsgBox(QStringLiteral("Zukünftig erreichen Sie die Datenbank im Editor über die Befehle \"Importieren\" > "
                              "\"Aus der Vokabeldatenbank...\"!"),
               MsgButtons::OK, MsgIcon::Information);
    // The account may have been deleted meanwhile only through the settings page, which
    // cannot be reached from here; the record is still the current user's.
    user.isNew = false;
}

// ---- Assistant ----------------------------------------------------------------------

void FRMMain::Assistant_Open()
{
    if (m_assist) {
        m_assist->show();
        m_assist->raise();
        return;
    }
    m_assist = new frmAssist(this, this);
    m_assist->Form_Load();
}

void FRMMain::TimerAssist_Timer()
{
    TimerAssist->stop();
    Assistant_Open();
}

// ---- Mode dispatcher ------------------------------------------------------------------

void FRMMain::imgButton_MouseDown(int index)
{
    imgButton[size_t(index)]->setLook(SideLook::Pressed);
    // The pressed button becomes the disabled one when its MouseUp has run: a disabled
    // widget would not receive the release of this very press.
    for (int j = 1; j <= 6; ++j)
        imgButton[size_t(j)]->setEnabled(true);
    m_pressedButton = index;
}

void FRMMain::imgButton_MouseUp(int index)
{
    if (index < 1 || index > 8)
        return;
    // 1. The floating windows step aside while the mode changes.
    const bool assistWasOpen = m_assist && m_assist->isVisible();
    Gui_HideFloatingWindows();
    QCoreApplication::processEvents();

    // 2. Leave the current mode; a page may keep the user (the editor with unsaved
    // changes asks first).
    const int current = AppState.mode;
    MainPage *leaving = pageOfMode(current);
    if (leaving && current != index && !leaving->leave(index)) {
        // Back to the page exactly as it was.
        for (int j = 1; j <= 8; ++j)
            imgButton[size_t(j)]->setLook(j == current ? SideLook::Active : SideLook::Normal);
        for (int j = 1; j <= 6; ++j)
            imgButton[size_t(j)]->setEnabled(j != current);
        m_pressedButton = 0;
        Gui_ShowFloatingWindows();
        return;
    }

    // 3. and 4.
    Mode_Enter(index);
    Status_OutPut(QString());

    // 5. Show the mode's page.
    if (index <= 6) {
        showPage(index - 1);
        frmFrame[size_t(index - 1)]->enter();
    } else {
        for (int j = 0; j < 5; ++j)
            frmFrame[size_t(j)]->hide();
        if (index == 7) {
            Shell_Open(AppInfo_Homepage());
            imgButton_MouseUp(5);
        } else {
            UnloadProcess_Begin();
            if (m_unloaded)
                return; // the program ended from the login window
        }
    }

    // 6. The pictures of the side buttons; the button of the current mode cannot be
    // pressed again.
    setSideLooksFor(index);
    if (index == m_pressedButton) {
        if (index <= 6)
            imgButton[size_t(index)]->setEnabled(false);
        m_pressedButton = 0;
    }

    // 7. The floating windows come back; an assistant that the end of use closed opens
    // again after the next login.
    Gui_ShowFloatingWindows();
    if (assistWasOpen && !m_assist)
        Assistant_Open();
}

void FRMMain::Mode_Switch(int mode)
{
    imgButton_MouseDown(mode);
    imgButton_MouseUp(mode);
}

// ---- Command dispatcher ---------------------------------------------------------------

void FRMMain::CMDAction_Click(int index)
{
    if (index < 0 || index >= 20 || !m_commandPage[size_t(index)])
        return;
    FloatingWindowsAside aside;
    const bool focusOnGrid = m_commandPage[size_t(index)]->runCommand(index);
    if (!focusOnGrid)
        setFocus();
}

frmAssist *FRMMain::assistant() const
{
    return m_assist.data();
}

// ---- What the login window and the assistant ask of the main window --------------------

void FRMMain::Login_ShowUser(const UserRecord &user)
{
    setWindowTitle(user.name + QStringLiteral(" - ") + AppInfo.caption);
    lblUser->setText(user.name);
    for (QLabel *l : lblCaption)
        l->setVisible(user.helpTextsActive == 1);
}

void FRMMain::Login_StartAssistantTimer()
{
    TimerAssist->start(1000);
}

void FRMMain::Login_NewUserCheck()
{
    m_due->refresh();
    NewUser_Check();
}

void FRMMain::Login_ProgramEnd()
{
    Program_End();
}

QRect FRMMain::Assistant_PanelRect() const
{
    return QRect(picBackground->mapToGlobal(QPoint(0, 0)), picBackground->size());
}

void FRMMain::Assistant_Opened()
{
    m_settings->chkCheck2[0]->setChecked(true);
}

void FRMMain::Page_OpenAssistant()
{
    Assistant_Open();
}

QWidget *FRMMain::Page_Assistant() const
{
    return m_assist.data();
}

void FRMMain::Page_EndOfUse()
{
    UnloadProcess_Begin();
}

void FRMMain::Page_ShowKeyHelpBar(bool shown)
{
    picButtonBar->setVisible(shown);
}

QWidget *FRMMain::Page_KeyHelpBar() const
{
    return picButtonBar;
}

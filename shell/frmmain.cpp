#include "shell/frmmain.h"

#include "assistant/frmassist.h"
#include "base/appinfo.h"
#include "base/guipictures.h"
#include "base/guishell.h"
#include "shell/guisidebutton.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/keys.h"
#include "shell/modes.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "base/status.h"
#include "study/studysettings.h"
#include "users/accounts.h"
#include "users/frmlogin.h"
#include "users/frmnewpassword.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

const QColor kPageBlue(0, 0, 128);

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

// A white horizontal line on a page (above a row of page buttons).
QWidget *whiteLine(QWidget *parent, int x1, int x2, int y)
{
    auto *line = new QWidget(parent);
    line->setGeometry(x1, y, x2 - x1 + 1, 1);
    line->setAutoFillBackground(true);
    line->setStyleSheet(QStringLiteral("background: white;"));
    return line;
}

QFont fontOf(const char *family, qreal points, bool bold = false, bool italic = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel *label(QWidget *parent, const QString &text, int x, int y, int w = -1, int h = -1)
{
    auto *l = new QLabel(text, parent);
    l->setFont(fontOf("Arial", 8.25));
    if (w > 0)
        l->setGeometry(x, y, w, h > 0 ? h : 17);
    else {
        l->move(x, y);
        l->adjustSize();
    }
    return l;
}

QGroupBox *group(QWidget *parent, const QString &caption, int x, int y, int w, int h)
{
    auto *g = new QGroupBox(caption, parent);
    g->setGeometry(x, y, w, h);
    g->setFont(fontOf("Arial", 8.25, true));
    return g;
}

QRadioButton *option(QWidget *parent, const QString &caption, int x, int y, int w = 300)
{
    auto *o = new QRadioButton(caption, parent);
    o->setGeometry(x, y, w, 18);
    o->setFont(fontOf("Arial", 8.25));
    return o;
}

QCheckBox *check(QWidget *parent, const QString &caption, int x, int y, int w = 300)
{
    auto *c = new QCheckBox(caption, parent);
    c->setGeometry(x, y, w, 18);
    c->setFont(fontOf("Arial", 8.25));
    return c;
}

QPushButton *button(QWidget *parent, const QString &caption, int x, int y, int w, int h)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    b->setFont(fontOf("Arial", 8.25));
    return b;
}

QSlider *slider(QWidget *parent, int x, int y, int minimum, int maximum, int value)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setGeometry(x, y, 200, 22);
    s->setRange(minimum, maximum);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setValue(value);
    return s;
}

// A frame of option buttons, one per row, the first one selected.
std::vector<QRadioButton *> optionFrame(QWidget *page, const QString &caption, int x, int y, int h,
                                        const QStringList &captions, QGroupBox **frame = nullptr)
{
    QGroupBox *g = group(page, caption, x, y, 325, h);
    std::vector<QRadioButton *> options;
    for (const QString &c : captions)
        options.push_back(option(g, c, 12, 18 + 18 * int(options.size())));
    options.front()->setChecked(true);
    if (frame)
        *frame = g;
    return options;
}

const QString kMotherToForeign = QStringLiteral("Muttersprache --> Fremdsprache");
const QString kForeignToMother = QStringLiteral("Fremdsprache --> Muttersprache");
const QStringList kDisplayCaptions { QStringLiteral("Alle"), QStringLiteral("Nur erste Bedeutung"),
                                     QStringLiteral("Zufällige Bedeutung") };
const QStringList kOrderCaptions { QStringLiteral("Zufällig (empfohlen)"), QStringLiteral("Fest vorgegebene") };
const QString kSubItemsFollow = QStringLiteral("Nebenvokabeln immer folgend auf Hauptvokabel");

// The "Hilfe" box of the learning and test pages: three numbered lines.
QGroupBox *helpBox(QWidget *page, const QStringList &lines)
{
    QGroupBox *g = group(page, QStringLiteral("Hilfe"), 8, 424, 665, 89);
    auto *text = new QLabel(lines.join(QLatin1Char('\n')), g);
    text->setGeometry(12, 18, 641, 66);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(fontOf("Arial", 8.25));
    return g;
}

// The "Optionssatz" box of the learning and test pages: the list of option sets,
// "&Verwalten..." and "&Speichern..." (disabled until the options differ from a set).
void optionSetBox(QWidget *page, int y, QComboBox **list, QPushButton **manage, QPushButton **save)
{
    QGroupBox *sets = group(page, QStringLiteral("Optionssatz"), 348, y, 325, 57);
    *list = new QComboBox(sets);
    (*list)->setGeometry(12, 22, 129, 23);
    *manage = button(sets, QStringLiteral("&Verwalten..."), 148, 21, 80, 25);
    *save = button(sets, QStringLiteral("&Speichern..."), 234, 21, 80, 25);
    (*save)->setEnabled(false);
}

// "S&tart" at the bottom right of a study page, under a white line; disabled until a
// unit is chosen.
QPushButton *startButton(QWidget *page)
{
    whiteLine(page, 8, 672, 520);
    QPushButton *start = button(page, QStringLiteral("S&tart"), 588, 525, 85, 33);
    start->setEnabled(false);
    return start;
}

// A slider's value shown in the label beside it, followed by its unit.
void showSliderValue(QSlider *slider, QLabel *label, const QString &unit)
{
    QObject::connect(slider, &QSlider::valueChanged, label,
                     [label, unit](int v) { label->setText(QString::number(v) + unit); });
}

} // namespace

FRMMain::FRMMain(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FRMMain"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFont(fontOf("Arial", 8.25));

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
    lblUser->setFont(fontOf("Arial", 8.25, true));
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
}

FRMMain::~FRMMain()
{
    qApp->removeEventFilter(this);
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
        QLabel *title = label(picBackground, QString::fromUtf8(c.title), 80, c.y, 681, 20);
        title->setFont(fontOf("Arial", 12, true));
        title->setStyleSheet(QStringLiteral("color: rgb(255,255,0); background: transparent;"));
        QLabel *text = label(picBackground, QString::fromUtf8(c.text), 80, c.y + 20, 681, 17);
        text->setFont(fontOf("Arial", 9.75));
        text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        title->setObjectName(QStringLiteral("lblCaption_%1").arg(n));
        text->setObjectName(QStringLiteral("lblCaption_%1").arg(n + 1));
        lblCaption[size_t(n)] = title;
        lblCaption[size_t(n + 1)] = text;
        title->hide();
        text->hide();
        n += 2;
    }
}

void FRMMain::buildPages()
{
    static const char *const captions[] = { "Editor", "Lernen", "Abfrage", "Einstellungen", "Kreuzworträtsel", "Info" };
    for (int i = 0; i < 6; ++i) {
        auto *page = new QGroupBox(QString::fromUtf8(captions[i]), picBackground);
        page->setObjectName(QStringLiteral("page"));
        page->setProperty("frameIndex", i);
        page->setGeometry(80, 16, 681, 564);
        page->setFont(fontOf("Arial", 13.5, true));
        // Frames drawn as thin light lines with their caption on the line.
        page->setStyleSheet(QStringLiteral(
            "QGroupBox { color: white; background: transparent; border: 1px solid rgb(150,150,210);"
            " border-radius: 3px; margin-top: 7px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;"
            " padding: 0 3px; }"
            "QGroupBox#page { background: rgb(0,0,128); border: 1px solid rgb(190,190,230); margin-top: 11px; }"
            "QGroupBox#page::title { left: 10px; }"));
        page->hide();
        frmFrame[size_t(i)] = page;
    }
    buildEditorPage(frmFrame[0]);
    buildLearningPage(frmFrame[1]);
    buildTestPage(frmFrame[2]);
    buildSettingsPage(frmFrame[3]);
    buildCrosswordPage(frmFrame[4]);
    buildInfoPage(frmFrame[5]);

    // White captions on the blue pages. Set through the palette's window-text colour
    // only, so the boxes of check boxes and option buttons keep their dark marks.
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    white.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 200));
    for (QGroupBox *page : frmFrame) {
        const auto children = page->findChildren<QWidget *>();
        for (QWidget *w : children) {
            if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
                w->setPalette(white);
        }
    }

    for (int i = 0; i < 20; ++i) {
        QPushButton *b = CMDAction[size_t(i)];
        if (!b)
            continue;
        b->setObjectName(QStringLiteral("CMDAction_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { CMDAction_Click(i); });
    }
}

void FRMMain::buildEditorPage(QGroupBox *page)
{
    picEditorGUI = new QWidget(page);
    picEditorGUI->setObjectName(QStringLiteral("picEditorGUI"));
    picEditorGUI->setGeometry(4, 24, 673, 496);
    picEditorGUI->hide();

    struct Cmd {
        int index;
        const char *caption;
        const char *tip;
        int left;
        bool enabled;
    };
    static const Cmd cmds[] = {
        { 0, "&Neu", "Erstellt eine neue, leere Lektion.", 120, true },
        { 2, "&Laden...", "Laden einer Lektion.", 1440, true },
        { 1, "&Speichern...", "Speichern der geladenen Lektion.", 2760, false },
        { 14, "&Importieren...", "Importieren einer Lektion.", 4080, true },
        { 13, "E&xportieren...", "Exportieren der geladenen Lektion.", 5400, false },
        { 4, "&Drucken...", "Drucken der Lektion.", 6720, false },
        { 3, "Schließen...", "Schließen des Editors.", 8820, false },
    };
    for (const Cmd &c : cmds) {
        QPushButton *b
            = button(page, QString::fromUtf8(c.caption), twips(c.left), twips(7875), twips(1275), twips(495));
        b->setToolTip(QString::fromUtf8(c.tip));
        b->setEnabled(c.enabled);
        CMDAction[size_t(c.index)] = b;
    }
    whiteLine(page, twips(120), twips(10080), twips(7800));
}

void FRMMain::buildLearningPage(QGroupBox *page)
{
    QGroupBox *unit = group(page, QStringLiteral("Lektion (Vokabellisten)"), 8, 24, 325, 81);
    lblLabel[3] = label(unit, Study_NoUnitText(), 12, 22, 301, 17);
    lblLabel[3]->setFont(fontOf("Arial", 8.25, true));
    lblLabel[3]->setStyleSheet(QStringLiteral("color: rgb(0,255,0);"));
    CMDAction[9] = button(unit, QStringLiteral("&Laden..."), 12, 46, 85, 25);

    auto dir = optionFrame(page, QStringLiteral("Lernrichtung (Ausgabereihenfolge)"), 8, 112, 57,
                           { kForeignToMother, kMotherToForeign });
    OPTOption2[1] = dir[0];
    OPTOption2[0] = dir[1];
    auto display = optionFrame(page, QStringLiteral("Vokabelanzeige"), 8, 176, 75, kDisplayCaptions);
    std::copy(display.begin(), display.end(), OPTOption2.begin() + 2);
    QGroupBox *orderFrame = nullptr;
    auto order = optionFrame(page, QStringLiteral("Vokabelreihenfolge"), 8, 258, 75, kOrderCaptions, &orderFrame);
    OPTOption2[5] = order[0];
    OPTOption2[6] = order[1];
    chkCheck2[1] = check(orderFrame, kSubItemsFollow, 12, 54);

    QGroupBox *pace = group(page, QStringLiteral("Anzeigetempo"), 348, 24, 325, 99);
    OPTOption2[8] = option(pace, QStringLiteral("jede Vokabel mit \"Enter\" bestätigen"), 12, 18);
    OPTOption2[7] = option(pace, QStringLiteral("automatisch (Zeitlimit)"), 12, 36);
    OPTOption2[8]->setChecked(true);
    Slider[2] = slider(pace, 32, 60, 2, 120, 20);
    Slider[2]->setEnabled(false);
    lblLabel[4] = label(pace, QStringLiteral("20 (Sek.)"), 240, 62, 70, 17);

    QGroupBox *help = group(page, QStringLiteral("Benutzerhilfe"), 348, 130, 325, 39);
    chkCheck2[4] = check(help, QStringLiteral("Benutzerhinweise zu Beginn einblenden."), 12, 16);
    chkCheck2[4]->setChecked(true);

    optionSetBox(page, 176, &cmbOptionSheets[1], &CMDAction[11], &CMDAction[12]);

    fraHelp[1] = helpBox(page,
                         { QStringLiteral("1. Wählen Sie eine Lektion zum Lernen aus (klicken Sie auf die "
                                          "Schaltfläche \"...\" unter \"Lektion (Vokabellisten)\".)"),
                           QStringLiteral("2. Verändern Sie die Einstellungen des Lernvorgangs, um diesen  "
                                          "Ihrem Lerntyp anzupassen."),
                           QStringLiteral("3. Wenn Sie fertig sind, klicken Sie auf \"Start\".") });

    CMDAction[10] = startButton(page);
    showSliderValue(Slider[2], lblLabel[4], QStringLiteral(" (Sek.)"));
}

void FRMMain::buildTestPage(QGroupBox *page)
{
    QGroupBox *unit = group(page, QStringLiteral("Lektion (Vokabellisten)"), 8, 24, 325, 121);
    lstListFiles[0] = new QListWidget(unit);
    lstListFiles[0]->setGeometry(12, 20, 301, 69);
    lstListFiles[0]->addItem(Study_NoUnitText());
    connect(lstListFiles[0], &QListWidget::itemClicked, this,
            [this] { CMDAction[19]->setEnabled(lstListFiles[0]->count() > 0 && !TestUnits_IsEmpty()); });
    CMDAction[7] = button(unit, QStringLiteral("&Hinzu..."), 12, 93, 85, 23);
    CMDAction[19] = button(unit, QStringLiteral("&Entfernen"), 104, 93, 85, 23);
    CMDAction[19]->setEnabled(false);

    auto dir = optionFrame(page, QStringLiteral("Abfragerichtung (Ausgabe --> Eingabe)"), 8, 152, 57,
                           { kMotherToForeign, kForeignToMother });
    OPTOption[0] = dir[0];
    OPTOption[1] = dir[1];
    auto display = optionFrame(page, QStringLiteral("Vokabelanzeige"), 8, 216, 75, kDisplayCaptions);
    std::copy(display.begin(), display.end(), OPTOption.begin() + 2);
    QGroupBox *orderFrame = nullptr;
    auto order = optionFrame(page, QStringLiteral("Vokabelreihenfolge"), 8, 298, 75, kOrderCaptions, &orderFrame);
    OPTOption[7] = order[0];
    OPTOption[6] = order[1];
    chkCheck[0] = check(orderFrame, kSubItemsFollow, 12, 54);

    QGroupBox *output = group(page, QStringLiteral("Ausgabe (Vokabeln)"), 8, 380, 325, 39);
    chkCheck[3] = check(output, QStringLiteral("Ungekonnte Vokabeln gegen Ende wiederholen"), 12, 16);
    chkCheck[3]->setChecked(true);

    QGroupBox *required = group(page, QStringLiteral("Eingabeerfordernisse"), 348, 24, 325, 153);
    OPTOption[8] = option(required, QStringLiteral("Alle Bedeutungen erforderlich"), 12, 18);
    OPTOption[5] = option(required, QStringLiteral("Eine Bedeutung erforderlich"), 12, 36);
    OPTOption[9] = option(required, QStringLiteral("Toleranz setzen"), 12, 54);
    OPTOption[8]->setChecked(true);
    Slider[0] = slider(required, 32, 74, 10, 100, 80);
    Slider[0]->setEnabled(false);
    lblLabel[0] = label(required, QStringLiteral("80 %"), 240, 76, 70, 17);
    chkCheck[2] = check(required, QStringLiteral("Zeitliche Begrenzung aktiv"), 12, 102);
    Slider[1] = slider(required, 32, 122, 2, 120, 20);
    Slider[1]->setEnabled(false);
    lblLabel[2] = label(required, QStringLiteral("20 (Sek.)"), 240, 124, 70, 17);

    QGroupBox *tolerance = group(page, QStringLiteral("Fehlertoleranz"), 348, 184, 325, 57);
    chkCheck[4] = check(tolerance, QStringLiteral("\"to\" ist optional (nur Englisch)"), 12, 18);
    chkCheck[5] = check(tolerance, QStringLiteral("Klammern optional"), 12, 36);
    chkCheck[4]->setChecked(true);
    chkCheck[5]->setChecked(true);

    QGroupBox *help = group(page, QStringLiteral("Benutzerhilfe"), 348, 248, 325, 57);
    chkCheck[6] = check(help, QStringLiteral("Benutzerhinweise zu Beginn einblenden."), 12, 18);
    chkCheck[1] = check(help, QStringLiteral("Akustisches Signal bei falscher Eingabe."), 12, 36);
    chkCheck[6]->setChecked(true);
    chkCheck[1]->setChecked(true);

    optionSetBox(page, 312, &cmbOptionSheets[0], &CMDAction[8], &CMDAction[5]);

    fraHelp[0] = helpBox(page,
                         { QStringLiteral("1. Wählen Sie eine Lektion für die Abfrage aus (klicken Sie auf die "
                                          "Schaltfläche \"Hinzu...\" unter \"Lektion (Vokabellisten)\".)"),
                           QStringLiteral("2. Verändern Sie ggf. die Einstellungen der Abfrage, um diese optimal "
                                          "an Ihren Lerntyp anzupassen."),
                           QStringLiteral("3. Wenn Sie fertig sind, klicken Sie auf \"Start\".") });

    CMDAction[6] = startButton(page);
    showSliderValue(Slider[0], lblLabel[0], QStringLiteral(" %"));
    showSliderValue(Slider[1], lblLabel[2], QStringLiteral(" (Sek.)"));
}

void FRMMain::buildSettingsPage(QGroupBox *page)
{
    QGroupBox *help = group(page, QStringLiteral("Benutzerhilfe"), 8, 24, 321, 93);
    chkCheck2[0] = check(help, QStringLiteral("Assistent aktivieren"), 12, 20, 300);
    chkCheck2[2] = check(help, QStringLiteral("Hilfetexte aktivieren"), 12, 42, 300);
    chkCheck2[3]
        = check(help, QStringLiteral("Tastenfunktionen anzeigen (Editor, Abfrage- und Lern-Modus)"), 12, 64, 305);
    // The longest caption of the box: a slightly narrower face keeps it inside the frame.
    QFont narrow = chkCheck2[3]->font();
    narrow.setLetterSpacing(QFont::PercentageSpacing, 92);
    chkCheck2[3]->setFont(narrow);

    QGroupBox *fonts = group(page, QStringLiteral("Schriftarten"), 8, 124, 321, 141);
    static const char *const kinds[] = { "Fremdsprache:", "Muttersprache:", "Aussprache:", "Anmerkung:" };
    for (int k = 0; k < 4; ++k) {
        const int y = 20 + 24 * k;
        QLabel *kind = label(fonts, QString::fromUtf8(kinds[k]), 12, y + 1, 84, 17);
        kind->setFont(fontOf("Arial", 8.25));
        lblFont[size_t(k)] = label(fonts, QStringLiteral("Schriftart"), 96, y + 1, 88, 17);
        lblFont[size_t(k)]->setFont(fontOf("Arial", 8.25, false, true));
        for (int j = 0; j < 2; ++j) {
            QCheckBox *c = check(fonts, j == 0 ? QStringLiteral("Fett") : QStringLiteral("Kursiv"), 186 + 46 * j, y,
                                 j == 0 ? 44 : 54);
            // Display only: the fonts are changed with the "..." buttons.
            c->setAttribute(Qt::WA_TransparentForMouseEvents);
            c->setFocusPolicy(Qt::NoFocus);
            CheckFonts[size_t(2 * k + j)] = c;
        }
        cmdFontChange[size_t(k)] = button(fonts, QStringLiteral("..."), 292, y - 1, 21, 20);
        cmdFontChange[size_t(k)]->setToolTip(QStringLiteral("Schriftart ändern"));
    }
    cmdFontChange[4] = button(fonts, QStringLiteral("Standard"), 232, 114, 81, 21);

    // The notes beside the buttons may take two lines.
    auto note = [](QWidget *box, const QString &text, int y) {
        QLabel *l = label(box, text, 134, y - 3, 181, 29);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    QGroupBox *data = group(page, QStringLiteral("Benutzerdaten"), 348, 24, 321, 77);
    cmdUserDatas[0] = button(data, QStringLiteral("&Passwort ändern..."), 12, 18, 115, 23);
    note(data, QStringLiteral("Um Ihr Passwort zu ändern..."), 18);
    cmdUserDatas[1] = button(data, QStringLiteral("&Benutzer löschen..."), 12, 46, 115, 23);
    note(data, QStringLiteral("Um Ihr Konto zu löschen (!)"), 46);

    QGroupBox *updates = group(page, QStringLiteral("Updates"), 352, 504, 321, 49);
    cmdUserDatas[2] = button(updates, QStringLiteral("Updatekontrolle..."), 12, 18, 115, 23);
    note(updates, QStringLiteral("Um Online-Aktualisierungen zu suchen..."), 18);

    for (int i = 0; i < 5; ++i) {
        chkCheck2[size_t(i)]->setObjectName(QStringLiteral("chkCheck2_%1").arg(i));
        connect(chkCheck2[size_t(i)], &QCheckBox::stateChanged, this, [this, i] { chkCheck2_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        cmdUserDatas[size_t(i)]->setObjectName(QStringLiteral("cmdUserDatas_%1").arg(i));
        connect(cmdUserDatas[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdUserDatas_Click(i); });
    }
}

void FRMMain::buildCrosswordPage(QGroupBox *page)
{
    // The crossword page is a place for a later game; its buttons do nothing yet.
    static const char *const captions[] = { "&Neu", "&Laden...", "&Speichern...", "Schließen..." };
    static const int lefts[] = { 120, 1440, 2760, 8820 };
    for (int i = 0; i < 4; ++i) {
        QPushButton *b
            = button(page, QString::fromUtf8(captions[i]), twips(lefts[i]), twips(7875), twips(1275), twips(495));
        b->setEnabled(i < 2);
        CMDAction[size_t(15 + i)] = b;
    }
    whiteLine(page, twips(120), twips(10080), twips(7800));
}

void FRMMain::buildInfoPage(QGroupBox *page)
{
    imgInfo[0] = new QLabel(page);
    imgInfo[0]->setGeometry(24, 56, 260, 190);
    imgInfo[0]->setPixmap(Gui_Picture(QStringLiteral(":/pictures/info_cards.svg"), imgInfo[0]->size()));
    imgInfo[0]->setAccessibleName(QStringLiteral("Wendrel"));

    lblInfo[0] = label(page, QStringLiteral("Harlund's Wendrel"), 312, 64, 340, 26);
    lblInfo[0]->setFont(fontOf("Arial", 14.25, true));
    lblInfo[1] = label(page, QStringLiteral("Version X.XX"), 312, 96, 120, 17);
    lblInfo[1]->setFont(fontOf("Arial", 9.75));
    lblInfo[2] = label(page, QStringLiteral("Beta-Version"), 432, 96, 120, 17);
    lblInfo[2]->setFont(fontOf("Arial", 9.75, true));
    lblInfo[2]->setStyleSheet(QStringLiteral("color: rgb(255,64,64);"));

    QLabel *about = label(page,
                          QStringLiteral("Ein Vokabeltrainer zum Erstellen, Lernen und Abfragen eigener "
                                         "Vokabellektionen: mit Editor, Lern- und Abfragemodus, "
                                         "Lernfortschritt und einer Sammlung vorgefertigter Lektionen."),
                          312, 128, 340, 64);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about->setFont(fontOf("Arial", 9.75));

    whiteLine(page, 24, 656, 280);

    lblInfo[3]
        = label(page, QStringLiteral("Support, Updates, Informationen und weitere Software unter:"), 24, 300, 632, 17);
    lblInfo[3]->setFont(fontOf("Arial", 9.75));
    lblInfo[4] = label(page, AppInfo_Homepage(), 24, 322, 632, 20);
    lblInfo[4]->setFont(fontOf("Arial", 9.75, true));
    lblInfo[4]->setStyleSheet(QStringLiteral("color: rgb(0,255,0);"));
    lblInfo[4]->setCursor(Qt::PointingHandCursor);
    lblInfo[4]->setObjectName(QStringLiteral("lblInfo_4"));
    lblInfo[4]->adjustSize();
    // A click on the address opens it in the browser.
    lblInfo[4]->installEventFilter(this);

    imgInfo[1] = new QLabel(page);
    imgInfo[1]->setGeometry(24, 372, 632, 136);
    imgInfo[1]->setPixmap(Gui_Picture(QStringLiteral(":/pictures/info_banner.svg"), imgInfo[1]->size()));
    imgInfo[1]->setAccessibleName(QStringLiteral("Lernen, Abfragen, Fortschritt"));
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
    InputMode = -1;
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
        }
    } else if (type == QEvent::MouseButtonRelease && watched == lblInfo[4]) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Shell_Open(AppInfo_Homepage());
        return true;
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
    for (QLabel *l : lblCaption)
        l->hide();
    lblUser->setText(QStringLiteral("<Login>"));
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
    if (r != MsgResult::Yes || !openCollectionImport())
        MsgBox(QStringLiteral("Zukünftig erreichen Sie die Datenbank im Editor über die Befehle \"Importieren\" > "
                              "\"Aus der Datenbank...\"!"),
               MsgButtons::OK, MsgIcon::Information);
    // The account may have been deleted meanwhile only through the settings page, which
    // cannot be reached from here; the record is still the current user's.
    user.isNew = false;
}

bool FRMMain::User_Delete()
{
    const QString typed = InputBox(QStringLiteral("Wollen Sie Ihr Benutzerkonto wirklich löschen?\n"
                                                  "Bitte bestätigen Sie dies mit der Eingabe Ihres Passworts.\n"
                                                  "Andernfalls wählen Sie bitte \"Abbrechen\"."),
                                   QStringLiteral("Löschen des Kontos bestätigen"), QString(), true);
    if (!Account_DeletionConfirmed(CurrentUser(), typed))
        return false;
    Account_Delete(AppState.userIndex);
    // Stored before the note waits for OK: a kill meanwhile leaves the deletion done.
    Settings_Save();
    MsgBox(QStringLiteral("Ihr Benutzerkonto wurde gelöscht!\nIhre Vokabellektionen werden aber aus "
                          "Sicherheitsgründen weiterhin auf der Festplatte verwahrt."),
           MsgButtons::OK, MsgIcon::Information);
    return true;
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

    // 2. Leave the current mode.
    const int current = AppState.mode;
    if (current == 1 && picEditorGUI->isVisible() && index != 1) {
        if (AppState.editor.changed) {
            const MsgResult r = MsgBox(QStringLiteral("Wenn Sie jetzt in eine andere Kategorie wechseln,\n"
                                                      "wird der Editor mitsamt seinen Daten geschlossen.\n"
                                                      "Dabei gehen die noch nicht gespeicherten Daten verloren!\n"
                                                      "\n"
                                                      "Soll der Editor wirklich geschlossen werden?"),
                                       MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Schließen bestätigen"));
            if (r != MsgResult::Yes) {
                // Back to the editor exactly as it was.
                for (int j = 1; j <= 8; ++j)
                    imgButton[size_t(j)]->setLook(j == 1 ? SideLook::Active : SideLook::Normal);
                for (int j = 1; j <= 6; ++j)
                    imgButton[size_t(j)]->setEnabled(j != 1);
                m_pressedButton = 0;
                Editor_StatusOutPut_FileName();
                Gui_ShowFloatingWindows();
                return;
            }
        }
        Editor_Close(false);
    } else if (current == 4 && index != 4) {
        Settings_SaveFromGUI();
    } else {
        Mode_LeaveStudy(current, index);
    }

    // 3. and 4.
    Mode_Enter(index);
    Status_OutPut(QString());
    Settings_ShowSelectedUnit();

    // 5. Show the mode's page.
    if (index <= 6) {
        showPage(index - 1);
        const bool helpTexts = CurrentUser().helpTextsActive == 1;
        switch (index) {
        case 2:
            General_OptionSheetsLoadList(QStringLiteral("<Standard>"));
            fraHelp[1]->setVisible(helpTexts);
            break;
        case 3:
            General_OptionSheetsLoadList(QStringLiteral("<Standard>"));
            fraHelp[0]->setVisible(helpTexts);
            break;
        case 4:
            Settings_LoadToGUI();
            break;
        case 6:
            lblInfo[1]->setText(QStringLiteral("Version ") + AppInfo.version);
            break;
        default:
            break;
        }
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
    FloatingWindowsAside aside;
    bool focusOnGrid = false;
    switch (index) {
    case 6:
    case 10:
        // A run keeps the main window disabled so that no handler runs twice meanwhile.
        setEnabled(false);
        AppState.loadPurpose = 3;
        runPendingCommand(index);
        AppState.loadPurpose = 0;
        setEnabled(true);
        break;
    case 7:
    case 9:
        AppState.study.UnitPath.clear();
        AppState.loadPurpose = index == 7 ? 3 : 4;
        runPendingCommand(index);
        AppState.loadPurpose = 0;
        Settings_ShowSelectedUnit();
        break;
    case 15:
    case 16:
    case 17:
    case 18:
        break; // the crossword page's buttons do nothing
    case 19:
        // "&Entfernen" is enabled only after a click into a filled list, so a row is
        // selected; the only entry empties the list.
        TestUnits_Remove(qMax(0, lstListFiles[0]->currentRow()));
        CMDAction[19]->setEnabled(false);
        Settings_ShowSelectedUnit();
        break;
    default:
        focusOnGrid = runPendingCommand(index);
        break;
    }
    if (!focusOnGrid)
        setFocus();
}

// ---- Settings page --------------------------------------------------------------------

void FRMMain::Settings_LoadToGUI()
{
    const UserRecord &user = CurrentUser();
    chkCheck2[0]->setChecked(user.assistantActive == 1);
    chkCheck2[2]->setChecked(user.helpTextsActive == 1);
    chkCheck2[3]->setChecked(user.buttonHelpActive == 1);
    for (int k = 0; k < 4; ++k) {
        const FontSetting &f = user.fonts[size_t(k)];
        lblFont[size_t(k)]->setText(f.name);
        CheckFonts[size_t(2 * k)]->setChecked(f.bold == 1);
        CheckFonts[size_t(2 * k + 1)]->setChecked(f.italic == 1);
    }
}

void FRMMain::Settings_SaveFromGUI()
{
    UserRecord &user = CurrentUser();
    user.assistantActive = chkCheck2[0]->isChecked() ? 1 : 0;
    user.helpTextsActive = chkCheck2[2]->isChecked() ? 1 : 0;
    user.buttonHelpActive = chkCheck2[3]->isChecked() ? 1 : 0;
}

void FRMMain::chkCheck2_Click(int index)
{
    if (index == 0 && chkCheck2[0]->isChecked())
        Assistant_Open();
    OptionSheets_GetRightListItem();
}

void FRMMain::cmdUserDatas_Click(int index)
{
    const bool assistWasOpen = m_assist && m_assist->isVisible();
    if (assistWasOpen)
        m_assist->hide();
    bool deleted = false;
    switch (index) {
    case 0: {
        frmNewPassword dlg(frmNewPassword::Change, this);
        dlg.Form_Load();
        dlg.exec();
        break;
    }
    case 1:
        deleted = User_Delete();
        break;
    case 2:
        openUpdateWindow();
        break;
    default:
        break;
    }
    if (deleted) {
        UnloadProcess_Begin();
        return;
    }
    if (assistWasOpen && m_assist)
        m_assist->show();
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
    chkCheck2[0]->setChecked(true);
}

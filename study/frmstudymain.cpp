// The study window: building it and laying it out, the fonts of the card, the status
// line, and the end of the run. Showing an entry and judging the answer are in
// frmstudyasking.cpp, the window's keys and the time limit in frmstudykeys.cpp.

#include "study/frmstudymain.h"

#include "base/guicharfilter.h"
#include "base/guipictures.h"
#include "base/guispeakbutton.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/records.h"
#include "base/specialchars.h"
#include "lessonfiles/unitfile.h"
#include "study/answerdiffwidget.h"
#include "study/gaugebarwidget.h"
#include "study/studyflow.h"
#include "study/studyspeech.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kLightBlue(140, 173, 227);

// fontOf builds a font from a family name and a fractional point size, as the card's 14.25 or the
// gauge captions' 8.25.
QFont fontOf(const QString &name, qreal points, bool bold = false, bool italic = false)
{
    QFont f(name);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The size is clamped to at least 1 after adding extra: size 10 with extra 2 gives 12, and size -5
// with extra 0 gives 1. Any non-zero bold or italic flag sets that style.
QFont fontOf(const FontSetting &s, int extra = 0)
{
    return fontOf(s.name, qMax(1, s.size + extra), s.bold != 0, s.italic != 0);
}

// Place, size and font are set together; the colour goes only into the palette's WindowText role,
// which statusColor and setStatusLook later read and write for the status label.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height, const QFont &font,
              const QColor &color)
{
    auto *l = new QLabel(text, parent);
    placeTwips(l, left, top, width, height);
    l->setFont(font);
    // The colour through the palette: a style sheet of its own on each label made
    // opening the window (and every status text) slow. A label fills no background.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

// The resource name is only kept as the "picture" property; the pixmap is drawn by showPicture, so
// a label made with an empty resource stays blank until then.
QLabel *picture(QWidget *parent, const QString &resource, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    placeTwips(l, left, top, width, height);
    l->setProperty("picture", resource);
    return l;
}

// Unlike label and picture, the geometry here is in pixels, so callers convert with twips(); Line2
// is 4 pixels wide and shifted left by 2 to centre it on its twip position.
QFrame *line(QWidget *parent, int x, int y, int w, int h)
{
    auto *f = new QFrame(parent);
    f->setGeometry(x, y, w, h);
    f->setStyleSheet(QStringLiteral("background: rgb(128,128,128);"));
    return f;
}

// A key picture of the key-help bar: the key's name on a light key cap.
QLabel *keyCap(QWidget *parent, const QString &key, int x)
{
    // Pixel geometry inside the button bar: each cap sits at y 14, 40 wide, and its help text
    // starts 46 pixels to its right.
    auto *l = new QLabel(key, parent);
    l->setGeometry(x, 14, 40, 26);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(fontOf(QStringLiteral("Arial"), 8, true));
    l->setStyleSheet(QStringLiteral("color: black; background: rgb(224,224,224); border: 2px outset rgb(160,160,160);"
                                    " border-radius: 3px;"));
    l->setAccessibleName(key);
    return l;
}

} // namespace

// The window is a frameless modal dialog; its black background is set both by style sheet and by
// palette with auto-fill, so it is painted black either way.
frmStudyMain::frmStudyMain(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmStudyMain"));
    setWindowTitle(QStringLiteral("Harlund's Wendrel"));
    setModal(true);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("frmStudyMain { background: black; }"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Strong focus lets keyPressEvent reach handleKey when no child holds the focus.
    setFocusPolicy(Qt::StrongFocus);

    picBackground = new QWidget(this);
    picBackground->setObjectName(QStringLiteral("picBackground"));
    placeTwips(picBackground, 0, 0, 11880, 7320);

    picCard = new QLabel(picBackground);
    picCard->setObjectName(QStringLiteral("picCard"));
    placeTwips(picCard, 3480, 420, 8000, 5655);
    // The card picture is scaled to picCard's size, so placeTwips must run first; otherwise size()
    // would not yet be the card's.
    picCard->setPixmap(Gui_Picture(QStringLiteral(":/pictures/study_card.svg"), picCard->size()));

    const QFont cardFont = fontOf(QStringLiteral("Arial"), 14.25);
    // The card's three text lines: the asked word, the answer and a third line that
    // Settings_SetFont gives the Pronun font. Only the first two wrap, in the loop below.
    LBLCard[0] = label(picCard, QString(), 300, 240, 6855, 1155, cardFont, Qt::black);
    LBLCard[1] = label(picCard, QString(), 300, 1440, 6855, 915, cardFont, QColor(0, 128, 0));
    LBLCard[2] = label(picCard, QString(), 300, 2340, 7455, 375, cardFont, QColor(0, 128, 128));
    for (int i = 0; i < 2; ++i) {
        LBLCard[size_t(i)]->setWordWrap(true);
        LBLCard[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Line2 = line(picCard, twips(180) - 2, twips(240), 4, twips(2300 - 240));
    Line1 = line(picCard, twips(180), twips(2820) - 1, twips(7740 - 180), 2);

    TXTTrans = new QLineEdit(picCard);
    TXTTrans->setObjectName(QStringLiteral("TXTTrans"));
    placeTwips(TXTTrans, 240, 3060, 6735, 360);
    TXTTrans->setFont(cardFont);
    TXTTrans->setFrame(false);
    // The disabled rule keeps the text black, so an answer stays readable once the box is switched
    // off for judging.
    TXTTrans->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"
                                           "QLineEdit:disabled { color: black; }"));
    // Special characters: the editor's input filter composes accent keys and Alt +
    // keypad codes in the answer box too, and refuses what the unit files cannot hold.
    new SpecialCharFilter(TXTTrans);

    // A wrong answer is painted letter by letter over the answer box's place, with room
    // for the accepted form and the kind of slip under it.
    picAnswerDiff = new AnswerDiffWidget(picCard);
    picAnswerDiff->setObjectName(QStringLiteral("picAnswerDiff"));
    // Same left edge and width as TXTTrans but starting 180 twips higher and 1050 tall, so it
    // covers the answer box with room below it.
    placeTwips(picAnswerDiff, 240, 2880, 6735, 1050);
    picAnswerDiff->setFont(cardFont);
    picAnswerDiff->hide();

    cmdShowAnswer = new QPushButton(QStringLiteral("Lösung zeigen"), picCard);
    cmdShowAnswer->setObjectName(QStringLiteral("cmdShowAnswer"));
    placeTwips(cmdShowAnswer, 300, 1500, 2400, 420);
    // The button only grows to its size hint when the caption needs more than 2400 twips; it is
    // never made narrower.
    cmdShowAnswer->resize(qMax(cmdShowAnswer->width(), cmdShowAnswer->sizeHint().width()), cmdShowAnswer->height());
    cmdShowAnswer->setToolTip(QStringLiteral("Zeigt die Lösung (Enter, Leertaste oder Klick auf die Karte)"));
    // No focus, so a click leaves the focus in the answer box; eventFilter also excludes this
    // button from the click-on-card reveal.
    cmdShowAnswer->setFocusPolicy(Qt::NoFocus);
    connect(cmdShowAnswer, &QPushButton::clicked, this, [this] { revealAnswer(); });
    cmdShowAnswer->hide();

    IMGResult = picture(picCard, QString(), 7080, 2940, 555, 555);
    IMGResult->setObjectName(QStringLiteral("IMGResult"));
    imgRepeat = picture(picCard, QString(), 7200, 240, 555, 555);
    imgRepeat->setObjectName(QStringLiteral("imgRepeat"));
    showPicture(imgRepeat, QStringLiteral(":/pictures/study_repeat.svg"));
    imgRepeat->setAccessibleName(QStringLiteral("Wiederholung"));
    imgRepeat->hide();

    cmdSpeak = new SpeakButton(picCard, twips(555));
    cmdSpeak->move(twips(7200), twips(1440));
    cmdSpeak->speak = [this](bool native) { Study_Speak(native); };
    cmdSpeak->hide();
    Speech_WarmUp();
    // A missing voice is noted under the window's own status text, which stays.
    Speech_SetNoteSink([this](const QString &note) {
        const QString shown = lblStatus->text();
        lblStatus->setText(shown.isEmpty() ? note : shown + QLatin1Char('\n') + note);
    });
    // The context is the application, not the window, so the lambda is still connected when the
    // window's destroyed signal fires and clears the sink that captured this.
    connect(this, &QObject::destroyed, QCoreApplication::instance(), [] { Speech_SetNoteSink(nullptr); });

    TXTComment = new QPlainTextEdit(picCard);
    TXTComment->setObjectName(QStringLiteral("TXTComment"));
    placeTwips(TXTComment, 960, 3960, 6015, 1335);
    TXTComment->setReadOnly(true);
    TXTComment->setFrameShape(QFrame::NoFrame);
    TXTComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTComment->setFont(fontOf(QStringLiteral("Arial"), 9.75));
    TXTComment->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(224,224,224); color: black; }"));
    TXTComment->hide();
    IMGComment = picture(picCard, QString(), 240, 3960, 630, 1320);
    showPicture(IMGComment, QStringLiteral(":/pictures/study_note.svg"));
    IMGComment->setAccessibleName(QStringLiteral("Anmerkung"));
    IMGComment->hide();

    picUserIntro = new QWidget(picCard);
    picUserIntro->setObjectName(QStringLiteral("picUserIntro"));
    placeTwips(picUserIntro, 7600, 7600, 7695, 4695);
    picUserIntro->setAutoFillBackground(true);
    // The id selector limits the grey background to the panel itself, leaving its children's
    // styles alone.
    picUserIntro->setStyleSheet(QStringLiteral("#picUserIntro { background: rgb(213,213,213); }"));
    lblUserInfo = new QLabel(QStringLiteral("Benutzerhinweise zur aktuellen Lektion"), picUserIntro);
    lblUserInfo->setGeometry(10, 8, 490, 20);
    lblUserInfo->setFont(fontOf(QStringLiteral("MS Sans Serif"), 12, true));
    lblUserInfo->setStyleSheet(QStringLiteral("color: black;"));
    txtUserInfo = new QPlainTextEdit(picUserIntro);
    txtUserInfo->setGeometry(10, 32, 493, 238);
    txtUserInfo->setReadOnly(true);
    txtUserInfo->setFont(fontOf(QStringLiteral("Arial"), 12));
    txtUserInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdStart = new QPushButton(QStringLiteral("&Starten"), picUserIntro);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(403, 278, 100, 27);
    // The default button answers Enter inside the panel; handleKey also calls cmdStart_Click on
    // Enter in the Notes state.
    cmdStart->setDefault(true);
    cmdStart->setToolTip(QStringLiteral("Startet die Abfrage"));
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    picUserIntro->hide();

    picKeys = new QWidget(picBackground);
    picKeys->setObjectName(QStringLiteral("picKeys"));
    placeTwips(picKeys, 360, 420, 3075, 3615);
    picKeys->setStyleSheet(QStringLiteral("#picKeys { background: black; }"));
    // A plain QWidget paints its style sheet background only with WA_StyledBackground set.
    picKeys->setAttribute(Qt::WA_StyledBackground);
    picKeys->hide();
    // The palette's characters with their tool tips, eight to a row; a click types the
    // character into the answer box, which keeps the focus.
    QFont keyFont = fontOf(QStringLiteral("Arial"), 9, true);
    // Button i passes i to cmdKeys_Click, which indexes cmdKeys, so the push_back order must stay
    // the same as i. A cell at column 2, row 1 goes to 37 + 375·2 = 787 and 75 + 435·1 = 510
    // twips.
    for (int i = 0; i < SpecialChar_KeyCount; ++i) {
        const SpecialCharCell cell = SpecialChar_PanelCell(i);
        const QString c(SpecialChar_KeyChar(i));
        auto *b = new QPushButton(c, picKeys);
        placeTwips(b, 37 + 375 * cell.column, 75 + 435 * cell.row, 375, 375);
        b->setFont(keyFont);
        b->setToolTip(SpecialChar_KeyTip(i));
        b->setAccessibleName(c);
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QStringLiteral("cmdKeys_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdKeys_Click(i); });
        cmdKeys.push_back(b);
    }

    // Gauges: time (2), progress (0), success (1), each under its label.
    const QFont gaugeLabelFont = fontOf(QStringLiteral("MS Sans Serif"), 8.25, true);
    // index is the slot in GaugeBar and lblGaugeBar; top is the bar's top in twips, and its
    // caption sits 270 twips above.
    const struct {
        int index;
        int top;
        const char *caption;
        QColor labelColor;
        QColor back;
        QColor bar;
    } gauges[] = {
        { 2, 4380, "Zeit", QColor(255, 128, 0), QColor(64, 64, 64), QColor(255, 128, 0) },
        { 0, 5100, "Fortschritt", QColor(140, 173, 227), QColor(64, 64, 64), GaugeBarWidget::defaultBarColor() },
        { 1, 5760, "Erfolgsquote", QColor(0, 192, 0), QColor(255, 0, 0), QColor(0, 192, 0) },
    };
    // For the time gauge, top 4380 puts the caption at 4110 and the bar at 4380, both 2895 wide
    // and 255 tall.
    for (const auto &g : gauges) {
        QLabel *l = label(picBackground, QString::fromUtf8(g.caption), 420, g.top - 270, 2895, 255, gaugeLabelFont,
                          g.labelColor);
        auto *bar = new GaugeBarWidget(picBackground);
        bar->setObjectName(QStringLiteral("GaugeBar_%1").arg(g.index));
        placeTwips(bar, 420, g.top, 2895, 255);
        bar->setBackColor(g.back);
        bar->setBarColor(g.bar);
        bar->setAccessibleName(l->text());
        // Slots follow g.index, not loop order, so GaugeBar[2] is the time gauge that
        // TimerStudy_Timer fills.
        lblGaugeBar[size_t(g.index)] = l;
        GaugeBar[size_t(g.index)] = bar;
    }
    // The time gauge stays hidden until GUI_Initialize shows it for a TimeLimit above 0.
    lblGaugeBar[2]->hide();
    GaugeBar[2]->hide();

    lblStatus = label(picBackground, QStringLiteral("<Anweisungen>"), 3180, 6480, 8655, 675,
                      fontOf(QStringLiteral("Arial"), 12, true), Qt::white);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    // Plain text, so texts such as "<Anweisungen>" show literally and are never taken as rich
    // text.
    lblStatus->setTextFormat(Qt::PlainText);
    // m_statusFont is the base font that setStatusLook copies before changing only its weight.
    m_statusFont = lblStatus->font();

    // A child of the window rather than picBackground, so centreLayout places it against the whole
    // window.
    lblUnitFileName = new QLabel(this);
    lblUnitFileName->setObjectName(QStringLiteral("lblUnitFileName"));
    lblUnitFileName->setStyleSheet(QStringLiteral("color: white;"));
    lblUnitFileName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUnitFileName->setTextFormat(Qt::PlainText);

    picButtonBar = new QWidget(this);
    picButtonBar->setObjectName(QStringLiteral("picButtonBar"));
    placeTwips(picButtonBar, 0, 0, 11880, 795);
    const QStringList helpTexts { QStringLiteral("Vokabeleingabe akzeptieren, nächste Vokabel"),
                                  QStringLiteral("Beendet die Abfrage / den Test"),
                                  QStringLiteral("Vokabelhinweis (gilt als ungewusst)"),
                                  QStringLiteral("Sonderzeichen-Tastatur  ein/aus") };
    // Enter, Escape, F1, F2 from left to right, each key picture with its text.
    const int pictureOf[4] = { 2, 4, 0, 1 };
    const QStringList keyNames { QStringLiteral("Enter"), QStringLiteral("Esc"), QStringLiteral("F1"),
                                 QStringLiteral("F2") };
    // pictureOf sends Enter, Esc, F1 and F2 to imgBtnHelp slots 2, 4, 0 and 1; GUI_Initialize
    // hides slots 0 and 1, the F1 and F2 caps, in learning runs. The keys sit at x 8, 206, 404 and
    // 602.
    for (int i = 0; i < 4; ++i) {
        const int x = 8 + 198 * i;
        imgBtnHelp[size_t(pictureOf[i])] = keyCap(picButtonBar, keyNames[i], x);
        // "ein/aus" is not to be split after its "/": the F2 text breaks at its blanks.
        auto *t = new QLabel(i == 3 ? QStringLiteral("Sonderzeichen-Tastatur\nein/aus") : helpTexts[i], picButtonBar);
        // Screen readers get the unbroken text while the label shows the manual line break.
        if (i == 3)
            t->setAccessibleName(helpTexts[i]);
        t->setGeometry(x + 46, 8, 148, 38);
        t->setWordWrap(true);
        t->setFont(fontOf(QStringLiteral("Arial"), 8));
        t->setStyleSheet(QStringLiteral("color: white;"));
        lblbtnhelp[size_t(i)] = t;
    }
    picButtonBar->hide();

    TimerStudy = new QTimer(this);
    // One tick per second: TimerStudy_Timer lowers SecondsLeft by one on each tick.
    TimerStudy->setInterval(1000);
    connect(TimerStudy, &QTimer::timeout, this, [this] { TimerStudy_Timer(); });
    TimerRemark = new QTimer(this);
    // TimerRemark_Timer stops this timer after four 600 ms ticks.
    TimerRemark->setInterval(600);
    connect(TimerRemark, &QTimer::timeout, this, [this] { TimerRemark_Timer(); });

    // The window sees every key before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // RemarkLoopNo counts the blink ticks and must start at 0 so the first blink runs all four.
    DeadKeyState = 0;
    RemarkLoopNo = 0;
}

bool frmStudyMain::isTest() const
{
    // Only mode 3 counts as a test here; every other mode is treated as a learning run.
    return AppState.mode == 3;
}

QColor frmStudyMain::statusColor() const
{
    // Reads back the colour setStatusLook put into the palette; the blink uses it to tell which
    // phase it is in.
    return lblStatus->palette().color(QPalette::WindowText);
}

void frmStudyMain::centreLayout()
{
    // Integer halves of the free space; a window smaller than the background gives negative
    // offsets.
    picBackground->move((width() - picBackground->width()) / 2, (height() - picBackground->height()) / 2);
    // The unit name fills the right half, ends twips(60) from the right edge and is 18 pixels
    // high.
    lblUnitFileName->setGeometry(width() / 2, twips(60), width() / 2 - twips(60), 18);
    picButtonBar->move(picBackground->x(), picBackground->y() + picBackground->height() + twips(50));
}

void frmStudyMain::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    centreLayout();
}

// Called once from frmStudyMain_Run's queued call, just before Study_Start, so visibility and
// texts are set before the first entry.
void frmStudyMain::GUI_Initialize()
{
    centreLayout();
    const StudySettings &study = AppState.study;
    QString path;
    if (isTest()) {
        // An out-of-range UnitIndex leaves path empty rather than reading past TestUnits.
        if (study.UnitIndex >= 0 && size_t(study.UnitIndex) < TestUnits.size())
            path = TestUnits[size_t(study.UnitIndex)].Path;
    } else {
        path = LearnUnit.Path;
    }
    lblUnitFileName->setText(Study_WindowUnitName(Path_GetUserRelative(path)));
    picButtonBar->setVisible(User_IsLoggedIn() && CurrentUser().buttonHelpActive == 1);

    const bool test = isTest();
    // Shown only in tests: the third card line, its rule, the answer box, the success gauge and
    // the status line.
    for (QWidget *w :
         std::initializer_list<QWidget *> { LBLCard[2], Line1, TXTTrans, lblGaugeBar[1], GaugeBar[1], lblStatus })
        w->setVisible(test);
    // Hiding the answer applies only to learning runs of a logged-in user whose hideLearnAnswer is
    // 1.
    m_hideAnswer = !test && User_IsLoggedIn() && CurrentUser().hideLearnAnswer == 1;
    lblbtnhelp[0]->setText(test               ? QStringLiteral("Vokabeleingabe akzeptieren, nächste Vokabel")
                               : m_hideAnswer ? QStringLiteral("Lösung zeigen, dann nächste Vokabel")
                                              : QStringLiteral("Nächste Vokabel"));
    lblbtnhelp[1]->setText(test ? QStringLiteral("Abfrage beenden") : QStringLiteral("Lernen beenden"));
    // The F1 and F2 texts and caps (imgBtnHelp 0 and 1) show only in tests, where handleKey acts
    // on those keys.
    for (QWidget *w : std::initializer_list<QWidget *> { lblbtnhelp[2], imgBtnHelp[0], lblbtnhelp[3], imgBtnHelp[1] })
        w->setVisible(test);

    lblGaugeBar[2]->setVisible(study.TimeLimit > 0);
    GaugeBar[2]->setVisible(study.TimeLimit > 0);
    // Reset because the panel's visibility is toggled only by F2, which records it here.
    KeysTableIsLoaded = false;
    // An empty status in the standard font and white, as FontType 0 and MSGColor 0 select.
    Status_PrintOut(QString(), 0, 0);
}

void frmStudyMain::showPicture(QLabel *l, const QString &resource)
{
    // An empty resource clears the pixmap; otherwise the picture is scaled to the label's current
    // size, so the label must already be placed.
    l->setPixmap(resource.isEmpty() ? QPixmap() : Gui_Picture(resource, l->size()));
}

void frmStudyMain::Settings_SetFont()
{
    // Nothing changes unless the logged-in user's fonts differ from the standard.
    if (!User_IsLoggedIn() || !Settings_Font_UserHasChanged(CurrentUser().fonts, StandardFont))
        return;
    const auto &fonts = CurrentUser().fonts;
    // With Direction 1 the asked line takes the Foreign font and the answer line, answer box and
    // diff take the Native font; any other value swaps them.
    const bool foreignAsked = AppState.study.Direction == 1;
    const QFont asked = fontOf(fonts[foreignAsked ? Foreign : Native]);
    const QFont answered = fontOf(fonts[foreignAsked ? Native : Foreign]);
    LBLCard[0]->setFont(asked);
    LBLCard[1]->setFont(answered);
    TXTTrans->setFont(answered);
    picAnswerDiff->setFont(answered);
    LBLCard[2]->setFont(fontOf(fonts[Pronun]));
    TXTComment->setFont(fontOf(fonts[Remark]));
}

// ---- Status line -----------------------------------------------------------------------

void frmStudyMain::Status_PrintOut(const QString &text, int FontType, int MSGColor)
{
    // FontType 1 to 4 picks fonts[FontType - 1], so FontType 2 uses fonts[1]; other values or no
    // login use StandardFont.
    const FontSetting &setting = FontType >= 1 && FontType <= 4 && User_IsLoggedIn()
        ? CurrentUser().fonts[size_t(FontType - 1)]
        : StandardFont;
    // A setting with an empty family name falls back to StandardFont; the status is always 2
    // points larger than the setting.
    m_statusFont = fontOf(setting.name.isEmpty() ? StandardFont : setting, 2);
    lblStatus->setText(text);
    const QColor color = MSGColor == 1 ? kRed : MSGColor == 2 ? kGreen : MSGColor == 3 ? kLightBlue : QColor(Qt::white);
    // The boldness comes from the chosen font's own weight.
    setStatusLook(color, m_statusFont.bold());
}

void frmStudyMain::setStatusLook(const QColor &color, bool bold)
{
    // A copy, so toggling bold for the blink never changes the base font.
    QFont f = m_statusFont;
    f.setBold(bold);
    lblStatus->setFont(f);
    QPalette p = lblStatus->palette();
    p.setColor(QPalette::WindowText, color);
    lblStatus->setPalette(p);
}

void frmStudyMain::TimerRemark_Timer()
{
    ++RemarkLoopNo;
    // Any colour other than kLightBlue moves to light blue. Starting light blue, the four ticks
    // show white, blue, white, blue, ending as it began.
    const bool nowWhite = statusColor() == kLightBlue;
    const bool remarkBold = User_IsLoggedIn() && CurrentUser().fonts[Remark].bold != 0;
    // White phases show the other weight, light-blue phases the remark font's own.
    setStatusLook(nowWhite ? QColor(Qt::white) : kLightBlue, nowWhite ? !remarkBold : remarkBold);
    // After the fourth tick the counter resets for the next blink.
    if (RemarkLoopNo >= 4) {
        RemarkLoopNo = 0;
        TimerRemark->stop();
    }
}

void frmStudyMain::stopTimers()
{
    TimerStudy->stop();
    TimerRemark->stop();
}

// ---- End of the run -------------------------------------------------------

void frmStudyMain::endRun()
{
    // Timers stop first so no tick reaches the window after the run ends.
    stopTimers();
    m_state = RunState::Closed;
    // Accepted ends the exec() call in frmStudyMain_Run.
    QDialog::done(QDialog::Accepted);
}

void frmStudyMain::reject()
{
    // Escape is one of the window's keys; closing by the window manager ends the run
    // without a review, as Escape before the repeat phase does.
    if (m_state == RunState::Review)
        return;
    endRun();
}

void frmStudyMain::closeEvent(QCloseEvent *event)
{
    // The same review rule holds for closing by the window manager, which otherwise ends the run
    // like endRun without calling done.
    if (m_state == RunState::Review) {
        event->ignore();
        return;
    }
    stopTimers();
    m_state = RunState::Closed;
    QDialog::closeEvent(event);
}

void frmStudyMain_Run()
{
    FloatingWindowsAside aside;
    frmStudyMain window(Gui_DialogParent());
    window.setWindowState(Qt::WindowFullScreen);
    // The zero-delay call runs once exec() has started its event loop with the window shown.
    QTimer::singleShot(0, &window, [&window] {
        window.GUI_Initialize();
        window.Study_Start();
    });
    // Blocks until endRun, reject or a close ends the dialog.
    window.exec();
}

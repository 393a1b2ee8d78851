/*
 * Builds the floating assistant window and keeps it in step with the dialogue table. The
 * constructor creates the picture, two navigation buttons, the text box and the topic list, then
 * fitToTexts sizes everything once for the widest caption and the tallest page. Form_Load must
 * follow: GUI_Initialize places and shows the window, Dialogue_ListFill resets to the start page,
 * and Assistant_SetDialogue shows it. After that each click changes m_topic and m_page and calls
 * Assistant_SetDialogue again, which also applies the m_extraHeight that fitToTexts left.
 */
#include "assistant/frmassist.h"

#include "assistant/assistantdialogue.h"
#include "assistant/assistanthost.h"
#include "base/guipictures.h"
#include "base/guiwindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>
#include <vector>

namespace {
// The dialogue text box. Copying leaves out the invisible characters that keep the
// addresses whole on screen (Assistant_ShownText).
class DialogueBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Only plain text goes on the clipboard, so a paste never carries the invisible joiners along.
    QMimeData *createMimeDataFromSelection() const override
    {
        auto *data = new QMimeData;
        data->setText(Assistant_CopiedText(textCursor().selection().toPlainText()));
        return data;
    }
};
} // namespace

frmAssist::frmAssist(QWidget *mainWindow, AssistantHost *host)
    : QWidget(mainWindow,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmAssist"));
    // Closing the window with its X destroys the object rather than hiding it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Assistent"));
    // The base size; fitToTexts may enlarge it at the end of the constructor.
    setFixedSize(193, 209);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(pal);
    setStyleSheet(QString());
    setFont(Gui_ProgramFont());

    imgAssist = new QLabel(this);
    imgAssist->setObjectName(QStringLiteral("imgAssist"));
    imgAssist->setGeometry(8, 8, 100, 48);
    imgAssist->setPixmap(Gui_Picture(QStringLiteral(":/pictures/assistant.svg"), imgAssist->size()));
    imgAssist->setAccessibleName(QStringLiteral("Assistent"));

    // Initial captions only; Assistant_SetDialogue replaces them with the dialogue table's
    // constants before the buttons are ever shown.
    static const char *const captions[] = { "Weiter >", "< Zurück" };
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdNavigation_%1").arg(i));
        b->setGeometry(128, 8 + 24 * i, 57, 21);
        b->hide();
        // Each lambda keeps its own index, so both buttons share one handler that reads the
        // clicked button's caption.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdNavigation_Click(i); });
        cmdNavigation[size_t(i)] = b;
    }

    txtDialog = new DialogueBox(this);
    txtDialog->setObjectName(QStringLiteral("txtDialog"));
    txtDialog->setGeometry(16, 72, 165, 97);
    txtDialog->setReadOnly(true);
    txtDialog->setFrameShape(QFrame::NoFrame);
    txtDialog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDialog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette tp = txtDialog->palette();
    tp.setColor(QPalette::Base, Qt::white);
    tp.setColor(QPalette::Text, Qt::black);
    txtDialog->setPalette(tp);
    // The scroll bar in the window's own colours: a navy handle on a pale groove (Qt's
    // white handle vanished against the white speech card). It has no arrow buttons, and
    // no handle while the whole text is in view.
    QScrollBar *bar = txtDialog->verticalScrollBar();
    bar->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: rgb(224, 226, 238); width: 12px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: rgb(0, 0, 128); border-radius: 3px;"
                       " margin: 1px 2px; min-height: 16px; }"
                       "QScrollBar::handle:vertical:disabled { background: none; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // Disabling the bar when its range is empty triggers the :disabled rule above, which removes
    // the handle while all the text fits.
    connect(bar, &QScrollBar::rangeChanged, bar,
            [bar](int minimum, int maximum) { bar->setEnabled(maximum > minimum); });
    // Placeholder until Form_Load calls Assistant_SetDialogue.
    txtDialog->setPlainText(QStringLiteral("Guten Tag! Ich bin der \nAssistent."));

    cmbTopics = new QComboBox(this);
    cmbTopics->setObjectName(QStringLiteral("cmbTopics"));
    cmbTopics->setGeometry(16, 172, 165, 22);
    // activated is emitted on the user's choice, not on setCurrentIndex, so resetting the index in
    // Assistant_SetDialogue does not re-enter cmbTopics_Click.
    connect(cmbTopics, &QComboBox::activated, this, &frmAssist::cmbTopics_Click);

    // Must come after every child exists, since it resizes and moves them.
    fitToTexts();
    Gui_RegisterFloating(this);
}

void frmAssist::fitToTexts()
{
    // The pages: the start page and every page of each topic.
    std::vector<std::pair<int, int>> pages { { 0, 0 } };
    // Measures the start page plus every page of every topic the list offers.
    for (int topic = 1; topic <= int(Assistant_TopicTitles().size()); ++topic) {
        for (int page = 0; page <= Assistant_LastPage(topic); ++page)
            pages.emplace_back(topic, page);
    }
    int width = 193;
    for (const auto &[topic, page] : pages)
        width = qMax(width, Gui_TitleWidth(Assistant_View(topic, page).caption));
    // For example, a longest caption needing 220 pixels gives 27 extra: the box and the list widen
    // to 192, and the buttons move from x 128 to 155 so they keep their right margin.
    const int extraWidth = width - 193;
    txtDialog->resize(txtDialog->width() + extraWidth, txtDialog->height());
    cmbTopics->resize(cmbTopics->width() + extraWidth, cmbTopics->height());
    for (QPushButton *b : cmdNavigation)
        b->move(b->x() + extraWidth, b->y());

    // Laid out as the box lays it out: its width less the scroll bar, its margins.
    QTextDocument doc;
    doc.setDefaultFont(txtDialog->font());
    doc.setDocumentMargin(txtDialog->document()->documentMargin());
    // The scroll bar's width is subtracted because the bar is always shown.
    doc.setTextWidth(txtDialog->width() - txtDialog->verticalScrollBar()->sizeHint().width());
    m_extraHeight = 0;
    for (const auto &[topic, page] : pages) {
        doc.setPlainText(Assistant_ShownText(topic, page));
        // The frame and two spare pixels are added to the laid-out height. If a topic page needs
        // 130 pixels against its 121, m_extraHeight becomes 9. It stays 0 when every page fits,
        // because it starts at 0 and only grows.
        const int needed = int(std::ceil(doc.size().height())) + 2 * txtDialog->frameWidth() + 2;
        m_extraHeight = qMax(m_extraHeight, needed - Assistant_View(topic, page).textHeight);
    }
    // The extra height applies to every page, the start page included, so the list moves down by
    // the same amount.
    cmbTopics->move(cmbTopics->x(), cmbTopics->y() + m_extraHeight);
    setFixedSize(width, 209 + m_extraHeight);
}

void frmAssist::Form_Load()
{
    GUI_Initialize();
    Dialogue_ListFill();
    Assistant_SetDialogue();
}

void frmAssist::GUI_Initialize()
{
    // First place: to the right of the main window's panel, near its top, where it
    // covers as little of the pages as the screen allows.
    if (m_host && parentWidget()) {
        const QRect panel = m_host->Assistant_PanelRect();
        const QRect screen = parentWidget()->screen() ? parentWidget()->screen()->geometry() : QRect(0, 0, 1024, 768);
        // For example, on a screen 0 to 1919 wide with a window 193 wide, a panel ending at 900
        // gives x 916, while one ending at 1800 is held back to 1710; the outer qMax keeps the
        // left edge on the screen.
        const int x = qMin(panel.right() + 16, screen.right() - width() - 16);
        move(qMax(screen.left(), x), panel.top() + 48);
    }
    // Shown even without a host or parent; only the placement is skipped.
    show();
    raise();
    if (m_host)
        m_host->Assistant_Opened();
}

void frmAssist::Dialogue_ListFill()
{
    cmbTopics->clear();
    cmbTopics->addItems(Assistant_TopicTitles());
    // Refilling the list always returns to the start page.
    m_topic = 0;
    m_page = 0;
}

void frmAssist::Assistant_SetDialogue()
{
    const AssistantView v = Assistant_View(m_topic, m_page);
    for (QPushButton *b : cmdNavigation) {
        b->setVisible(v.navigationVisible);
        // Re-enabled on every page change; the ends of a topic are handled by clamping in
        // Assistant_Navigate, not by disabling.
        b->setEnabled(true);
    }
    if (v.navigationVisible) {
        cmdNavigation[0]->setText(v.navigation0);
        cmdNavigation[1]->setText(v.navigation1);
    }
    cmbTopics->setVisible(v.topicsVisible);
    if (v.topicsVisible)
        cmbTopics->setCurrentIndex(-1);
    // Each page gets its own height plus the common extra from fitToTexts.
    txtDialog->resize(txtDialog->width(), v.textHeight + m_extraHeight);
    txtDialog->setPlainText(Assistant_ShownText(m_topic, m_page));
    setWindowTitle(v.caption);
}

void frmAssist::cmbTopics_Click(int position)
{
    // A position below 0 would give topic 0 or less, so it is ignored.
    if (position < 0)
        return;
    m_topic = position + 1;
    m_page = 0;
    Assistant_SetDialogue();
}

void frmAssist::cmdNavigation_Click(int index)
{
    // The button's current caption decides the action, so the same button goes forward on one page
    // and back to the topics on the last page.
    Assistant_Navigate(cmdNavigation[size_t(index)]->text(), &m_topic, &m_page);
    Assistant_SetDialogue();
}

void frmAssist::paintEvent(QPaintEvent *event)
{
    // The card is painted on the window itself, so the text box and the list, being children, are
    // drawn over it.
    QWidget::paintEvent(event);
    // The white speech card behind the text, with its 3-pixel black border.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    // The half-pixel origin lets the 3-pixel pen cover whole pixels. At 193 by 209 the card spans
    // 9.5 to 187.5 across and 65.5 to 203.5 down, around the text box at 16, 72.
    p.drawRoundedRect(QRectF(9.5, 65.5, width() - 15, height() - 71), 10, 10);
}

/*
 * Builds the main window's pages and the controls on them in one look. A MainPage is a hidden
 * QGroupBox at a fixed place on its parent, carrying its frame number as a property and a map from
 * command numbers to the buttons it registered; the base leave() lets every mode change through
 * and the base runCommand() sends no focus to the grid. Each Page_ helper creates one control as a
 * child of the given parent, sets its geometry and an Arial font and returns it, so the Qt parent
 * owns every control. Page_WhiteCaptions recolours only the children that exist when it is called,
 * so it belongs after a page's controls are built.
 */
#include "base/guipage.h"

#include "base/guitwips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

MainPage::MainPage(const QString &caption, int frameIndex, PageHost *host, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_host(host)
{
    // The object name selects the QGroupBox#page rules below, which give the page its dark blue
    // fill and wider top margin; frames built inside it by Page_Group keep the plain QGroupBox
    // rules.
    setObjectName(QStringLiteral("page"));
    // A dynamic property, so the frame number can be read from the widget by name without a cast
    // to MainPage.
    setProperty("frameIndex", frameIndex);
    // Fixed pixels, not twips: every page covers the same 681 x 564 area of the panel.
    setGeometry(80, 16, 681, 564);
    setFont(Page_Font(13.5, true));
    // Frames drawn as thin light lines with their caption on the line.
    setStyleSheet(QStringLiteral(
        "QGroupBox { color: white; background: transparent; border: 1px solid rgb(150,150,210);"
        " border-radius: 3px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;"
        " padding: 0 3px; }"
        "QGroupBox#page { background: rgb(0,0,128); border: 1px solid rgb(190,190,230); margin-top: 11px; }"
        "QGroupBox#page::title { left: 10px; }"));
    hide();
}

bool MainPage::leave(int)
{
    // Base behaviour: the page has no reason to stay, so the mode change goes ahead.
    return true;
}

bool MainPage::runCommand(int)
{
    return false;
}

QPushButton *MainPage::addCommand(int index, QPushButton *button)
{
    // Registering an index a second time replaces the earlier button in the map; the button stays
    // owned by its Qt parent, not by the map.
    m_commands[index] = button;
    return button;
}

QFont Page_Font(qreal points, bool bold, bool italic)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel *Page_Label(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *l = new QLabel(text, parent);
    l->setFont(Page_Font(8.25));
    // With a width the label gets a fixed box, 17 pixels high when no height is given; with the
    // default width of -1 it is moved and sized to its text.
    if (w > 0)
        l->setGeometry(x, y, w, h > 0 ? h : 17);
    else {
        l->move(x, y);
        l->adjustSize();
    }
    return l;
}

QGroupBox *Page_Group(QWidget *parent, const QString &caption, int x, int y, int w, int h)
{
    auto *g = new QGroupBox(caption, parent);
    g->setGeometry(x, y, w, h);
    g->setFont(Page_Font(8.25, true));
    return g;
}

QRadioButton *Page_Option(QWidget *parent, const QString &caption, int x, int y, int w)
{
    auto *o = new QRadioButton(caption, parent);
    o->setGeometry(x, y, w, 18);
    o->setFont(Page_Font(8.25));
    return o;
}

QCheckBox *Page_Check(QWidget *parent, const QString &caption, int x, int y, int w)
{
    auto *c = new QCheckBox(caption, parent);
    c->setGeometry(x, y, w, 18);
    c->setFont(Page_Font(8.25));
    return c;
}

QPushButton *Page_Button(QWidget *parent, const QString &caption, int x, int y, int w, int h)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    b->setFont(Page_Font(8.25));
    return b;
}

QSlider *Page_Slider(QWidget *parent, int x, int y, int minimum, int maximum, int value)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    // Only the position comes from the caller; every slider is 200 x 22 pixels.
    s->setGeometry(x, y, 200, 22);
    s->setRange(minimum, maximum);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setValue(value);
    // The style draws a disabled slider's handle and groove in the colours of an enabled
    // one: dimmed here towards the page's dark blue, so that a slider that cannot be
    // moved looks so.
    QPalette p = s->palette();
    const QColor dim(96, 96, 140);
    for (QPalette::ColorRole role : { QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Highlight })
        p.setColor(QPalette::Disabled, role, dim);
    p.setColor(QPalette::Disabled, QPalette::Window, dim.darker(130));
    s->setPalette(p);
    return s;
}

QWidget *Page_WhiteLine(QWidget *parent, int x1, int x2, int y)
{
    auto *line = new QWidget(parent);
    line->setGeometry(x1, y, x2 - x1 + 1, 1);
    line->setAutoFillBackground(true);
    line->setStyleSheet(QStringLiteral("background: white;"));
    return line;
}

std::vector<QRadioButton *> Page_OptionFrame(QWidget *page, const QString &caption, int x, int y, int h,
                                             const QStringList &captions, QGroupBox **frame)
{
    QGroupBox *g = Page_Group(page, caption, x, y, 325, h);
    std::vector<QRadioButton *> options;
    for (const QString &c : captions)
        options.push_back(Page_Option(g, c, 12, 18 + 18 * int(options.size())));
    options.front()->setChecked(true);
    if (frame)
        *frame = g;
    return options;
}

std::vector<QPushButton *> Page_BottomButtons(QWidget *page, const QStringList &captions, const std::vector<int> &lefts)
{
    std::vector<QPushButton *> buttons;
    for (int i = 0; i < captions.size(); ++i)
        buttons.push_back(Page_Button(page, captions[i], twips(lefts[size_t(i)]), twips(7875), twips(1275), twips(495)));
    // The line lies at 7800 twips, just above the buttons' top edge at 7875.
    Page_WhiteLine(page, twips(120), twips(10080), twips(7800));
    return buttons;
}

void Page_WhiteCaptions(QWidget *page)
{
    // Set through the palette's window-text colour only, so the boxes of check boxes and
    // option buttons keep their dark marks. The palette comes from the main window: the
    // page's own one is changed by its style sheet.
    QPalette white = page->window()->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    // Disabled captions get a pale blue instead of white, so they still read as disabled.
    white.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 200));
    const auto children = page->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Only these three kinds get the white palette; push buttons, sliders and frames keep the
        // ones they have.
        if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            w->setPalette(white);
    }
}

/*
 * Builds the properties panel and keeps the texts typed into it fit for the unit file. The
 * constructor creates the two labelled boxes, the optional hint and language lists, and lays them
 * out in twips for Across and in fixed pixels for the other arrangements. The panel filters events
 * of the description, the notes and the notes' viewport: focus and mouse presses empty the
 * clipboard, and key presses go through keyPress, which swallows "#" and turns the quotation mark
 * into "'". A slot on the notes' textChanged cuts anything past NotesLimit, and
 * Gui_EngravedDivider draws the two lines above the panel.
 */
#include "base/guipropertiespanel.h"

#include "base/guitwips.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

void Gui_ClearClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    // The selection is cleared too where it exists, so a middle-click paste has nothing to insert
    // either.
    if (clipboard->supportsSelection())
        clipboard->clear(QClipboard::Selection);
}

std::array<QFrame *, 2> Gui_EngravedDivider(QWidget *window, int topTwips, int widthTwips)
{
    std::array<QFrame *, 2> lines {};
    for (int i = 0; i < 2; ++i) {
        QFrame *line = new QFrame(window);
        line->setObjectName(QStringLiteral("Line_%1").arg(i));
        // Each line is 15 twips high and the second starts 15 twips below the first, so the grey
        // line lies directly over the white one.
        placeTwips(line, 0, topTwips + 15 * i, widthTwips, 15);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : QColor(255, 255, 255));
        line->setPalette(p);
        lines[size_t(i)] = line;
    }
    return lines;
}

PropertiesPanel::PropertiesPanel(Arrangement arrangement, const QRect &place, QWidget *window)
    : QGroupBox(QStringLiteral("Eigenschaften"), window)
{
    setObjectName(QStringLiteral("Frame1"));
    placeTwips(this, place.x(), place.y(), place.width(), place.height());
    hide();

    labels[0] = new QLabel(QStringLiteral("Kurzbeschreibung:"), this);
    description = new QLineEdit(this);
    description->setObjectName(QStringLiteral("txtProperty_0"));
    // QLineEdit holds the description to its limit by itself; the notes box has no such setting
    // and needs keepNotesToLimit.
    description->setMaxLength(DescriptionLimit);
    labels[0]->setBuddy(description);

    labels[1] = new QLabel(QStringLiteral("Benutzerhinweise:"), this);
    notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("txtProperty_1"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the notes.
    notes->setTabChangesFocus(true);
    labels[1]->setBuddy(notes);
    connect(notes, &QPlainTextEdit::textChanged, this, &PropertiesPanel::keepNotesToLimit);

    const bool withLanguages = arrangement == Arrangement::BesideHintWithLanguages;
    if (withLanguages) {
        static const char *const captions[] = { "Sprache Fremdsprache:", "Sprache Muttersprache:" };
        for (int i = 0; i < 2; ++i) {
            languageLabels[size_t(i)] = new QLabel(QString::fromUtf8(captions[i]), this);
            QComboBox *box = new QComboBox(this);
            box->setObjectName(QStringLiteral("cmbLanguage_%1").arg(i));
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            languageLabels[size_t(i)]->setBuddy(box);
            languages[size_t(i)] = box;
        }
        // From here on the languages arrangement is laid out as BesideHint, with the language row
        // added below.
        arrangement = Arrangement::BesideHint;
    }
    if (arrangement == Arrangement::BesideHint) {
        hint = new QLabel(QStringLiteral("Die Benutzerhinweise sind der richtige Ort für Urheberrechts- und "
                                         "Quellenangaben zu dieser Lektion."),
                          this);
        hint->setObjectName(QStringLiteral("Label1"));
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // Both boxes end 8 pixels inside the panel's right edge, the notes 8 pixels above its
    // bottom edge.
    const int w = width();
    const int h = height();
    if (arrangement == Arrangement::Across) {
        placeTwips(labels[0], 180, 240, 1380, 225);
        description->setGeometry(twips(1560), twips(180), w - twips(1560) - 8, twips(315));
        placeTwips(labels[1], 180, 600, 1380, 225);
        notes->setGeometry(twips(1560), twips(540), w - twips(1560) - 8, h - twips(540) - 8);
    } else {
        const int below = withLanguages ? LanguageRowHeight : 0;
        labels[0]->setGeometry(8, 21, 96, 17);
        description->setGeometry(106, 19, w - 114, 21);
        labels[1]->setGeometry(8, 47, 96, 17);
        // The notes leave 45 pixels above and 8 below, less the language row: a 200-pixel panel
        // with languages gives 200 - 53 - 27 = 120.
        notes->setGeometry(106, 45, 300, h - 53 - below);
        // The hint starts 10 pixels right of the notes' edge at 106 + 300 = 406 and takes the rest
        // of the width, ending 8 pixels inside.
        hint->setGeometry(416, 45, w - 424, h - 53 - below);
        if (withLanguages) {
            // Under the notes: each caption with its list, the second list ending where
            // the description box ends.
            const int y = h - 8 - 22;
            languageLabels[0]->setGeometry(8, y + 3, 118, 17);
            languages[0]->setGeometry(128, y, 170, 22);
            languageLabels[1]->setGeometry(310, y + 3, 122, 17);
            // Its right edge, w - 8, is the same as the description box's, 106 + (w - 114).
            languages[1]->setGeometry(434, y, w - 8 - 434, 22);
        }
    }

    // The notes' viewport is filtered too, since mouse presses and drops on a QPlainTextEdit
    // arrive at its viewport rather than at the widget.
    for (QWidget *box : { static_cast<QWidget *>(description), static_cast<QWidget *>(notes), notes->viewport() }) {
        box->installEventFilter(this);
        box->setAcceptDrops(false);
    }
}

void PropertiesPanel::keepNotesToLimit()
{
    // characterCount() includes the document's closing paragraph separator, hence the minus one:
    // 1001 typed characters count as 1002 and are cut back to 1000.
    if (notes->document()->characterCount() - 1 <= NotesLimit)
        return;
    QTextCursor c = notes->textCursor();
    // Everything from position NotesLimit to the end is removed wherever the cursor was; the
    // removal emits textChanged again, and that call returns at once.
    c.setPosition(NotesLimit);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

bool PropertiesPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
        // Clearing on focus and on each click empties the clipboard before a paste shortcut or
        // context menu in the box can use it.
        Gui_ClearClipboard();
        break;
    case QEvent::KeyPress:
        // The key event is eaten only when keyPress returns true; other keys reach the box as
        // usual.
        return keyPress(watched, static_cast<QKeyEvent *>(event)->text());
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

bool PropertiesPanel::keyPress(QObject *box, const QString &text)
{
    Gui_ClearClipboard();
    // Returning true stops the "#" before the box sees it.
    if (text == QLatin1String("#"))
        return true;
    if (text != QLatin1String("\""))
        return false;
    // Events from the notes and from its viewport both land in the else branch; a read-only box
    // gets nothing inserted.
    if (box == description && !description->isReadOnly())
        description->insert(QStringLiteral("'"));
    else if (box != description && !notes->isReadOnly())
        notes->insertPlainText(QStringLiteral("'"));
    // The quotation mark is eaten in every case, even when nothing is inserted.
    return true;
}

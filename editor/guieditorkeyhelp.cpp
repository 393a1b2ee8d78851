/*
 * Builds the editor's key-help items as children of the lent bar. Each item has grey key caps
 * followed by a white label, and layOut places the items. setDirectInput only hides items and
 * retexts label 2, so the geometry set in the constructor stays valid.
 */
#include "editor/guieditorkeyhelp.h"

#include <QLabel>

KeyHelpBar::KeyHelpBar(QWidget *bar)
    : QWidget(bar)
{
    setObjectName(QStringLiteral("editorKeyHelp"));
    // The widget takes the bar's size as it is at construction, and that width is also the one
    // passed to layOut.
    setGeometry(0, 0, bar->width(), bar->height());
    struct Item {
        QStringList keys;
        const char *label;
    };
    const Item items[5] = {
        { { QStringLiteral("←"), QStringLiteral("→"), QStringLiteral("Tab") }, "Wechsel zwischen den Spalten" },
        { { QStringLiteral("↑"), QStringLiteral("↓") }, "Wechsel zwischen den Zeilen" },
        { { QStringLiteral("Enter") }, "Vokabeleingabe akzeptieren, nächste Zeile" },
        { { QStringLiteral("Umschalt"), QStringLiteral("Tab") }, "Wechsel zwischen Haupt- und Nebenvokabelsatz" },
        { { QStringLiteral("F2") }, "Moduswechsel: Bearbeitung Vokabelliste / Vokabeleintrag" },
    };
    for (int i = 0; i < 5; ++i) {
        const Item &it = items[i];
        auto *item = new QWidget(this);
        item->setObjectName(QStringLiteral("keyHelp_%1").arg(i));
        int x = 0;
        for (const QString &k : it.keys) {
            auto *cap = new QLabel(k, item);
            cap->setAlignment(Qt::AlignCenter);
            cap->setStyleSheet(QStringLiteral("background: rgb(230,230,230); color: black; border: 1px solid gray;"
                                              " border-radius: 3px; font: 8pt Arial;"));
            // Captions of one or two characters get 20 px, and longer ones get 8 + 7 px per
            // character: "Enter" is 43 px and "Umschalt" is 64 px. Each cap is followed by a 3 px
            // gap.
            cap->setGeometry(x, 1, k.size() > 2 ? 8 + 7 * int(k.size()) : 20, 19);
            x += cap->width() + 3;
        }
        labels[size_t(i)] = new QLabel(QString::fromUtf8(it.label), item);
        labels[size_t(i)]->setStyleSheet(QStringLiteral("color: white;"));
        labels[size_t(i)]->move(x + 4, 2);
        // The label's x position is recorded so that layOut can add the text width to it.
        keysWidth[size_t(i)] = x + 4;
        this->items[size_t(i)] = item;
    }
    layOut(bar->width());
    hide();
}

void KeyHelpBar::setDirectInput(bool direct)
{
    // Items 0, 1 and 3 are the column, row and grid-switch keys.
    for (int i : { 0, 1, 3 })
        items[size_t(i)]->setVisible(!direct);
    labels[2]->setText(direct ? QStringLiteral("Vokabeleingabe akzeptieren, Moduswechsel")
                              : QStringLiteral("Vokabeleingabe akzeptieren, nächste Zeile"));
    labels[2]->adjustSize();
}

void KeyHelpBar::layOut(int barWidth)
{
    static const int gap = 14;
    const QString longest = QStringLiteral("Vokabeleingabe akzeptieren, Moduswechsel");
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    std::array<int, 5> widths {};
    std::array<QPoint, 5> places {};
    // Sizes from 9.75 down to 7.0 are tried in quarter points, stopping at the first size where
    // the items fit in two rows. If none fits, the font stays at 7.0.
    for (qreal size = 9.75; size >= 7.0; size -= 0.25) {
        font.setPointSizeF(size);
        const QFontMetrics fm(font);
        int left = 8;
        int top = 3;
        for (int i = 0; i < 5; ++i) {
            const int text
                = std::max(fm.horizontalAdvance(labels[size_t(i)]->text()), i == 2 ? fm.horizontalAdvance(longest) : 0);
            widths[size_t(i)] = keysWidth[size_t(i)] + text + 4;
            // An item wraps to a new row when it would reach within 4 px of the bar's right edge.
            // The first item of a row never wraps, so an item wider than the bar still gets
            // placed.
            if (left + widths[size_t(i)] > barWidth - 4 && left > 8) {
                left = 8;
                top += 25;
            }
            places[size_t(i)] = QPoint(left, top);
            left += widths[size_t(i)] + gap;
        }
        // A top of 3 or 28 means at most one wrap, which is two rows.
        if (top <= 28)
            break;
    }
    for (int i = 0; i < 5; ++i) {
        labels[size_t(i)]->setFont(font);
        labels[size_t(i)]->adjustSize();
        items[size_t(i)]->setGeometry(QRect(places[size_t(i)], QSize(widths[size_t(i)], 22)));
    }
}

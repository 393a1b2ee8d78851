#include "study/answerdiffwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

QAccessibleInterface *diffFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("AnswerDiffWidget") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    return nullptr;
}

// A piece of one line of the comparison; marked pieces are the wrong or missing letters.
struct LinePart {
    QString text;
    bool marked = false;
};

// The kept runs and the runs of the `marked` kind, in order: the typed line takes the
// deleted runs, the line of the accepted form the inserted ones.
std::vector<LinePart> lineParts(const std::vector<DiffRun> &runs, DiffRun::Kind marked)
{
    std::vector<LinePart> parts;
    for (const DiffRun &r : runs) {
        if (r.kind == DiffRun::Kept)
            parts.push_back(LinePart { r.text, false });
        else if (r.kind == marked)
            parts.push_back(LinePart { r.text, true });
    }
    return parts;
}

int lineWidth(const std::vector<LinePart> &parts, const QFont &font)
{
    const QFontMetrics fm(font);
    int width = 0;
    for (const LinePart &p : parts)
        width += fm.horizontalAdvance(p.text);
    return width;
}

// Draws a line from x at baseline y; marked parts take the colour and their mark.
void drawLine(QPainter &p, const std::vector<LinePart> &parts, const QFont &font, int x, int y, const QColor &markColor,
              bool strike)
{
    QFont markFont = font;
    markFont.setBold(true);
    if (strike)
        markFont.setStrikeOut(true);
    else
        markFont.setUnderline(true);
    for (const LinePart &part : parts) {
        const QFont &f = part.marked ? markFont : font;
        p.setFont(f);
        p.setPen(part.marked ? markColor : AnswerDiffWidget::keptColor());
        p.drawText(x, y, part.text);
        x += QFontMetrics(f).horizontalAdvance(part.text);
    }
}

} // namespace

AnswerDiffWidget::AnswerDiffWidget(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(diffFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AnswerDiffWidget::setComparison(const AnswerComparison &comparison)
{
    m_comparison = comparison;
    setAccessibleName(AnswerDiff_AccessibleText(comparison));
    update();
}

void AnswerDiffWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Fixed colours on a fixed white ground, as the answer box it stands in for.
    p.fillRect(rect(), Qt::white);
    if (m_comparison.isEmpty())
        return;
    const std::vector<LinePart> typed = lineParts(m_comparison.runs, DiffRun::Deleted);
    const std::vector<LinePart> expected = lineParts(m_comparison.runs, DiffRun::Inserted);
    QFont slipFont = font();
    slipFont.setPointSizeF(qMax(7.0, font().pointSizeF() * 0.65));
    slipFont.setItalic(true);
    const bool hasSlip = !m_comparison.slipText.isEmpty();
    const int margin = 4;
    const int slipHeight = hasSlip ? QFontMetrics(slipFont).height() : 0;

    // The answer font, made smaller until both lines fit the width and height.
    QFont lineFont = font();
    QFont bold = lineFont;
    bold.setBold(true);
    for (int step = 0; step < 40; ++step) {
        bold = lineFont;
        bold.setBold(true);
        const int widest = qMax(lineWidth(typed, bold), lineWidth(expected, bold));
        const int tall = 2 * QFontMetrics(bold).height() + slipHeight;
        if ((widest <= width() - 2 * margin && tall <= height()) || lineFont.pointSizeF() <= 6.0)
            break;
        lineFont.setPointSizeF(qMax(6.0, lineFont.pointSizeF() - 0.5));
    }
    // What height is left over goes between the lines, a little at most.
    const QFontMetrics fm(bold);
    const int gap = qBound(0, (height() - 2 * fm.height() - slipHeight) / 4, 4);
    int y = gap + fm.ascent();
    drawLine(p, typed, lineFont, margin, y, wrongColor(), true);
    y += fm.height() + gap;
    drawLine(p, expected, lineFont, margin, y, missingColor(), false);
    if (hasSlip) {
        p.setFont(slipFont);
        p.setPen(keptColor());
        p.drawText(margin, y + fm.descent() + gap + QFontMetrics(slipFont).ascent(), m_comparison.slipText);
    }
}

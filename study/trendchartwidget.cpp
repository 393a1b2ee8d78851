/*
 * Paints drawing steps given in twips, dividing every coordinate by 15 to get pixels. The widget
 * keeps the steps last set, and each paint event draws them again.
 */
#include "study/trendchartwidget.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QPointF px(int xTwips, int yTwips)
{
    return QPointF(xTwips / 15.0, yTwips / 15.0);
}

} // namespace

void Chart_Paint(QPainter &painter, const std::vector<ChartStep> &steps)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetrics metrics(painter.font());
    for (const ChartStep &s : steps) {
        // The step's colour has no alpha byte, so the top byte is set to make it fully opaque.
        const QColor color = QColor::fromRgb(QRgb(0xFF000000u | s.rgb));
        if (s.kind == ChartStep::Line) {
            painter.setPen(QPen(color, s.width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(px(s.x1, s.y1), px(s.x2, s.y2));
        } else {
            painter.setPen(color);
            const QPointF topLeft = px(s.x1, s.y1);
            // drawText places the baseline at y, so the font's ascent is added to put the text's
            // top at the step's y.
            painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), s.text);
        }
    }
}

TrendChartWidget::TrendChartWidget(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TrendChartWidget::setSteps(const std::vector<ChartStep> &steps, const QString &newest)
{
    m_steps = steps;
    setAccessibleName(newest);
    update();
}

void TrendChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Chart_Paint(painter, m_steps);
}

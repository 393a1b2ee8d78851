#pragma once
// The drawing area of the review's trend chart: it paints the drawing steps of
// Results_TrendChart (twips) at 15 twips per pixel on white, and names the newest result
// for screen readers.

#include "study/results.h"

#include <QWidget>
#include <vector>

class QPainter;

class TrendChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit TrendChartWidget(QWidget *parent = nullptr);
    // `newest` is the caption screen readers read ("Letztes Ergebnis: 75%").
    void setSteps(const std::vector<ChartStep> &steps, const QString &newest);
    const std::vector<ChartStep> &steps() const { return m_steps; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ChartStep> m_steps;
};

// Paints drawing steps given in twips; text in the painter's font, its top at the step's y.
void Chart_Paint(QPainter &painter, const std::vector<ChartStep> &steps);

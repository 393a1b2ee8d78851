#pragma once
// The progress view's forecast of the next days' due counts: drawing steps
// (StudyDue_ForecastChart) painted on white as the trend chart's are. Screen readers see
// a chart whose value is the counts day by day.

#include "study/results.h"

#include <QWidget>
#include <vector>

class ForecastChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ForecastChartWidget(QWidget *parent = nullptr);
    void setForecast(const std::vector<int> &forecast);
    const std::vector<int> &forecast() const { return m_forecast; }
    QString valueText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<int> m_forecast;
    std::vector<ChartStep> m_steps;
    QString m_text;
};

/*
 * Keeps a forecast of due counts and turns it into drawing steps for Chart_Paint, plus a
 * day-by-day text of the counts for screen readers. setForecast stores the counts, rebuilds the
 * text and the steps, and tells accessibility that the value changed. resizeEvent rebuilds only
 * the steps for the new size, and paintEvent just paints the stored steps. A factory gives each
 * ForecastChartWidget a chart accessible whose value and description are that text.
 */
#include "study/forecastchartwidget.h"

#include "study/studydue.h"
#include "study/trendchartwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

class ForecastAccessible : public QAccessibleWidget {
public:
    explicit ForecastAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Chart)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // Only value and description come from the forecast text; the name set in the constructor
        // and all other texts come from the base class.
        if (t == QAccessible::Value || t == QAccessible::Description)
            return static_cast<ForecastChartWidget *>(widget())->valueText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *forecastFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ForecastChartWidget") && object && object->isWidgetType())
        return new ForecastAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ForecastChartWidget::ForecastChartWidget(QWidget *parent)
    : QWidget(parent)
{
    // The static initialiser runs once, so the factory is installed a single time however many
    // charts are made.
    static const bool installed = [] {
        QAccessible::installFactory(forecastFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAccessibleName(QStringLiteral("Fällige Vokabeln der nächsten 14 Tage"));
    QFont f = font();
    f.setPointSizeF(7);
    setFont(f);
}

void ForecastChartWidget::setForecast(const std::vector<int> &forecast)
{
    m_forecast = forecast;
    m_text = StudyDue_ForecastText(forecast);
    // Steps are computed for a space fifteen times the widget's size in each direction;
    // resizeEvent uses the same factor, so the two must change together.
    m_steps = StudyDue_ForecastChart(m_forecast, width() * 15, height() * 15);
    QAccessibleEvent ev(this, QAccessible::ValueChanged);
    QAccessible::updateAccessibility(&ev);
    update();
}

void ForecastChartWidget::resizeEvent(QResizeEvent *)
{
    m_steps = StudyDue_ForecastChart(m_forecast, width() * 15, height() * 15);
}

void ForecastChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Chart_Paint(painter, m_steps);
}

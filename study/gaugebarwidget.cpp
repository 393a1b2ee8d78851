/*
 * Draws a percentage bar and makes it readable to screen readers. setValue clamps the value,
 * repaints at once and sends an accessibility value-change event; paintEvent fills a share of the
 * width matching the value and writes the percentage. On the first construction, a factory is
 * registered with Qt's accessibility layer that wraps each GaugeBarWidget in GaugeAccessible,
 * which reads its text and value back from the widget.
 */
#include "study/gaugebarwidget.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A progress bar for screen readers: role, value and range.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::ProgressBar)
    {
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(gauge()->value()) + QLatin1Char('%');
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return gauge()->value(); }
    // Screen readers cannot change the gauge; such requests are dropped.
    void setCurrentValue(const QVariant &) override { }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    GaugeBarWidget *gauge() const { return static_cast<GaugeBarWidget *>(widget()); }
};

QAccessibleInterface *gaugeFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("GaugeBarWidget") && object && object->isWidgetType())
        return new GaugeAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

GaugeBarWidget::GaugeBarWidget(QWidget *parent)
    : QWidget(parent)
{
    // The static's initialiser runs once per process, so the factory is installed once however
    // many gauges are built.
    static const bool installed = [] {
        QAccessible::installFactory(gaugeFactory);
        return true;
    }();
    Q_UNUSED(installed);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
}

QColor GaugeBarWidget::defaultBarColor()
{
    return QColor(0, 0, 128);
}

void GaugeBarWidget::setValue(int value)
{
    // Clamping comes first, so 150 becomes 100 and -5 becomes 0; an unchanged value then skips the
    // repaint and the event.
    value = qBound(0, value, 100);
    if (value == m_value)
        return;
    m_value = value;
    repaint();
    QAccessibleValueChangeEvent ev(this, m_value);
    QAccessible::updateAccessibility(&ev);
}

void GaugeBarWidget::setBackColor(const QColor &c)
{
    m_back = c;
    update();
}

void GaugeBarWidget::setBarColor(const QColor &c)
{
    m_bar = c;
    update();
}

void GaugeBarWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_back);
    // Integer arithmetic truncates: a 250-pixel gauge at 33 fills 250*33/100 = 82 pixels.
    const int filled = width() * m_value / 100;
    p.fillRect(QRect(0, 0, filled, height()), m_bar);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, QString::number(m_value) + QLatin1Char('%'));
}

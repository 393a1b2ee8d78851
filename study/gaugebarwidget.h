#pragma once
// GaugeBarWidget: a flat horizontal bar that fills Value per cent of its width in the bar
// colour, the rest in the back colour, with the percentage written in the middle in the
// gauge font (MS Sans Serif 8.25 bold, or its substitute). Screen readers see it as a
// progress bar with its value and range.

#include <QColor>
#include <QWidget>

class GaugeBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit GaugeBarWidget(QWidget *parent = nullptr);

    // 0..100; values outside are clamped. Setting a value repaints at once.
    void setValue(int value);
    int value() const { return m_value; }
    void setBackColor(const QColor &c);
    QColor backColor() const { return m_back; }
    void setBarColor(const QColor &c);
    QColor barColor() const { return m_bar; }

    // The colour the gauge leaves a bar at when the program gives none.
    static QColor defaultBarColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
    QColor m_back { 64, 64, 64 };
    QColor m_bar = defaultBarColor();
};

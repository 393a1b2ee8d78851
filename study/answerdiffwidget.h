#pragma once
// AnswerDiffWidget: a wrong answer and the closest accepted form painted one above the
// other, letter by letter. Letters that match stand in black; letters typed wrongly are
// red and struck through (top line); letters missing from the answer are green and
// underlined (bottom line), so the marks read by their shape as well as by their colour.
// A third, smaller line names the kind of slip when there is one. The widget is handed
// its comparison and paints it; the fonts shrink when an answer is wider than the widget.
// Screen readers get the whole comparison as one text (its accessible name).

#include "study/answerdiff.h"

#include <QWidget>

class AnswerDiffWidget : public QWidget {
    Q_OBJECT
public:
    explicit AnswerDiffWidget(QWidget *parent = nullptr);

    void setComparison(const AnswerComparison &comparison);
    const AnswerComparison &comparison() const { return m_comparison; }

    static QColor keptColor() { return QColor(0, 0, 0); }
    static QColor wrongColor() { return QColor(204, 0, 0); }
    static QColor missingColor() { return QColor(0, 128, 0); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnswerComparison m_comparison;
};

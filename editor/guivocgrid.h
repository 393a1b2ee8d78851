#pragma once
// The editor's grids FGList(0) and FGList(1): a table view over a model of rows of four
// texts. The model holds the texts themselves (no widget per cell), the red current cell
// and the fonts of single cells, so that a unit of tens of thousands of entries fills in
// a moment and screen readers read the grid as a table with headers.
//
// Coordinates are the program's grid coordinates (editor/editorlists.h): data rows from
// 1, text columns 1..4; row 0 and column 0 are the header row and the row-number column,
// drawn by the view's headers.

#include "editor/editorlists.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QTableView>
#include <array>
#include <functional>
#include <optional>

class VocGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int Rows() const { return int(m_rows.size()); }
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    const GridRowTexts &rowTexts(int row) const { return m_rows[size_t(row - 1)]; }
    const std::vector<GridRowTexts> &rows() const { return m_rows; }
    // Called when setTextMatrix changed a cell's text.
    std::function<void()> textEdited;

    // Empty rows "1" and "2", no fonts, no red cell.
    void clearList();
    void addRow();
    // Replaces all rows at once (filling a grid); at least two rows remain.
    void setRows(std::vector<GridRowTexts> rows);
    // The cell whose text is red; {0, 0} for none.
    void setRedCell(GridCell cell);
    GridCell redCell() const { return m_red; }
    void setCellFont(int row, int col, const QFont &font);
    // Fonts per column for the rows filled so far (non-standard user fonts).
    void setFilledFonts(const std::array<QFont, 4> &fonts);
    // The font a cell shows, if it has one of its own.
    std::optional<QFont> cellFont(int row, int col) const;
    // Line height in pixels of the tallest font a cell has of its own; 0 while none has.
    int tallestCellFont() const { return m_tallestFont; }

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 8) | quint32(col); }
    void changedCell(int row, int col);

    std::vector<GridRowTexts> m_rows { 2 };
    GridCell m_red;
    QHash<quint64, QFont> m_cellFonts;
    std::optional<std::array<QFont, 4>> m_filledFonts;
    int m_filledRows = 0;
    int m_tallestFont = 0;
};

class VocGrid : public QTableView {
public:
    explicit VocGrid(QWidget *parent);

    VocGridModel *grid() const { return m_model; }
    // The current cell, {0, 0} while there is none.
    GridCell current() const;
    int Row() const { return current().row; }
    int Col() const { return current().col; }
    void setCurrentCell(GridCell cell);
    // Column widths: the text columns share `width` (twips of the main grid) as specified.
    void setLayoutWidth(int widthTwips);

    // Set by the editor page.
    std::function<void(GridCell from, GridCell to)> currentCellChanged;
    std::function<bool(QKeyEvent *)> keyHandler; // true: handled
    std::function<void(QKeyEvent *)> keyReleased;
    std::function<void(const QString &)> committedText; // dead keys and input methods
    std::function<void()> gotFocus;
    std::function<void()> clickedCell;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void takeInputMethods();
    void fitRowHeight();

    VocGridModel *m_model;
};

#include "editor/guivocgrid.h"

#include "base/guitwips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

// ---- Model ------------------------------------------------------------------------------

int VocGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VocGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant VocGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        // A cell shows no more of a text than fits its width many times over: laying out
        // and eliding a text of megabytes at every paint took seconds. The input line
        // and everything that reads the grid's texts get the whole text.
        constexpr qsizetype kShownChars = 1000;
        const QString &text = m_rows[size_t(index.row())][size_t(index.column())];
        if (text.size() <= kShownChars)
            return text;
        const qsizetype cut = text.at(kShownChars - 1).isHighSurrogate() ? kShownChars - 1 : kShownChars;
        return QStringView(text).left(cut).toString() + QChar(0x2026);
    }
    case Qt::EditRole:
        return m_rows[size_t(index.row())][size_t(index.column())];
    case Qt::ForegroundRole:
        return m_red == GridCell { row, col } ? QColor(255, 0, 0) : QColor(0, 0, 0);
    case Qt::FontRole:
        if (const std::optional<QFont> f = cellFont(row, col))
            return *f;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant VocGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return EditorLists_HeaderText(section + 1);
    return QString::number(section + 1);
}

QString VocGridModel::TextMatrix(int row, int col) const
{
    if (row < 1 || row > Rows() || col < 1 || col > 4)
        return QString();
    return m_rows[size_t(row - 1)][size_t(col - 1)];
}

void VocGridModel::changedCell(int row, int col)
{
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

void VocGridModel::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 1 || row > Rows() || col < 1 || col > 4)
        return;
    QString &cell = m_rows[size_t(row - 1)][size_t(col - 1)];
    if (cell == text)
        return;
    cell = text;
    changedCell(row, col);
    if (textEdited)
        textEdited();
}

void VocGridModel::clearList()
{
    setRows({});
}

void VocGridModel::addRow()
{
    const int n = Rows();
    beginInsertRows(QModelIndex(), n, n);
    m_rows.emplace_back();
    endInsertRows();
}

void VocGridModel::setRows(std::vector<GridRowTexts> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    if (m_rows.size() < 2)
        m_rows.resize(2);
    m_red = GridCell();
    m_cellFonts.clear();
    m_filledFonts.reset();
    m_filledRows = 0;
    m_tallestFont = 0;
    endResetModel();
}

void VocGridModel::setRedCell(GridCell cell)
{
    const GridCell old = m_red;
    m_red = cell;
    if (old.row >= 1 && old.row <= Rows())
        changedCell(old.row, old.col);
    if (cell.row >= 1 && cell.row <= Rows())
        changedCell(cell.row, cell.col);
}

void VocGridModel::setCellFont(int row, int col, const QFont &font)
{
    m_cellFonts.insert(key(row, col), font);
    m_tallestFont = std::max(m_tallestFont, QFontMetrics(font).height());
    changedCell(row, col);
}

void VocGridModel::setFilledFonts(const std::array<QFont, 4> &fonts)
{
    m_filledFonts = fonts;
    m_filledRows = Rows();
    for (const QFont &f : fonts)
        m_tallestFont = std::max(m_tallestFont, QFontMetrics(f).height());
    emit dataChanged(index(0, 0), index(Rows() - 1, 3));
}

std::optional<QFont> VocGridModel::cellFont(int row, int col) const
{
    const auto it = m_cellFonts.constFind(key(row, col));
    if (it != m_cellFonts.constEnd())
        return *it;
    if (m_filledFonts && row <= m_filledRows)
        return (*m_filledFonts)[size_t(col - 1)];
    return std::nullopt;
}

// ---- View -------------------------------------------------------------------------------

VocGrid::VocGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new VocGridModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    takeInputMethods();
    setWordWrap(false);
    // Scrolled by pixels: scrolled by rows, the row-number column fell one row behind the
    // cells when a spare row was appended at the bottom while the grid scrolled to it.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The grid's own font; cells with fonts of their own show those.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: rgb(192,192,192); }"
                                 "QTableView::item:focus { background: white; }"));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(twips(400));
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    fitRowHeight();
    // A font of a cell's own (the user's fonts) may be taller than the grid's: every row
    // grows with it, or large letters lose their tails.
    connect(m_model, &QAbstractItemModel::modelReset, this, &VocGrid::fitRowHeight);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &VocGrid::fitRowHeight);
}

void VocGrid::fitRowHeight()
{
    // 18 pixels and a 20-pixel header row at the grid's own small font; taller when a
    // cell's font, or the headers' font (the desktop's), needs more.
    const int text
        = std::max({ fontMetrics().height(), m_model->tallestCellFont(), verticalHeader()->fontMetrics().height() });
    const int rowHeight = std::max(18, text + 3);
    if (verticalHeader()->defaultSectionSize() != rowHeight)
        verticalHeader()->setDefaultSectionSize(rowHeight);
    const int headerHeight = std::max(20, horizontalHeader()->fontMetrics().height() + 4);
    if (horizontalHeader()->height() != headerHeight)
        horizontalHeader()->setFixedHeight(headerHeight);
}

void VocGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

void VocGrid::setLayoutWidth(int widthTwips)
{
    const int col = twips(int(std::lround((widthTwips - 700) / 4.0)));
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, col);
}

GridCell VocGrid::current() const
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return GridCell();
    return { i.row() + 1, i.column() + 1 };
}

void VocGrid::setCurrentCell(GridCell cell)
{
    setCurrentIndex(m_model->index(cell.row - 1, cell.col - 1));
}

bool VocGrid::event(QEvent *event)
{
    // Tab never moves the focus out of the grid: the main window's key rule uses it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return QTableView::event(event);
}

void VocGrid::keyPressEvent(QKeyEvent *event)
{
    if (keyHandler && keyHandler(event))
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QTableView::keyPressEvent(event);
        return;
    default:
        // No keyboard search and no editor inside the grid: typing belongs to the page.
        event->accept();
        return;
    }
}

void VocGrid::keyReleaseEvent(QKeyEvent *event)
{
    if (keyReleased)
        keyReleased(event);
    QTableView::keyReleaseEvent(event);
}

void VocGrid::inputMethodEvent(QInputMethodEvent *event)
{
    if (committedText && !event->commitString().isEmpty())
        committedText(event->commitString());
    event->accept();
}

void VocGrid::takeInputMethods()
{
    // The view lets input methods in only on cells that it edits in place, and the grid's
    // cells are never edited in place: the keyboard layout's dead keys and input methods
    // must still type into the grid (their result arrives as committed text).
    setAttribute(Qt::WA_InputMethodEnabled);
}

void VocGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    takeInputMethods();
    if (gotFocus)
        gotFocus();
}

void VocGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (clickedCell)
        clickedCell();
}

void VocGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    takeInputMethods();
    const GridCell from = previous.isValid() ? GridCell { previous.row() + 1, previous.column() + 1 } : GridCell();
    const GridCell to = current.isValid() ? GridCell { current.row() + 1, current.column() + 1 } : GridCell();
    if (currentCellChanged)
        currentCellChanged(from, to);
}

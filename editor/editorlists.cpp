#include "editor/editorlists.h"

#include "base/specialchars.h"

#include <QRegularExpression>

QString EditorLists_HeaderText(int col)
{
    switch (col) {
    case 1:
        return QStringLiteral("Fremdsprache ");
    case 2:
        return QStringLiteral("Muttersprache ");
    case 3:
        return QStringLiteral("Aussprache ");
    case 4:
        return QStringLiteral(" Anmerkung");
    default:
        return QString();
    }
}

bool EditorLists_TextsEmpty(const GridRowTexts &row)
{
    for (const QString &t : row) {
        if (!t.isEmpty())
            return false;
    }
    return true;
}

GridRowTexts EditorLists_RowOf(const MainVoc &m)
{
    return { m.Foreign, m.Native, m.Pronun, m.Remark };
}

GridRowTexts EditorLists_RowOf(const SubItem &s)
{
    return { s.Foreign, s.Native, s.Pronun, s.Remark };
}

std::vector<SubItem> EditorLists_SubItemsFromRows(const std::vector<GridRowTexts> &rows)
{
    std::vector<SubItem> items;
    items.reserve(rows.size());
    for (const GridRowTexts &r : rows) {
        if (r[0].trimmed().isEmpty() || r[1].trimmed().isEmpty())
            continue;
        items.push_back(SubItem { r[0], r[1], r[2], r[3] });
    }
    if (items.empty())
        items.emplace_back();
    return items;
}

QString Editor_CaptionText(int row, int col)
{
    return EditorLists_HeaderText(col) + QStringLiteral(" [") + QString::number(row) + QStringLiteral("]:");
}

QString Editor_StatusText(const QString &unitPath)
{
    if (unitPath.isEmpty())
        return QStringLiteral("Lektion >> Unbenannt");
    return QStringLiteral("Lektion >> ") + unitPath.left(unitPath.size() - 4);
}

GridCell Editor_BackspaceMove(GridCell at)
{
    if (at.col > 1)
        return { at.row, at.col - 1 };
    if (at.row > 1)
        return { at.row - 1, 4 };
    return at;
}

GridCell Editor_EnterMove(GridCell at, int lastRow)
{
    return { at.row < lastRow ? at.row + 1 : at.row, 1 };
}

QString Input_CleanPaste(const QString &clipboardText, bool *lost)
{
    QString t = clipboardText;
    // Only the first line: a line break would end the record in the unit file. A lone LF
    // (text from Linux programs) ends the line as well as CR.
    const qsizetype end = t.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0)
        t.truncate(end);
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    t.replace(QLatin1Char('<'), QLatin1Char('('));
    t.replace(QLatin1Char('>'), QLatin1Char(')'));
    t.replace(QLatin1Char('|'), QLatin1Char(' '));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return Cp1252_Fit(t, lost);
}

bool Input_ClipboardIsRisky(const QString &clipboardText)
{
    for (QChar c : clipboardText) {
        if (c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            return true;
    }
    return false;
}

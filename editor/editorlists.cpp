/*
 * Implements the windowless editor rules declared in editorlists.h. A single blank-aware check
 * decides when a sub entry is complete or incomplete, and the secondary grid's rows, the unit's
 * list of incomplete entries and the pruning before saving all build on it. The cell moves follow
 * the grid coordinates, with text columns 1 to 4 and data rows from 1. Pasted and long texts are
 * cleaned or cut into pieces for the input line. EditorLists_DropIncompleteSubItems changes its
 * vector in place.
 */
#include "editor/editorlists.h"

#include "base/specialchars.h"

#include <QRegularExpression>
#include <algorithm>

// Any column other than 1 to 4, including the row-number column 0, gets an empty header, so
// Editor_CaptionText then starts directly with " [".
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

// This is a pure length test with no trimming, so a row holding a single blank is not empty here,
// unlike the hasText check below.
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

namespace {
// The text is trimmed first, so a text of only blanks counts as holding nothing.
bool hasText(const QString &t)
{
    return !t.trimmed().isEmpty();
}
} // namespace

bool EditorLists_SubIsComplete(const SubItem &s)
{
    return hasText(s.Foreign) && hasText(s.Native);
}

// For example, {"dog","","",""} and {"","","","note"} are incomplete, while {" ","","",""} is
// neither complete nor incomplete.
bool EditorLists_SubIsIncomplete(const SubItem &s)
{
    return !EditorLists_SubIsComplete(s)
        && (hasText(s.Foreign) || hasText(s.Native) || hasText(s.Pronun) || hasText(s.Remark));
}

std::vector<SubItem> EditorLists_SubItemsFromRows(const std::vector<GridRowTexts> &rows)
{
    std::vector<SubItem> items;
    items.reserve(rows.size());
    for (const GridRowTexts &r : rows) {
        // Columns 0 to 3 map in order to foreign, native, pronunciation and remark, and the texts
        // are kept untrimmed.
        SubItem s { r[0], r[1], r[2], r[3] };
        // Complete or incomplete together means at least one text holds something besides blanks.
        if (EditorLists_SubIsComplete(s) || EditorLists_SubIsIncomplete(s))
            items.push_back(std::move(s));
    }
    // This keeps at least one sub entry, so a main entry never gets an empty list from the grid.
    if (items.empty())
        items.emplace_back();
    return items;
}

std::vector<SubItemPlace> EditorLists_IncompleteSubItems(const std::vector<MainVoc> &vocs)
{
    std::vector<SubItemPlace> places;
    for (size_t m = 0; m < vocs.size(); ++m) {
        const std::vector<SubItem> &subs = vocs[m].SubItems;
        for (size_t k = 0; k < subs.size(); ++k) {
            if (EditorLists_SubIsIncomplete(subs[k]))
                places.push_back({ int(m), int(k) });
        }
    }
    return places;
}

void EditorLists_DropIncompleteSubItems(std::vector<MainVoc> &vocs)
{
    for (MainVoc &m : vocs) {
        std::vector<SubItem> &subs = m.SubItems;
        // remove_if keeps the order of the remaining entries. When nothing was incomplete the
        // vector is left untouched, which also leaves an already empty list empty.
        const auto end = std::remove_if(subs.begin(), subs.end(), EditorLists_SubIsIncomplete);
        if (end == subs.end())
            continue;
        subs.erase(end, subs.end());
        // The vector is refilled with one empty sub entry, matching EditorLists_SubItemsFromRows.
        if (subs.empty())
            subs.emplace_back();
    }
}

QString Editor_CaptionText(int row, int col)
{
    // For example, row 3 and column 2 give "Muttersprache  [3]:" with two blanks, because the
    // header carries its own trailing blank.
    return EditorLists_HeaderText(col) + QStringLiteral(" [") + QString::number(row) + QStringLiteral("]:");
}

QString Editor_StatusText(const QString &unitPath)
{
    if (unitPath.isEmpty())
        return QStringLiteral("Lektion >> Unbenannt");
    // The last four characters are dropped, so "Unit1.wdu" gives "Lektion >> Unit1".
    return QStringLiteral("Lektion >> ") + unitPath.left(unitPath.size() - 4);
}

GridCell Editor_BackspaceMove(GridCell at)
{
    // For example, (2,3) moves to (2,2), (2,1) moves to (1,4), and (1,1) stays where it is.
    if (at.col > 1)
        return { at.row, at.col - 1 };
    if (at.row > 1)
        return { at.row - 1, 4 };
    return at;
}

GridCell Editor_EnterMove(GridCell at, int lastRow)
{
    // With lastRow 5, (3,2) moves to (4,1) and (5,3) moves to (5,1).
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

std::optional<QString> Input_SplitLongText(const QString &text, qsizetype splitAbove, qsizetype pieceChars)
{
    // A pieceChars below 2 would make pieceChars / 2 zero, and that value is divided by in the
    // reserve below.
    if (text.size() <= splitAbove || pieceChars < 2)
        return std::nullopt;
    // Characters that already end a paragraph in a text edit: such a text is left whole,
    // so that the separators added are the only ones to remove.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            return std::nullopt;
    }
    const qsizetype n = text.size();
    QString out;
    // Each piece except the last is at least pieceChars / 2 long, so there is at most one
    // separator per half piece.
    out.reserve(n + n / (pieceChars / 2) + 1);
    qsizetype from = 0;
    while (n - from > pieceChars) {
        qsizetype end = from + pieceChars;
        qsizetype blank = end;
        // The search for a blank covers only the second half of the piece. With from 0 and
        // pieceChars 4096, a blank at index 3000 gives an end of 3001. With no blank after index
        // 2048 the end stays 4096, or becomes 4095 when index 4095 is a high surrogate.
        while (blank > from + pieceChars / 2 && text.at(blank - 1) != u' ')
            --blank;
        if (blank > from + pieceChars / 2)
            end = blank;
        else if (text.at(end - 1).isHighSurrogate())
            --end;
        out += QStringView(text).sliced(from, end - from);
        out += QChar::ParagraphSeparator;
        from = end;
    }
    // The rest, at most pieceChars long, gets no separator after it.
    out += QStringView(text).sliced(from);
    return out;
}

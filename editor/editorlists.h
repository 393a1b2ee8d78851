#pragma once
// The editor's rules without windows: the texts of the grids' rows, when a row counts as
// empty, how the secondary grid goes back into a main entry, the caption and status
// texts, the moves of Backspace and Enter, and the cleaning of pasted text. The editor
// page (guieditorpage.h) and its grids (guivocgrid.h) apply them.
//
// Grid coordinates are those of the program's grids: row 0 is the header row, column 0
// the row number; data rows start at 1, the four text columns are 1 (foreign), 2 (native),
// 3 (pronunciation) and 4 (remark).

#include "base/records.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

using GridRowTexts = std::array<QString, 4>;

// Header text of text column 1..4, blanks included ("Fremdsprache ", " Anmerkung").
QString EditorLists_HeaderText(int col);
// True when all four texts have length 0 (blanks count as text).
bool EditorLists_TextsEmpty(const GridRowTexts &row);

GridRowTexts EditorLists_RowOf(const MainVoc &m);
GridRowTexts EditorLists_RowOf(const SubItem &s);
// A sub entry the unit file can hold: its foreign and its native text both hold something
// besides blanks.
bool EditorLists_SubIsComplete(const SubItem &s);
// A sub entry with text the unit file cannot hold: something besides blanks in one of its
// texts, but the foreign or the native text missing.
bool EditorLists_SubIsIncomplete(const SubItem &s);
// The secondary grid's rows as the sub entries they become, untrimmed and in order: the
// complete rows and the incomplete ones (which stay until the unit is saved, so that no
// typed text vanishes while the user works); rows of nothing but blanks are left out.
// With no row left, one empty sub entry.
std::vector<SubItem> EditorLists_SubItemsFromRows(const std::vector<GridRowTexts> &rows);

// Where an incomplete sub entry is: index of its main entry, index among its sub entries.
struct SubItemPlace {
    int main = -1;
    int sub = -1;
    bool operator==(const SubItemPlace &o) const { return main == o.main && sub == o.sub; }
};
// The incomplete sub entries of a unit, in the order of the file.
std::vector<SubItemPlace> EditorLists_IncompleteSubItems(const std::vector<MainVoc> &vocs);
// Removes the incomplete sub entries (before the unit is written); a main entry left
// without sub entries gets one empty sub entry.
void EditorLists_DropIncompleteSubItems(std::vector<MainVoc> &vocs);

// Caption field of a current cell: header, " [", row, "]:".
QString Editor_CaptionText(int row, int col);
// The status text of the editor: "Lektion >> " + path without ".wdu", or "Unbenannt".
QString Editor_StatusText(const QString &unitPath);

struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell &o) const { return row == o.row && col == o.col; }
};
// Backspace in an empty cell: one column to the left, from column 1 to the last column of
// the row above; row 1, column 1 stays.
GridCell Editor_BackspaceMove(GridCell at);
// Enter on a row with text: the next row's column 1, on the last row only column 1.
GridCell Editor_EnterMove(GridCell at, int lastRow);

// Pasted text for an input line: its first line only; quotes become apostrophes, "<" and
// ">" parentheses, "|" a blank; characters that Windows-1252 cannot hold are replaced or
// dropped (*lost says so).
QString Input_CleanPaste(const QString &clipboardText, bool *lost = nullptr);
// True when the clipboard text holds a character a line of a unit file cannot take
// (quote, "<", ">", "|"): a right click on an input line then empties the clipboard.
bool Input_ClipboardIsRisky(const QString &clipboardText);

// An input line lays out each paragraph of its text whole. A text longer than
// kInputSplitAbove characters without line breaks of its own is handed to it in pieces
// of at most kInputPieceChars characters, with a paragraph separator (U+2029) after each
// piece but the last; a piece ends after a blank where its second half has one, and never
// between the two halves of a surrogate pair. Removing the separators gives the text
// back. No value when the text stays one paragraph.
constexpr qsizetype kInputSplitAbove = 16384;
constexpr qsizetype kInputPieceChars = 4096;
std::optional<QString> Input_SplitLongText(const QString &text, qsizetype splitAbove = kInputSplitAbove,
                                           qsizetype pieceChars = kInputPieceChars);

#pragma once
// printing/ prints the editor's unit as a two-column vocabulary list on A4 pages. The
// rules live here without widgets: which entries make up the print list and in which
// direction, how the list is cut into pages, the lines-per-page field of the print
// dialog, and the texts of the page head and foot. printpage.h turns one page into
// drawing steps in twips; the print dialog frmPrinter (frmprinter.h) lets the user
// choose printer, direction, lines per page and fonts and paints the steps onto the
// printer or into a PDF file. The folder stands on base/, the lesson files (lessonfiles/)
// and the fonts (fonts/); the editor, which opens the dialog, stands above it.

#include "base/records.h"

#include <QString>
#include <vector>

// One line of the print list: the left and the right text as printed, and whether it
// is a secondary entry (printed indented).
struct PrintLine {
    QString left;
    QString right;
    bool isSub = false;
    bool operator==(const PrintLine &o) const { return left == o.left && right == o.right && isSub == o.isSub; }
};

// The lines to print: every main entry whose foreign and native texts are both non-empty,
// each followed by its sub entries whose two texts are both non-empty. A main entry
// with an empty foreign or native text is left out with all its sub entries. With
// `foreignFirst` the foreign text stands on the left, else the native text. The list is
// never empty: without a printable entry it holds one empty line.
std::vector<PrintLine> Printer_CollectList(const std::vector<MainVoc> &vocs, bool foreignFirst);

// Lines per page the dialog accepts.
constexpr int kPrintMinLines = 10;
constexpr int kPrintMaxLines = 50;

// The number the lines-per-page field reads as: its leading digits, 0 when there are
// none (an empty field).
int Printer_CountOf(const QString &text);
// True for a lines-per-page count the print accepts (10 to 50).
bool Printer_CountIsValid(int count);
// The field's text after "+" (index 0) or "-" (index 1): a count below 10 becomes "10"
// and one above 50 becomes "50" whichever button was pressed; else one up or down,
// staying within 10 to 50.
QString Printer_ChangeCount(const QString &text, int index);

// Pages for `lineCount` lines at `perPage` lines a page (rounded up; at least 1).
int Printer_PageCount(int lineCount, int perPage);
// The lines of page `page` (1-based): the index of its first line and how many it holds
// (perPage, fewer on the last page).
struct PageLines {
    int first = 0;
    int count = 0;
    bool operator==(const PageLines &o) const { return first == o.first && count == o.count; }
};
PageLines Printer_PageLines(int lineCount, int perPage, int page);

// "Seite 2/3"
QString Printer_PageNumberText(int page, int pageCount);
// The title line of every page: the homepage followed by the program's short description.
QString Printer_TitleText(const QString &homepage);
// The foot of every page: "Lektion: " + the unit's path relative to the users folder, or
// "Lektion: Unbenannt (<user>)" for a unit that has no file yet.
QString Printer_FooterText(const QString &unitPath, const QString &userName);

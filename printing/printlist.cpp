/*
 * Builds the print list from a unit's entries, reads and steps the lines-per-page field, and cuts
 * the list into pages with the texts of their head and foot. The list is collected first.
 * Printer_PageCount and Printer_PageLines must then get the same perPage, so that page n starts at
 * line (n-1)*perPage of that list.
 */
#include "printing/printlist.h"

#include <algorithm>

namespace {

bool isPrintable(const QString &foreign, const QString &native)
{
    return !foreign.isEmpty() && !native.isEmpty();
}

PrintLine lineOf(const QString &foreign, const QString &native, bool foreignFirst, bool isSub)
{
    return foreignFirst ? PrintLine { foreign, native, isSub } : PrintLine { native, foreign, isSub };
}

} // namespace

std::vector<PrintLine> Printer_CollectList(const std::vector<MainVoc> &vocs, bool foreignFirst)
{
    std::vector<PrintLine> list;
    list.reserve(vocs.size());
    // A main entry that fails the test is skipped before its sub entries are looked at, so they
    // drop out with it; sub entries keep their order right after their main entry.
    for (const MainVoc &m : vocs) {
        if (!isPrintable(m.Foreign, m.Native))
            continue;
        list.push_back(lineOf(m.Foreign, m.Native, foreignFirst, false));
        for (const SubItem &s : m.SubItems) {
            if (isPrintable(s.Foreign, s.Native))
                list.push_back(lineOf(s.Foreign, s.Native, foreignFirst, true));
        }
    }
    // A unit without a printable entry still prints its page, with one empty line.
    if (list.empty())
        list.emplace_back();
    return list;
}

int Printer_CountOf(const QString &text)
{
    int value = 0;
    for (const QChar c : text) {
        // Reading stops at the first non-digit: "25a" reads as 25, "a25" as 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        // The result can still lie above kPrintMaxLines: "123456" stops at 12345, which
        // Printer_CountIsValid then refuses.
        if (value > 9999) // far outside the range; stop before it could overflow
            break;
    }
    return value;
}

bool Printer_CountIsValid(int count)
{
    return count >= kPrintMinLines && count <= kPrintMaxLines;
}

QString Printer_ChangeCount(const QString &text, int index)
{
    int v = Printer_CountOf(text);
    // Out-of-range text is clamped rather than stepped: "5" with "+" gives "10", not "6"; "30"
    // with "-" gives "29"; "50" with "+" stays "50".
    if (v < kPrintMinLines)
        v = kPrintMinLines;
    else if (v > kPrintMaxLines)
        v = kPrintMaxLines;
    else if (index == 0 && v < kPrintMaxLines)
        ++v;
    else if (index == 1 && v > kPrintMinLines)
        --v;
    return QString::number(v);
}

int Printer_PageCount(int lineCount, int perPage)
{
    // A zero or negative count still gives one page, matching a list that is never empty.
    if (perPage <= 0 || lineCount <= 0)
        return 1;
    // Division rounded up: 23 lines at 10 a page give (23 + 9) / 10 = 3 pages.
    return (lineCount + perPage - 1) / perPage;
}

PageLines Printer_PageLines(int lineCount, int perPage, int page)
{
    const int first = std::max(0, (page - 1) * perPage);
    if (first >= lineCount)
        return { first, 0 };
    return { first, std::min(perPage, lineCount - first) };
}

QString Printer_PageNumberText(int page, int pageCount)
{
    return QStringLiteral("Seite %1/%2").arg(page).arg(pageCount);
}

QString Printer_TitleText(const QString &homepage)
{
    return homepage + QStringLiteral(" - kostenloser Vokabeltrainer für Linux");
}

QString Printer_FooterText(const QString &unitPath, const QString &userName)
{
    if (unitPath.isEmpty())
        return QStringLiteral("Lektion: Unbenannt (") + userName + QLatin1Char(')');
    return QStringLiteral("Lektion: ") + unitPath;
}

/*
 * Turns one page of the print list into drawing steps in twips: first the head (logo, title, page
 * number, rule), then the page's vocabulary lines, then the rule and text of the foot. The steps
 * come out in painting order. Positions come from the layout constants of printpage.h and from the
 * setup's width and height, so the page number is placed from the right edge and the foot from the
 * bottom.
 */
#include "printing/printpage.h"

namespace {

// Copies only the name and size, so bold and the other attributes fall back to FontSetting's
// defaults.
FontSetting regular(const FontSetting &f)
{
    FontSetting r;
    r.name = f.name;
    r.size = f.size;
    return r;
}

PrintStep text(int x, int y, const QString &s, const FontSetting &font, int maxWidth = 0)
{
    PrintStep step;
    step.kind = PrintStep::Kind::Text;
    step.pos = QPoint(x, y);
    step.text = s;
    step.font = font;
    step.maxWidth = maxWidth;
    return step;
}

PrintStep rule(int y, int width)
{
    PrintStep step;
    step.kind = PrintStep::Kind::Rule;
    step.line = QLine(0, y, width, y);
    return step;
}

} // namespace

FontSetting Printer_TitleFont()
{
    FontSetting f;
    f.name = QStringLiteral("Arial");
    f.size = 11;
    f.bold = 1;
    return f;
}

FontSetting Printer_PageNumberFont()
{
    // The same name and size as the title, with only bold cleared.
    FontSetting f = Printer_TitleFont();
    f.bold = 0;
    return f;
}

std::vector<PrintStep> Printer_PageSteps(const PrintSetup &setup, const std::vector<PrintLine> &list, int perPage,
                                         int page)
{
    const int lineCount = int(list.size());
    // The count is taken over the whole list, so every page names the same total, as in "Seite
    // 2/3".
    const int pageCount = Printer_PageCount(lineCount, perPage);
    const int W = setup.width;
    const int H = setup.height;
    std::vector<PrintStep> steps;

    PrintStep logo;
    logo.kind = PrintStep::Kind::Logo;
    logo.rect = QRect(kPrintLogoX, kPrintLogoY, kPrintLogoWidth, kPrintLogoHeight);
    steps.push_back(logo);
    steps.push_back(text(0, kPrintHeadY, setup.title, Printer_TitleFont()));
    steps.push_back(text(W - kPrintPageNumberFromRight, kPrintHeadY, Printer_PageNumberText(page, pageCount),
                         Printer_PageNumberFont()));
    steps.push_back(rule(kPrintHeadRuleY, W));

    // Without the user's fonts every text is in the standard font's name and size.
    const FontSetting standard = regular(setup.standardFont);
    // The fonts follow the texts: with foreignFirst the left column gets the user's font for the
    // foreign text and the right column the one for the native text.
    const int leftKind = setup.foreignFirst ? Foreign : Native;
    const int rightKind = setup.foreignFirst ? Native : Foreign;
    const FontSetting leftFont = setup.useUserFonts ? setup.userFonts[size_t(leftKind)] : standard;
    const FontSetting rightFont = setup.useUserFonts ? setup.userFonts[size_t(rightKind)] : standard;

    const PageLines lines = Printer_PageLines(lineCount, perPage, page);
    for (int n = 0; n < lines.count; ++n) {
        const PrintLine &line = list[size_t(lines.first + n)];
        // Lines step 280 twips down from 900: the third line of a page (n = 2) stands at 1460.
        const int y = kPrintFirstLineY + kPrintLineStep * n;
        // Each column ends before what follows it: the left one before the "-", the right
        // one at the edge of the printable area.
        const int x = line.isSub ? kPrintSubX : kPrintMainX;
        // The left text may take 6000 - 120 - 560 = 5320 twips on a main line and 5120 on an
        // indented sub line.
        steps.push_back(text(x, y, line.left, leftFont, kPrintDashX - kPrintColumnGap - x));
        steps.push_back(text(kPrintDashX, y, QStringLiteral("-"), leftFont));
        // qMax keeps the limit at 1 or more, since 0 would mean no limit when the printable width
        // ends at or before the right column.
        steps.push_back(text(kPrintRightX, y, line.right, rightFont, qMax(1, W - kPrintRightX)));
    }

    // The foot is measured up from the bottom: the rule stands 1450 twips above it and the text
    // 1400.
    steps.push_back(rule(H - kPrintFootRuleFromBottom, W));
    steps.push_back(text(0, H - kPrintFootTextFromBottom, setup.footer, standard));
    return steps;
}

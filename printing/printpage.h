#pragma once
// One printed page as a list of drawing steps in twips (1/1440 inch) from the origin
// of the printable area: the logo, the title line and page number, the rule under them,
// the vocabulary lines and the rule and text of the foot. The print dialog paints the
// steps onto the printer; tests read them directly.

#include "base/records.h"
#include "printing/printlist.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

struct PrintStep {
    enum class Kind { Logo, Text, Rule };
    Kind kind = Kind::Text;
    QRect rect; // Logo: the place of the picture
    QLine line; // Rule: a thin black line
    QPoint pos; // Text: the top-left corner of the text
    QString text;
    int maxWidth = 0; // Text: the twips it may take, 0 for no limit; a longer text is cut with "…"
    FontSetting font;
};

// What every page of one print shares.
struct PrintSetup {
    int width = 0; // the printable area in twips
    int height = 0;
    bool foreignFirst = true; // "Fremdsprache - Muttersprache"
    bool useUserFonts = true; // each text in the user's font of its kind
    std::array<FontSetting, 4> userFonts;
    FontSetting standardFont;
    QString title;
    QString footer;
};

// Twips of the page's layout.
constexpr int kPrintLogoX = 10;
constexpr int kPrintLogoY = 200;
constexpr int kPrintLogoWidth = 137 * 15; // the 137 x 16 pixel picture at 96 dpi
constexpr int kPrintLogoHeight = 16 * 15;
constexpr int kPrintHeadY = 450;
constexpr int kPrintPageNumberFromRight = 2200;
constexpr int kPrintHeadRuleY = 750; // just below the 11 point title line
constexpr int kPrintFirstLineY = 900;
constexpr int kPrintLineStep = 280;
constexpr int kPrintMainX = 560;
constexpr int kPrintSubX = 760;
constexpr int kPrintDashX = 6000;
constexpr int kPrintRightX = 6200;
constexpr int kPrintFootRuleFromBottom = 1450;
constexpr int kPrintFootTextFromBottom = 1400;
constexpr int kPrintRuleWidth = 10; // half a point: a thin line that every printer shows
constexpr int kPrintColumnGap = 120; // kept free between a column's text and what follows it

// The fonts of the head: "Arial" 11 point, bold for the title.
FontSetting Printer_TitleFont();
FontSetting Printer_PageNumberFont();

// The steps of page `page` (1-based) of `list` at `perPage` lines a page.
std::vector<PrintStep> Printer_PageSteps(const PrintSetup &setup, const std::vector<PrintLine> &list, int perPage,
                                         int page);

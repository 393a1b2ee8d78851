#pragma once
// The decisions of the study window that do not need a window: where Enter leads after a
// verdict, what the gauges and their labels show, the verdict lines of the status line,
// the unit name over the card and which fonts the card takes. The window (frmstudymain.h)
// carries them out.

#include "base/records.h"
#include "study/studyrun.h"

#include <QString>
#include <array>

// Where a test goes when Enter is pressed after a verdict.
enum class StudyNext {
    NextVoc, // the next entry of the run
    Repeat, // the next entry of the repeat phase (which starts if it has not yet)
    Review, // the review of the unit
};
StudyNext Study_AfterVerdict(const StudyRunRecord &run, int lastIndex, bool repeatUnknown);

// The time gauge after a tick: the share of the time limit used, in per cent, rounded
// (ties to even).
int Study_TimeGaugeValue(int timeLimit, int secondsLeft);

// The progress and success gauges with their labels.
struct StudyStats {
    QString progressCaption; // "Fortschritt (n von m)"
    int progress = 0;
    QString successCaption; // "Erfolg (n Richtige)"
    int success = 0;
};
StudyStats Study_Stats(const StudyRunRecord &run);

// The verdict line of the status line (first line; "Weiter mit <Enter>" follows).
enum class StudyVerdict { Right, RightWithHelp, Missing, Wrong };
QString Study_VerdictLine(StudyVerdict verdict, bool timeIsUp);
QString Study_ContinueLine();

// The unit's name over the card: the path relative to the users folder without its
// extension, with " [ungekonnte]" for a file of unknown entries.
QString Study_WindowUnitName(const QString &relativePath);

// Whether any of the user's four fonts differs from the standard font.
bool Settings_Font_UserHasChanged(const std::array<FontSetting, 4> &fonts, const FontSetting &standard);

// The pronunciation as the card shows it: in brackets while the pronunciation font is
// the standard one (a phonetic font needs none).
QString Study_PronunText(const QString &pronun, const QString &pronunFontName, const QString &standardName);

// The hint line of the status line and the font it is shown in (0 standard, 1 foreign,
// 2 mother tongue): in the answer's own font when the user chose one, else quoted.
struct StudyHint {
    QString text;
    int fontType = 0;
};
StudyHint Study_HintLine(const QString &hint, int direction, const std::array<FontSetting, 4> &fonts,
                         const FontSetting &standard);

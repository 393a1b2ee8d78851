/*
 * Turns the state of a test run and the user's font settings into the study window's choices.
 * These are where Enter leads after a verdict, the gauge values and captions, the status-line
 * texts, the unit name over the card, and whether hints and pronunciation appear bracketed, quoted
 * or in the user's own font. Every function here takes its inputs as parameters and keeps no state
 * of its own.
 */
#include "study/studyflow.h"

#include "study/studymath.h"
#include "study/studyprep.h"

// The repeat phase is checked first, so once it has begun CurrentIndex no longer decides anything.
// Only after the last entry of the main pass can a repeat phase begin, and only with repeatUnknown
// set and a non-empty RepeatList.
StudyNext Study_AfterVerdict(const StudyRunRecord &run, int lastIndex, bool repeatUnknown)
{
    if (run.IsRepeating)
        return Study_RepeatHasMore(run) ? StudyNext::Repeat : StudyNext::Review;
    if (run.CurrentIndex < lastIndex)
        return StudyNext::NextVoc;
    return repeatUnknown && !run.RepeatList.empty() ? StudyNext::Repeat : StudyNext::Review;
}

int Study_TimeGaugeValue(int timeLimit, int secondsLeft)
{
    // A limit of zero or below leaves the gauge empty and keeps the division below from dividing
    // by zero.
    if (timeLimit <= 0)
        return 0;
    // 100 - 100 / limit * left, computed exactly so that ties are seen as ties.
    return 100 - Round_HalfEven(qint64(100) * secondsLeft, timeLimit);
}

StudyStats Study_Stats(const StudyRunRecord &run)
{
    StudyStats s;
    // CurrentIndex is zero-based: at index 0 of 10 entries the caption reads "Fortschritt (1 von
    // 10)".
    const int shown = run.CurrentIndex + 1;
    s.progressCaption = QStringLiteral("Fortschritt (%1 von %2)").arg(shown).arg(run.VocCount);
    s.progress = Study_Percentage(shown, run.VocCount);
    s.successCaption = QStringLiteral("Erfolg (%1 Richtige)").arg(run.RightCount);
    s.success = Study_Percentage(run.RightCount, run.VocCount);
    return s;
}

QString Study_VerdictLine(StudyVerdict verdict, bool timeIsUp)
{
    switch (verdict) {
    case StudyVerdict::Right:
        return QStringLiteral("Absolut Richtig!");
    case StudyVerdict::RightWithHelp:
        return QStringLiteral("Zwar richtig, aber mit Hilfestellung. Vokabel wird wiederholt!");
    case StudyVerdict::Missing:
        return timeIsUp ? QStringLiteral("Die Zeit ist abgelaufen!") : QStringLiteral("Da fehlt noch etwas!");
    case StudyVerdict::Wrong:
        break;
    }
    return QStringLiteral("Die Antwort ist falsch!");
}

QString Study_ContinueLine()
{
    return QStringLiteral("Weiter mit <Enter>");
}

QString Study_WindowUnitName(const QString &relativePath)
{
    // Drops the last four characters, the dot and its three-letter extension: "franz/l1.wd1"
    // becomes "franz/l1 [ungekonnte]".
    QString name = relativePath.left(relativePath.size() - 4);
    if (relativePath.endsWith(QLatin1String(".wd1")))
        name += QStringLiteral(" [ungekonnte]");
    return name;
}

bool Settings_Font_UserHasChanged(const std::array<FontSetting, 4> &fonts, const FontSetting &standard)
{
    for (const FontSetting &f : fonts) {
        if (f != standard)
            return true;
    }
    return false;
}

QString Study_PronunText(const QString &pronun, const QString &pronunFontName, const QString &standardName)
{
    return pronunFontName == standardName ? QLatin1Char('[') + pronun + QLatin1Char(']') : pronun;
}

StudyHint Study_HintLine(const QString &hint, int direction, const std::array<FontSetting, 4> &fonts,
                         const FontSetting &standard)
{
    // The answer is typed in the foreign language (direction 0) or the mother tongue.
    const int kind = direction == 0 ? Foreign : Native;
    // The answer's font is indexed by kind; a user font returns the bare hint with fontType kind +
    // 1, so this path never yields the standard font 0.
    if (fonts[size_t(kind)].name != standard.name)
        return StudyHint { hint, kind + 1 };
    return StudyHint { QStringLiteral("Hinweis: \"") + hint + QLatin1Char('"'), 0 };
}

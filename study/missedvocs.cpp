/*
 * Keeps the entries missed in a test and turns them into a practice round. The helpers that take
 * the list and the run as arguments do the work. The two wrappers at the end apply them to the
 * current run's global MissedList, StudyRun, ArrayVocsFinal and UnknownList.
 */
#include "study/missedvocs.h"

#include "study/studyforms.h"

#include <algorithm>

void Study_NoteMissed(std::vector<MissedVoc> &missed, const StudyVoc &voc, const QString &expected,
                      const QString &typed, bool withHint)
{
    // Entries are matched by whole StudyVoc equality, so a later miss of the same entry keeps the
    // typed text of its first miss.
    const bool known = std::any_of(missed.begin(), missed.end(), [&voc](const MissedVoc &m) { return m.voc == voc; });
    if (!known)
        missed.push_back(MissedVoc { voc, expected, Study_MissedTypedText(typed, withHint) });
}

QString Study_MissedTypedText(const QString &typed, bool withHint)
{
    QString text = typed.isEmpty() ? QStringLiteral("(keine Eingabe)") : typed;
    if (withHint)
        text += QStringLiteral(" (mit Hinweis)");
    return text;
}

QString Study_MissedQuestion(const MissedVoc &missed, int direction)
{
    return Study_QuestionField(missed.voc, direction);
}

int Study_CountedEntries(const StudyRunRecord &run)
{
    return run.EndedEarly ? run.AnsweredCount : run.VocCount;
}

QString Study_EndTestQuestion()
{
    return QStringLiteral("Abfrage beenden?");
}

void Study_PracticeReset(const std::vector<MissedVoc> &missed, StudyRunRecord &run, std::vector<StudyVoc> &vocs)
{
    const bool stop = run.StopAfterUnit;
    vocs.clear();
    vocs.reserve(missed.size());
    for (const MissedVoc &m : missed)
        vocs.push_back(m.voc);
    // The record is replaced by a default one, which also clears EndedEarly and every counter;
    // only StopAfterUnit is read first and put back.
    run = StudyRunRecord();
    run.VocCount = int(vocs.size());
    run.Practising = true;
    run.StopAfterUnit = stop;
}

void Study_NoteMissed(const QString &typed, bool withHint)
{
    // In the repeat phase nothing is noted, not even a first miss of an entry.
    if (StudyRun.IsRepeating)
        return;
    Study_NoteMissed(MissedList, Study_CurrentVoc(), Study_TranslationText(), typed, withHint);
}

void Study_PracticeReset()
{
    const std::vector<MissedVoc> missed = MissedList;
    Study_PracticeReset(missed, StudyRun, ArrayVocsFinal);
    // Both lists are emptied after the entries were taken, so the round's own misses and unknown
    // entries start from nothing.
    MissedList.clear();
    UnknownList.clear();
}

/*
 * Reads the current entry aloud. Both calls first check that StudyRun.CurrentIndex points into
 * ArrayVocsFinal, then hand that entry's text and the unit's language to the speech layer.
 */
#include "study/studyspeech.h"

#include "base/records.h"
#include "lessonfiles/unitlanguages.h"
#include "study/studyrun.h"

namespace {

bool hasCurrent()
{
    return StudyRun.CurrentIndex >= 0 && size_t(StudyRun.CurrentIndex) < ArrayVocsFinal.size();
}

} // namespace

SpeechOutcome Study_SpeakCurrent(bool native)
{
    if (!hasCurrent())
        return SpeechOutcome::Nothing;
    const StudyVoc &voc = ArrayVocsFinal[size_t(StudyRun.CurrentIndex)];
    const UnitLanguages languages = UnitLanguages_OfUnit(AppState.study.UnitPath);
    return native ? Speech_SayAsked(voc.Native, languages.native, true)
                  : Speech_SayAsked(voc.Foreign, languages.foreign, false);
}

SpeechOutcome Study_SpeakAfterAnswer()
{
    // Speaking after an answer needs a logged-in user whose speakAfterAnswer is not 0, and it
    // always speaks the foreign text.
    if (!hasCurrent() || !User_IsLoggedIn() || CurrentUser().speakAfterAnswer == 0)
        return SpeechOutcome::Nothing;
    const StudyVoc &voc = ArrayVocsFinal[size_t(StudyRun.CurrentIndex)];
    return Speech_Say(voc.Foreign, UnitLanguages_OfUnit(AppState.study.UnitPath).foreign);
}

#pragma once
// Reading the entry of a run aloud, in the languages chosen for its unit.

#include "base/speech.h"

// The current entry's foreign text (its native text with `native`), as the user asked by
// the "Vorlesen" button or its key.
SpeechOutcome Study_SpeakCurrent(bool native);
// After an answer was checked: the entry's correct foreign text, when the user's setting
// "Nach jeder Antwort vorlesen" is on (and a foreign language is chosen for the unit).
SpeechOutcome Study_SpeakAfterAnswer();

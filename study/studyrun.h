#pragma once
// The records of a learning or test run: the run's working lists and counters, and the
// answer forms of the entry being asked. They belong to the study subsystem; the units
// chosen for a test and for learning are shared with the lesson manager and live below
// both (studysettings/studysettings.h). Study_ResetRecords() puts both back to their
// start values.

#include "base/records.h"
#include "studysettings/studysettings.h"

#include <QString>
#include <QStringList>
#include <vector>

// ---- Study run -----------------------------------------------------------------------
// The working lists and counters of one learning or test run; rebuilt for every unit that
// is studied.

// One entry as a run asks it: the four texts of a main or secondary entry.
struct StudyVoc {
    QString Foreign;
    QString Native;
    QString Pronun;
    QString Remark;
    bool operator==(const StudyVoc &o) const
    {
        return Foreign == o.Foreign && Native == o.Native && Pronun == o.Pronun && Remark == o.Remark;
    }
    bool operator!=(const StudyVoc &o) const { return !(*this == o); }
};

// An entry while the run's order is being prepared; IsMainVoc tells main from secondary.
struct PreFinalVoc {
    QString Foreign;
    QString Native;
    QString Pronun;
    QString Remark;
    bool IsMainVoc = false;
};

struct StudyRunRecord {
    int RightCount = 0; // answered right without a hint, outside the repeat phase
    int CurrentIndex = -1; // entry of ArrayVocsFinal on the screen; -1 before the first
    int VocCount = 0; // size of ArrayVocsFinal
    std::vector<int> RepeatList; // indices into ArrayVocsFinal, may repeat
    bool IsRepeating = false;
    int RepeatPos = -1; // position in RepeatList; -1 before the repeat phase
    bool TimeIsUp = false;
    int SecondsLeft = 0;
    int AnsweredCount = 0; // entries judged outside the repeat phase
    bool EndedEarly = false; // the test was ended with Escape before its last entry
    bool StopAfterUnit = false; // Escape ended the test: no further unit follows
    bool Practising = false; // a practice round over the entries missed in the review
};

// An entry missed in a test (wrong, incomplete or right only with a hint) as the review
// lists it: the correct answer and what was typed the first time.
struct MissedVoc {
    StudyVoc voc;
    QString expected;
    QString typed;
    bool operator==(const MissedVoc &o) const { return voc == o.voc && expected == o.expected && typed == o.typed; }
};

// One accepted form of the answer field with its tolerated spellings; an empty
// alternative stands for none.
struct AnswerForm {
    QString Text;
    QString WithoutTo;
    QStringList WithoutBrackets { QString() }; // one or two texts
};

// One comma-separated piece of a typed answer and the answer form it matched (-1: none).
struct InputForm {
    QString Text;
    int MatchIndex = -1;
};

// The forms of the entry being asked.
struct CurrentFormsRecord {
    std::vector<AnswerForm> AnswerForms;
    QStringList QuestionForms;
};

// The current run.
extern std::vector<PreFinalVoc> ArrayVocsPreFinal; // only while the order is prepared
extern std::vector<StudyVoc> ArrayVocsFinal; // the run's entries in asking order
extern std::vector<StudyVoc> UnknownList; // entries not known, each once
extern std::vector<MissedVoc> MissedList; // entries missed in this run, each once, in asking order
extern StudyRunRecord StudyRun;
extern CurrentFormsRecord CurrentForms;

// Puts the chosen units and the run's records back to their start values.
void Study_ResetRecords();

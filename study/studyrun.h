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
extern StudyRunRecord StudyRun;
extern CurrentFormsRecord CurrentForms;

// Puts the chosen units and the run's records back to their start values.
void Study_ResetRecords();

/*
 * Holds the current run's records and puts them, with the chosen test and learning units, back to
 * their start values.
 */
#include "study/studyrun.h"

std::vector<PreFinalVoc> ArrayVocsPreFinal;
std::vector<StudyVoc> ArrayVocsFinal;
std::vector<StudyVoc> UnknownList;
std::vector<MissedVoc> MissedList;
StudyRunRecord StudyRun;
CurrentFormsRecord CurrentForms;

void Study_ResetRecords()
{
    // One slot with an empty Path, not an empty vector, is the state "none chosen".
    TestUnits.assign(1, TestUnit());
    LearnUnit = TestUnit();
    ArrayVocsPreFinal.clear();
    ArrayVocsFinal.clear();
    UnknownList.clear();
    MissedList.clear();
    StudyRun = StudyRunRecord();
    CurrentForms = CurrentFormsRecord();
}

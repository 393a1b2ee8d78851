#pragma once
// Preparing a run: the loaded unit becomes the flat list of entries to ask,
// ArrayVocsFinal, in the unit's order or at random (optionally keeping each main entry's
// secondary entries right behind it). During a test the entries not known go to the
// repeat list (asked again at the end) and, once each, to the unknown list (saved beside
// the unit by the review).
//
// The rules take plain values; the procedures named after the program's steps work on the run's records.

#include "study/studyrun.h"

#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <vector>

// Receives the status texts of the preparation ("" clears the line).
using StudyStatusSink = std::function<void(const QString &)>;

// The non-empty entries of a unit in unit order, main entries flagged; one blank record
// when there is none. An entry is empty when Foreign and Native are both empty.
std::vector<PreFinalVoc> Study_CollectVocs(const std::vector<MainVoc> &unit);
// The same for a run in `direction` (see Study_QuestionField): an entry is left out as
// well when its asked or its answered field yields no form, as it could be neither
// asked nor judged. The blank record stands for "nothing left to ask".
std::vector<PreFinalVoc> Study_CollectVocs(const std::vector<MainVoc> &unit, int direction);

// The asking order: orderMode 1 keeps the collected order; 0 draws at random, one entry
// at a time or, with subItemsFollowMain, one main entry with its secondary entries at a
// time (a group is drawn with a chance in proportion to its size).
std::vector<StudyVoc> Study_OrderVocs(const std::vector<PreFinalVoc> &collected, int orderMode, bool subItemsFollowMain,
                                      QRandomGenerator &rng);

// Removing a record from a preparation list: by moving the last record into its place,
// or by moving every later record one place down (order kept).
void ArrayVocsPreFinal_TransferAndDeleteItem(std::vector<PreFinalVoc> &list, int DestItemIndex);
void ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(std::vector<PreFinalVoc> &list, int index);

// Records that entry VocIndex of `run` was not known: its index goes to the repeat list
// every time, its texts to the unknown list once, and only when a ".wdu" unit is studied.
void Study_VocAddToRepeat(StudyRunRecord &state, std::vector<StudyVoc> &unknown, const std::vector<StudyVoc> &run,
                          int VocIndex, const QString &unitPath);
bool Check_VocIsInUnknownList(const std::vector<StudyVoc> &unknown, const StudyVoc &voc);

// One step of the repeat phase: IsRepeating set, RepeatPos advanced; returns the index
// of the entry to ask, or -1 when the repeat list has no entry at that position.
int Study_RepeatNext(StudyRunRecord &state);
// Whether the repeat phase has an entry after the current one.
bool Study_RepeatHasMore(const StudyRunRecord &state);

// ---- The study window's calls on the current run -------------------------------------

// Builds ArrayVocsFinal from UnitVocs and AppState.study (OrderMode, SubItemsFollowMain).
void Study_ConvertVocs(const StudyStatusSink &status = StudyStatusSink());
// Resets StudyRun and UnknownList for a unit and prepares its entries.
void Study_RunReset(const StudyStatusSink &status = StudyStatusSink());
void ArrayVocsPreFinal_TransferAndDeleteItem(int DestItemIndex);
void ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(int index);
void Study_VocAddToRepeat(int VocIndex);
bool Check_VocIsInUnknownList(int VocIndex);
int Study_RepeatNext();

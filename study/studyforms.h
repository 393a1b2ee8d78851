#pragma once
// Answer forms and checking. A field of an entry names its meanings ("forms") separated
// by commas ("tapfer, mutig"); a comma inside brackets does not separate. For the entry
// being asked, CurrentForms holds the forms of the question field and of the answer field,
// the latter with the spellings that the run's tolerances accept ("to " left out, the
// bracket part left out). A typed answer is split the same way and judged as right,
// something missing or wrong. The texts shown around a card (question, instruction,
// remark, note, translation, hint) are derived here too; the study window only shows them.
//
// Each rule is a function of plain values; the functions without those parameters are
// the study window's calls and work on CurrentForms, AppState.study and the current entry.

#include "study/studyrun.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Shown (information box) when the answer field of an entry has no form; the run ends.
QString Study_NoVocsMessage();

// Leading and trailing space characters removed (only blanks, not other white space).
QString Text_TrimBlanks(QStringView text);

// Whether the character at 1-based position FoundPos lies inside a bracket pair: the
// last "(" at or before it opens before it and the first ")" after that "(" closes after
// it. Nesting is not tracked.
bool Study_FormsGetAll_FoundPosInBrackets(QStringView FormContent, int FoundPos);

// The forms of a field: split at every comma outside brackets, pieces trimmed, blank
// pieces dropped, field order kept.
QStringList Study_SplitForms(QStringView text);

// The text without its first bracket part: what stands before the first "(" and after
// the first ")" that follows it (or only what stands before "(" when none follows),
// trimmed; inner blanks stay ("go (home) now" -> "go  now").
QString Text_RemoveBrackets(const QString &text);

// The answer forms of a field with their accepted spellings.
std::vector<AnswerForm> Study_BuildAnswerForms(QStringView answerField, bool toIsOptional, bool bracketsAreOptional);

enum class CheckVerdict { AllRight, Missing, Wrong };

struct CheckResult {
    CheckVerdict verdict = CheckVerdict::Wrong;
    // Missing: the forms not given, ", "-joined; Wrong: the pieces that matched no form.
    QString text;
    std::vector<InputForm> inputs; // the pieces of the answer with what they matched
};

// How many meanings a percentage requires: n * percent / 100, rounded (ties to even).
int Study_NeededForms(int formCount, int percent);

// Judges a typed answer. requiredMode: 0 all forms, 1 one form, 10..100 that percentage
// (at least one form). A piece that matches no form makes the answer wrong.
CheckResult Study_CheckAnswer(const std::vector<AnswerForm> &forms, QStringView typed, int requiredMode);

// Question line: 0 all forms, 1 the first, 2 one drawn at random.
QString Study_QuestionText(const QStringList &questionForms, int displayMode, QRandomGenerator &rng);
// Instruction of a test for an entry with formCount answer forms; empty = none.
QString Study_InstructionText(int formCount, int requiredMode);
// The part of a remark field after its first "#", shown when the entry is asked
// (leading blanks removed). Fields without "#" have none: check Study_HasQuestionRemark.
bool Study_HasQuestionRemark(const QString &remarkField);
QString Study_QuestionRemark(const QString &remarkField);
// Note shown after a verdict: the part before "#" (trailing blanks removed), or the whole field.
QString Study_NoteText(const QString &remarkField);
// Comment of a learning run: remark, a blank line, note; or the whole field.
QString Study_LearnCommentText(const QString &remarkField);
// The correct answer: every form, ", "-joined.
QString Study_TranslationText(const std::vector<AnswerForm> &forms);
// Hint: the first three characters of each word of the first meaning stay readable,
// the rest of it and every further meaning are masked ("tapfer, mutig" -> "tap***, *****").
QString Study_HintText(const QString &answerField);
// Every character from 1-based position start on that is not "(", ")", blank or ","
// becomes "*"; the number of characters never changes (positions and lengths count
// characters, so an emoji is one position and one "*").
QString Text_MaskFrom(const QString &text, int start);

// The asked and the answered field of an entry for a direction (0: Native is asked and
// Foreign answered; 1: the reverse).
const QString &Study_QuestionField(const StudyVoc &voc, int direction);
const QString &Study_AnswerField(const StudyVoc &voc, int direction);
// Whether a field yields at least one form: it holds a character other than blank and
// comma (the splitting keeps every such character in some form).
bool Study_FieldHasForm(QStringView field);

// ---- The study window's calls on the current run -------------------------------------

// Fills CurrentForms.QuestionForms.
void Study_QuestionFormsGetAll(const QString &QuestionContent);
// Fills CurrentForms.AnswerForms with the run's tolerances. False when the field has no
// form: the caller shows Study_NoVocsMessage() and ends the run.
bool Study_AnwserFormsGetAll(const QString &AnswerContent);
// Judges the typed answer against CurrentForms with the run's RequiredMode.
CheckResult Study_CheckInput(const QString &typed);

// The entry on the screen (ArrayVocsFinal[StudyRun.CurrentIndex]); a blank entry when
// the index is outside the list.
const StudyVoc &Study_CurrentVoc();
QString Study_QuestionText();
QString Study_InstructionText();
QString Study_TranslationText();
QString Study_HintText();

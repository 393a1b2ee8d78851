#pragma once
// A wrong answer compared letter by letter with the closest form the checking rules
// accept. The comparison is a shortest edit script over characters (code points, after
// composing accents): runs of letters kept, inserted (in the accepted form but not typed:
// missing) and deleted (typed but not in the accepted form: wrong). Among the spellings
// that would have been accepted (each meaning, without its "to ", without its bracket
// part) the one with the fewest edits is the closest. One line names the kind of slip
// when a single kind explains every difference.
//
// The comparison only explains a verdict; it never changes one.

#include "study/studyforms.h"

#include <QString>
#include <QStringList>
#include <vector>

struct DiffRun {
    enum Kind { Kept, Inserted, Deleted };
    Kind kind = Kept;
    QString text;
    bool operator==(const DiffRun &o) const { return kind == o.kind && text == o.text; }
};

// The runs that turn `typed` into `expected` with the fewest inserted and deleted
// characters; neighbouring runs of one kind are joined, and within a changed stretch the
// deleted letters come before the inserted ones. Texts of more than kDiffMaxChars
// characters are not compared letter by letter: the whole typed text is deleted and the
// whole expected text inserted.
constexpr int kDiffMaxChars = 400;
std::vector<DiffRun> AnswerDiff_Runs(const QString &typed, const QString &expected);
// Characters inserted plus characters deleted.
int AnswerDiff_Edits(const std::vector<DiffRun> &runs);
// The two lines of a comparison: the typed text (kept and deleted runs) and the accepted
// form (kept and inserted runs).
QString AnswerDiff_TypedLine(const std::vector<DiffRun> &runs);
QString AnswerDiff_ExpectedLine(const std::vector<DiffRun> &runs);

enum class SlipKind { None, Case, Accent, Punctuation, Swap, OneLetter };
// The one kind of slip that explains every difference between two different texts:
// only upper and lower case, only accents and umlauts ("a" for "ä"), only punctuation
// (a character left out, added or replaced), two neighbouring letters swapped, or one
// letter wrong, missing or too many. None when the texts are equal or need more.
SlipKind AnswerDiff_Slip(const QString &typed, const QString &expected);
// "Groß-/Kleinschreibung", "Akzent", "Satzzeichen", "Buchstabendreher",
// "ein Buchstabe falsch"; empty for None.
QString AnswerDiff_SlipText(SlipKind kind);

// The spellings of a form that the checking accepts, the form's own text first.
QStringList AnswerDiff_AcceptedSpellings(const AnswerForm &form);

struct AnswerComparison {
    std::vector<DiffRun> runs;
    QString typed; // the wrong pieces, ", "-joined
    QString closest; // the closest accepted spelling of each, ", "-joined
    SlipKind slip = SlipKind::None;
    QString slipText;
    bool isEmpty() const { return runs.empty(); }
};

// Compares every wrong piece of a checked answer (those that matched no form) with the
// closest accepted spelling of the forms that no other piece matched (of all forms when
// every form was matched). Pieces are joined with ", " on both lines. Empty when the
// answer has no wrong piece with text (nothing typed).
AnswerComparison AnswerDiff_Compare(const CheckResult &checked, const std::vector<AnswerForm> &forms);

// The comparison as one text for screen readers: the typed answer, the closest accepted
// form and the slip, if any.
QString AnswerDiff_AccessibleText(const AnswerComparison &comparison);

/*
 * Splits entry fields into comma-separated forms, builds each answer form's accepted spellings and
 * judges typed answers against them. It also derives the texts shown around a card: question,
 * instruction, remark, note, translation and masked hint. The plain-value functions carry the
 * rules. The parameterless calls at the end read CurrentForms, AppState.study and the current
 * entry. Study_AnwserFormsGetAll must fill CurrentForms.AnswerForms for an entry before the check,
 * instruction and translation calls can reflect it.
 */
#include "study/studyforms.h"

#include "base/textlength.h"
#include "study/studymath.h"
#include "study/studyrandom.h"

namespace {

// The one separator used when joining wrong pieces, missing forms, all question forms and the
// translation.
const QLatin1String kJoin(", ");

// Only U+0020 counts; tabs and other white space stay part of a form.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

QStringView trimmedView(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

QString trimLeadingBlanks(QStringView text)
{
    qsizetype b = 0;
    while (b < text.size() && isBlank(text[b]))
        ++b;
    return text.mid(b).toString();
}

QString trimTrailingBlanks(QStringView text)
{
    qsizetype e = text.size();
    while (e > 0 && isBlank(text[e - 1]))
        --e;
    return text.left(e).toString();
}

// Characters Text_MaskFrom leaves visible, so a masked hint keeps the shape of brackets, word gaps
// and form separators.
bool isNeutralForMask(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(' ') || c == QLatin1Char(',');
}

// Empty alternatives are skipped: otherwise the blank input that Study_CheckAnswer makes for an
// empty answer would match an unused empty WithoutBrackets slot.
bool matchesAny(QStringView piece, const QStringList &alternatives)
{
    for (const QString &alt : alternatives) {
        if (!alt.isEmpty() && piece == alt)
            return true;
    }
    return false;
}

} // namespace

QString Study_NoVocsMessage()
{
    return QStringLiteral("Es sind keine Vokabeln in der Lektion vorhanden");
}

QString Text_TrimBlanks(QStringView text)
{
    return trimmedView(text).toString();
}

bool Study_FormsGetAll_FoundPosInBrackets(QStringView FormContent, int FoundPos)
{
    // FoundPos is 1-based; a position outside the text is treated as not bracketed.
    const qsizetype pos = qsizetype(FoundPos) - 1;
    if (pos < 0 || pos >= FormContent.size())
        return false;
    // lastIndexOf searches backwards from pos itself, so a "(" standing at pos gives open == pos
    // and counts as outside. In "a (b, c)" the comma at index 4 has open 2 and close 7, so it is
    // inside.
    const qsizetype open = FormContent.lastIndexOf(QLatin1Char('('), pos);
    if (open < 0 || open >= pos)
        return false;
    const qsizetype close = FormContent.indexOf(QLatin1Char(')'), open + 1);
    return close > pos;
}

QStringList Study_SplitForms(QStringView text)
{
    QStringList forms;
    QStringView rest = text;
    // from lets the search step over a bracketed comma without cutting there. After a real cut,
    // rest starts after that comma and from returns to 0. "a (b, c), d" yields "a (b, c)" and "d".
    qsizetype from = 0;
    for (;;) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            break;
        if (Study_FormsGetAll_FoundPosInBrackets(rest, int(comma + 1))) {
            from = comma + 1; // the comma belongs to the bracketed part
            continue;
        }
        const QStringView piece = trimmedView(rest.left(comma));
        if (!piece.isEmpty())
            forms.append(piece.toString());
        rest = rest.mid(comma + 1);
        from = 0;
    }
    // What follows the last separating comma is the final form. Blank pieces are dropped, so
    // "a,,b" gives two forms and ", " gives none.
    const QStringView last = trimmedView(rest);
    if (!last.isEmpty())
        forms.append(last.toString());
    return forms;
}

QString Text_RemoveBrackets(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return Text_TrimBlanks(text);
    // The closing bracket is looked for after the opening one: a ")" standing before the
    // "(" would otherwise splice a copy of the text in between into the result.
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    const QStringView view(text);
    if (close < 0)
        return Text_TrimBlanks(view.left(open));
    // "go (home) now" joins "go " and " now" into "go  now"; only the outer blanks are trimmed.
    QString joined = view.left(open).toString();
    joined.append(view.mid(close + 1));
    return Text_TrimBlanks(joined);
}

std::vector<AnswerForm> Study_BuildAnswerForms(QStringView answerField, bool toIsOptional, bool bracketsAreOptional)
{
    const QStringList texts = Study_SplitForms(answerField);
    std::vector<AnswerForm> forms;
    forms.reserve(size_t(texts.size()));
    for (const QString &text : texts) {
        AnswerForm f;
        f.Text = text;
        // Only a lowercase "to " followed by a blank qualifies: "to go" accepts "go", while "To
        // go" and "togo" do not.
        if (toIsOptional && text.startsWith(QLatin1String("to ")))
            f.WithoutTo = text.mid(3);
        // The first WithoutBrackets slot holds Text without brackets. With a WithoutTo spelling, a
        // second slot is appended only when the first is already used; otherwise last() reuses the
        // first slot. "to go (home)" gives WithoutTo "go (home)" and WithoutBrackets "to go" and
        // "go".
        if (bracketsAreOptional) {
            if (text.contains(QLatin1Char('(')))
                f.WithoutBrackets[0] = Text_RemoveBrackets(text);
            if (!f.WithoutTo.isEmpty()) {
                if (!f.WithoutBrackets[0].isEmpty())
                    f.WithoutBrackets.append(QString());
                if (f.WithoutTo.contains(QLatin1Char('(')))
                    f.WithoutBrackets.last() = Text_RemoveBrackets(f.WithoutTo);
            }
        }
        forms.push_back(std::move(f));
    }
    return forms;
}

int Study_NeededForms(int formCount, int percent)
{
    // For example, 3 forms at 50 % gives 1.5, rounded to 2, while 5 forms at 50 % gives 2.5,
    // rounded to 2.
    return Round_HalfEven(qint64(formCount) * percent, 100);
}

CheckResult Study_CheckAnswer(const std::vector<AnswerForm> &forms, QStringView typed, int requiredMode)
{
    CheckResult result;
    const QStringList pieces = Study_SplitForms(typed);
    // An empty answer still gets one blank input. No form text is blank and empty spellings are
    // skipped, so it matches nothing and the answer is judged wrong with an empty text.
    if (pieces.isEmpty())
        result.inputs.push_back(InputForm());
    for (const QString &piece : pieces)
        result.inputs.push_back(InputForm { piece, -1 });

    std::vector<bool> marked(forms.size(), false);
    QStringList wrong;
    // Each piece takes the first form it matches, even one already marked. Typing the same meaning
    // twice is not wrong, but it counts only once toward given.
    for (InputForm &input : result.inputs) {
        for (size_t i = 0; i < forms.size(); ++i) {
            const AnswerForm &f = forms[i];
            if (input.Text == f.Text || matchesAny(input.Text, f.WithoutBrackets)
                || (!f.WithoutTo.isEmpty() && input.Text == f.WithoutTo)) {
                input.MatchIndex = int(i);
                marked[i] = true;
                break;
            }
        }
        if (input.MatchIndex < 0)
            wrong.append(input.Text);
    }
    // A single unmatched piece makes the whole answer wrong before the matched forms are counted.
    if (!wrong.isEmpty()) {
        result.verdict = CheckVerdict::Wrong;
        result.text = wrong.join(kJoin);
        return result;
    }

    int given = 0;
    QStringList missing;
    for (size_t i = 0; i < forms.size(); ++i) {
        if (marked[i])
            ++given;
        else
            missing.append(forms[i].Text);
    }
    const int n = int(forms.size());
    bool right;
    // qMax keeps a percentage that rounds to zero from accepting no form: 1 form at 10 % gives
    // 0.1, rounded to 0, yet still needs one.
    if (requiredMode == 0)
        right = given == n;
    else if (requiredMode == 1)
        right = given >= 1;
    else
        right = given >= qMax(1, Study_NeededForms(n, requiredMode));
    result.verdict = right ? CheckVerdict::AllRight : CheckVerdict::Missing;
    if (!right)
        result.text = missing.join(kJoin);
    return result;
}

QString Study_QuestionText(const QStringList &questionForms, int displayMode, QRandomGenerator &rng)
{
    if (questionForms.isEmpty())
        return QString();
    switch (displayMode) {
    case 1:
        return questionForms.first();
    case 2:
        return questionForms.at(Study_RandomIndex(rng, int(questionForms.size())));
    default:
        return questionForms.join(kJoin);
    }
}

QString Study_InstructionText(int formCount, int requiredMode)
{
    if (requiredMode == 0) {
        if (formCount == 1)
            return QStringLiteral("Bitte geben Sie die Bedeutung ein!");
        return QStringLiteral("Bitte geben Sie alle %1 Bedeutungen ein!").arg(formCount);
    }
    if (requiredMode == 1)
        return QStringLiteral("Bitte geben Sie mind. eine Bedeutung ein!");
    // A percentage needing only 0 or 1 forms shows no instruction: 3 forms at 30 % gives 0.9,
    // rounded to 1, so the text is empty.
    const int needed = Study_NeededForms(formCount, requiredMode);
    if (needed >= 2)
        return QStringLiteral("Bitte geben Sie mind. %1 Bedeutungen ein!").arg(needed);
    return QString();
}

bool Study_HasQuestionRemark(const QString &remarkField)
{
    return remarkField.contains(QLatin1Char('#'));
}

QString Study_QuestionRemark(const QString &remarkField)
{
    const qsizetype hash = remarkField.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return QString();
    // hash + 1 skips the "#" itself.
    return trimLeadingBlanks(QStringView(remarkField).mid(hash + 1));
}

QString Study_NoteText(const QString &remarkField)
{
    const qsizetype hash = remarkField.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return remarkField;
    return trimTrailingBlanks(QStringView(remarkField).left(hash));
}

QString Study_LearnCommentText(const QString &remarkField)
{
    if (!Study_HasQuestionRemark(remarkField))
        return remarkField;
    // "\r\n\r\n" leaves an empty line between the remark and the note.
    return Study_QuestionRemark(remarkField) + QLatin1String("\r\n\r\n") + Study_NoteText(remarkField);
}

QString Study_TranslationText(const std::vector<AnswerForm> &forms)
{
    QString text;
    for (size_t i = 0; i < forms.size(); ++i) {
        if (i > 0)
            text += kJoin;
        text += forms[i].Text;
    }
    return text;
}

QString Text_MaskFrom(const QString &text, int start)
{
    // Walks the text character by character: a surrogate pair is one character and
    // becomes one "*".
    QString masked;
    // The result has exactly as many code units as the text, since each character becomes either
    // one "*" or its own units.
    masked.reserve(text.size());
    int position = 1;
    for (qsizetype i = 0; i < text.size(); ++position) {
        const qsizetype units = Text_CharUnits(text, i);
        // position counts characters, not code units; only a one-unit character can be a neutral
        // one.
        if (position >= start && !(units == 1 && isNeutralForMask(text[i])))
            masked += QLatin1Char('*');
        else
            masked += QStringView(text).mid(i, units);
        i += units;
    }
    return masked;
}

QString Study_HintText(const QString &answerField)
{
    QString head = answerField;
    QString tail;
    // Only the first comma splits: the head keeps its comma and the tail is masked entirely.
    // "tapfer, mutig" has head "tapfer," and tail " mutig", which becomes " *****".
    const qsizetype comma = answerField.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        head = answerField.left(comma + 1);
        tail = Text_MaskFrom(answerField.mid(comma + 1), 1);
    }
    // The head is cut at every blank; each word keeps its trailing blank, and one more
    // blank goes before each word, so the words of the hint stand two blanks apart. A
    // head that ends in a blank has an empty last word, which still gets its blank.
    QString hint;
    const QStringList words = head.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString word = words[i];
        if (i + 1 < words.size())
            word += QLatin1Char(' ');
        // The count includes the trailing blank. "tapfer," (7 characters) becomes "tap***,", while
        // "la " (3 characters) stays fully readable.
        if (Text_CharCount(word) > 3)
            word = Text_MaskFrom(word, 4);
        hint += QLatin1Char(' ');
        hint += word;
    }
    // Removes the blank added before the first word, so "tapfer, mutig" gives "tap***, *****".
    return trimLeadingBlanks(hint) + tail;
}

const QString &Study_QuestionField(const StudyVoc &voc, int direction)
{
    return direction == 0 ? voc.Native : voc.Foreign;
}

const QString &Study_AnswerField(const StudyVoc &voc, int direction)
{
    return direction == 0 ? voc.Foreign : voc.Native;
}

bool Study_FieldHasForm(QStringView field)
{
    for (QChar c : field) {
        if (c != QLatin1Char(' ') && c != QLatin1Char(','))
            return true;
    }
    return false;
}

void Study_QuestionFormsGetAll(const QString &QuestionContent)
{
    CurrentForms.QuestionForms = Study_SplitForms(QuestionContent);
}

bool Study_AnwserFormsGetAll(const QString &AnswerContent)
{
    CurrentForms.AnswerForms
        = Study_BuildAnswerForms(AnswerContent, AppState.study.ToIsOptional, AppState.study.BracketsAreOptional);
    return !CurrentForms.AnswerForms.empty();
}

CheckResult Study_CheckInput(const QString &typed)
{
    return Study_CheckAnswer(CurrentForms.AnswerForms, typed, AppState.study.RequiredMode);
}

const StudyVoc &Study_CurrentVoc()
{
    // A function-local static, so the reference returned for an out-of-range index stays valid for
    // the whole program.
    static const StudyVoc blank;
    const int i = StudyRun.CurrentIndex;
    if (i < 0 || size_t(i) >= ArrayVocsFinal.size())
        return blank;
    return ArrayVocsFinal[size_t(i)];
}

QString Study_QuestionText()
{
    // Display mode 2 draws the shown form from the shared generator, so repeated calls can show
    // different forms.
    return Study_QuestionText(CurrentForms.QuestionForms, AppState.study.DisplayMode, Study_Random());
}

QString Study_InstructionText()
{
    return Study_InstructionText(int(CurrentForms.AnswerForms.size()), AppState.study.RequiredMode);
}

QString Study_TranslationText()
{
    return Study_TranslationText(CurrentForms.AnswerForms);
}

QString Study_HintText()
{
    return Study_HintText(Study_AnswerField(Study_CurrentVoc(), AppState.study.Direction));
}

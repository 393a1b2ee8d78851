/*
 * Compares a typed answer with an expected one letter by letter. AnswerDiff_Runs builds kept,
 * deleted and inserted runs from a longest-common-subsequence table over composed code points, and
 * the line, edit-count and slip helpers read those runs or the two texts. AnswerDiff_Compare
 * matches each wrong piece of a checked answer against the accepted spellings of the forms not yet
 * given, keeps the spelling with the fewest edits and joins the pieces with ", ".
 * AnswerDiff_AccessibleText turns the result into one sentence for screen readers.
 */
#include "study/answerdiff.h"

#include <algorithm>

namespace {

using Chars = QList<uint>;

// Code points of the text with accents composed, so that "e" + combining acute and "é"
// count as the same single letter.
Chars charsOf(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C).toUcs4();
}

void append(std::vector<DiffRun> &runs, DiffRun::Kind kind, const QString &text)
{
    // Empty text is dropped and a run of the same kind as the last one is extended, so runs never
    // hold empty text or two neighbours of one kind.
    if (text.isEmpty())
        return;
    if (!runs.empty() && runs.back().kind == kind)
        runs.back().text += text;
    else
        runs.push_back(DiffRun { kind, text });
}

void appendChar(std::vector<DiffRun> &runs, DiffRun::Kind kind, uint c)
{
    const char32_t ch = c;
    // fromUcs4 keeps a letter outside the Basic Multilingual Plane whole, where it needs two
    // UTF-16 units.
    append(runs, kind, QString::fromUcs4(&ch, 1));
}

// The text without its accents and umlaut dots: decomposed, combining marks dropped.
QString withoutMarks(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const QChar::Category cat = c.category();
        if (cat != QChar::Mark_NonSpacing && cat != QChar::Mark_SpacingCombining && cat != QChar::Mark_Enclosing)
            out += c;
    }
    // E.g. "Müller" becomes "Muller"; composing again keeps the result comparable with composed
    // input.
    return out.normalized(QString::NormalizationForm_C);
}

QString withoutPunctuation(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!c.isPunct())
            out += c;
    }
    return out;
}

bool isSwap(const Chars &a, const Chars &b)
{
    if (a.size() != b.size())
        return false;
    qsizetype i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    // Equal texts run i to the end and fail here, so a swap needs exactly one pair of neighbours
    // exchanged. E.g. "hte" against "the" stops at i = 0, finds h and t crossed, and the rest "e"
    // equal.
    if (i + 1 >= a.size() || a[i] != b[i + 1] || a[i + 1] != b[i])
        return false;
    return std::equal(a.begin() + i + 2, a.end(), b.begin() + i + 2);
}

// One letter replaced, left out or added.
bool isOneLetterOff(const Chars &a, const Chars &b)
{
    if (a.size() == b.size()) {
        int differences = 0;
        for (qsizetype i = 0; i < a.size(); ++i)
            differences += a[i] != b[i] ? 1 : 0;
        return differences == 1;
    }
    const Chars &longer = a.size() > b.size() ? a : b;
    const Chars &shorter = a.size() > b.size() ? b : a;
    if (longer.size() != shorter.size() + 1)
        return false;
    qsizetype i = 0;
    while (i < shorter.size() && longer[i] == shorter[i])
        ++i;
    // After the common start, the rest of the shorter text must equal the longer one past one
    // letter. E.g. "huse" against "house" stops at i = 1 and compares "use" with "use".
    return std::equal(shorter.begin() + i, shorter.end(), longer.begin() + i + 1);
}

} // namespace

std::vector<DiffRun> AnswerDiff_Runs(const QString &typed, const QString &expected)
{
    const Chars a = charsOf(typed);
    const Chars b = charsOf(expected);
    std::vector<DiffRun> runs;
    // Above kDiffMaxChars the (n + 1) × (m + 1) table is not built; the whole typed text shows as
    // deleted and the expected one as inserted.
    if (a.size() > kDiffMaxChars || b.size() > kDiffMaxChars) {
        append(runs, DiffRun::Deleted, typed);
        append(runs, DiffRun::Inserted, expected);
        return runs;
    }
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // common[i][j]: length of the longest common subsequence of a[i..] and b[j..].
    std::vector<int> common(size_t((n + 1) * (m + 1)), 0);
    const auto at = [m, &common](qsizetype i, qsizetype j) -> int & { return common[size_t(i * (m + 1) + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
    qsizetype i = 0;
    qsizetype j = 0;
    // E.g. typed "Hous", expected "Haus": H is kept. At o/a both skips leave 2 common letters, so
    // the tie deletes o. At u/a the counts are 1 against 2, so a is inserted, and "us" is kept.
    // This gives Kept H, Deleted o, Inserted a, Kept us.
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            appendChar(runs, DiffRun::Kept, a[i]);
            ++i;
            ++j;
        } else if (i < n && (j >= m || at(i + 1, j) >= at(i, j + 1))) {
            // On a tie the typed letter goes first: a replaced letter reads as the wrong
            // one struck through, then the right one.
            appendChar(runs, DiffRun::Deleted, a[i]);
            ++i;
        } else {
            appendChar(runs, DiffRun::Inserted, b[j]);
            ++j;
        }
    }
    // Within a changed stretch, all deleted letters before all inserted ones.
    std::vector<DiffRun> ordered;
    QString deleted;
    QString inserted;
    // E.g. Deleted "a", Inserted "b", Deleted "c" between two kept letters become Deleted "ac",
    // Inserted "b".
    for (const DiffRun &r : runs) {
        if (r.kind == DiffRun::Kept) {
            append(ordered, DiffRun::Deleted, deleted);
            append(ordered, DiffRun::Inserted, inserted);
            deleted.clear();
            inserted.clear();
            append(ordered, DiffRun::Kept, r.text);
        } else {
            (r.kind == DiffRun::Deleted ? deleted : inserted) += r.text;
        }
    }
    append(ordered, DiffRun::Deleted, deleted);
    append(ordered, DiffRun::Inserted, inserted);
    return ordered;
}

int AnswerDiff_Edits(const std::vector<DiffRun> &runs)
{
    int edits = 0;
    for (const DiffRun &r : runs) {
        // Counts code points of the deleted and inserted runs, so "Hous" against "Haus" gives 2.
        if (r.kind != DiffRun::Kept)
            edits += int(charsOf(r.text).size());
    }
    return edits;
}

QString AnswerDiff_TypedLine(const std::vector<DiffRun> &runs)
{
    QString line;
    for (const DiffRun &r : runs) {
        // Kept plus deleted text gives the typed answer in composed form; AnswerDiff_ExpectedLine
        // likewise yields the expected one.
        if (r.kind != DiffRun::Inserted)
            line += r.text;
    }
    return line;
}

QString AnswerDiff_ExpectedLine(const std::vector<DiffRun> &runs)
{
    QString line;
    for (const DiffRun &r : runs) {
        if (r.kind != DiffRun::Deleted)
            line += r.text;
    }
    return line;
}

SlipKind AnswerDiff_Slip(const QString &typed, const QString &expected)
{
    const QString a = typed.normalized(QString::NormalizationForm_C);
    const QString b = expected.normalized(QString::NormalizationForm_C);
    // Checks run from the narrowest slip to the broadest and the first match wins. "cafe" against
    // "café" is Accent, while "Cafe" against "café", with two kinds of slip, falls through to
    // None.
    if (a == b)
        return SlipKind::None;
    if (a.toLower() == b.toLower())
        return SlipKind::Case;
    if (withoutMarks(a) == withoutMarks(b))
        return SlipKind::Accent;
    if (withoutPunctuation(a) == withoutPunctuation(b))
        return SlipKind::Punctuation;
    const Chars ca = charsOf(a);
    const Chars cb = charsOf(b);
    if (isSwap(ca, cb))
        return SlipKind::Swap;
    if (isOneLetterOff(ca, cb))
        return SlipKind::OneLetter;
    return SlipKind::None;
}

QString AnswerDiff_SlipText(SlipKind kind)
{
    switch (kind) {
    case SlipKind::Case:
        return QStringLiteral("Groß-/Kleinschreibung");
    case SlipKind::Accent:
        return QStringLiteral("Akzent");
    case SlipKind::Punctuation:
        return QStringLiteral("Satzzeichen");
    case SlipKind::Swap:
        return QStringLiteral("Buchstabendreher");
    case SlipKind::OneLetter:
        return QStringLiteral("ein Buchstabe falsch");
    case SlipKind::None:
        // None gives an empty text, which AnswerDiff_AccessibleText takes as no slip to name.
        break;
    }
    return QString();
}

QStringList AnswerDiff_AcceptedSpellings(const AnswerForm &form)
{
    // Text comes first even when empty; empty or repeated variants are skipped, so Compare never
    // tries one spelling twice.
    QStringList spellings { form.Text };
    for (const QString &s : form.WithoutBrackets) {
        if (!s.isEmpty() && !spellings.contains(s))
            spellings.append(s);
    }
    if (!form.WithoutTo.isEmpty() && !spellings.contains(form.WithoutTo))
        spellings.append(form.WithoutTo);
    return spellings;
}

AnswerComparison AnswerDiff_Compare(const CheckResult &checked, const std::vector<AnswerForm> &forms)
{
    AnswerComparison result;
    if (forms.empty())
        return result;
    // Forms that a right piece already gave are not what a wrong piece was meant to be.
    std::vector<size_t> open;
    for (size_t i = 0; i < forms.size(); ++i) {
        const bool given = std::any_of(checked.inputs.begin(), checked.inputs.end(),
                                       [i](const InputForm &in) { return in.MatchIndex == int(i); });
        if (!given)
            open.push_back(i);
    }
    // When every form was already given, all of them become candidates, so a wrong piece is still
    // compared with something.
    if (open.empty()) {
        for (size_t i = 0; i < forms.size(); ++i)
            open.push_back(i);
    }

    QStringList typedPieces;
    QStringList closestPieces;
    bool first = true;
    bool slipShared = true;
    for (const InputForm &input : checked.inputs) {
        // Pieces that matched a form, and empty pieces, are not shown as wrong.
        if (input.MatchIndex >= 0 || input.Text.isEmpty())
            continue;
        std::vector<DiffRun> best;
        QString bestSpelling;
        int bestEdits = -1;
        for (size_t i : open) {
            for (const QString &spelling : AnswerDiff_AcceptedSpellings(forms[i])) {
                std::vector<DiffRun> runs = AnswerDiff_Runs(input.Text, spelling);
                const int edits = AnswerDiff_Edits(runs);
                // Only a strictly lower count replaces the best, so on a tie the earlier form and
                // spelling win.
                if (bestEdits < 0 || edits < bestEdits) {
                    bestEdits = edits;
                    best = std::move(runs);
                    bestSpelling = spelling;
                }
            }
        }
        if (!first)
            append(result.runs, DiffRun::Kept, QStringLiteral(", "));
        for (const DiffRun &r : best)
            append(result.runs, r.kind, r.text);
        typedPieces.append(input.Text);
        closestPieces.append(bestSpelling);
        const SlipKind slip = AnswerDiff_Slip(input.Text, bestSpelling);
        if (first)
            result.slip = slip;
        else if (slip != result.slip)
            slipShared = false;
        first = false;
    }
    // A slip is named only when every wrong piece has the same kind.
    if (!slipShared)
        result.slip = SlipKind::None;
    result.typed = typedPieces.join(QStringLiteral(", "));
    result.closest = closestPieces.join(QStringLiteral(", "));
    result.slipText = AnswerDiff_SlipText(result.slip);
    return result;
}

QString AnswerDiff_AccessibleText(const AnswerComparison &c)
{
    if (c.isEmpty())
        return QString();
    // E.g. "Ihre Antwort: Hous. Richtig wäre: Haus. Fehlerart: ein Buchstabe falsch."
    QString text = QStringLiteral("Ihre Antwort: %1. Richtig wäre: %2.").arg(c.typed, c.closest);
    if (!c.slipText.isEmpty())
        text += QStringLiteral(" Fehlerart: %1.").arg(c.slipText);
    return text;
}

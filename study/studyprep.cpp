#include "study/studyprep.h"
#include "lessonfiles/unitfile.h"

#include "study/studydue.h"
#include "study/studyforms.h"
#include "study/studyrandom.h"

namespace {

StudyVoc textsOf(const PreFinalVoc &v)
{
    return StudyVoc { v.Foreign, v.Native, v.Pronun, v.Remark };
}

template <typename Entry> bool isEmptyEntry(const Entry &e)
{
    return e.Foreign.isEmpty() && e.Native.isEmpty();
}

// direction -1: every entry that is not empty; 0 or 1: only entries with something to
// ask and something to answer in that direction.
template <typename Entry> bool isAskable(const Entry &e, int direction)
{
    if (direction < 0)
        return !isEmptyEntry(e);
    const QString &asked = direction == 0 ? e.Native : e.Foreign;
    const QString &answered = direction == 0 ? e.Foreign : e.Native;
    return Study_FieldHasForm(asked) && Study_FieldHasForm(answered);
}

std::vector<PreFinalVoc> collect(const std::vector<MainVoc> &unit, int direction)
{
    std::vector<PreFinalVoc> out;
    for (const MainVoc &m : unit) {
        if (isAskable(m, direction))
            out.push_back(PreFinalVoc { m.Foreign, m.Native, m.Pronun, m.Remark, true });
        // The secondary entries of a main entry left out are still asked.
        for (const SubItem &s : m.SubItems) {
            if (isAskable(s, direction))
                out.push_back(PreFinalVoc { s.Foreign, s.Native, s.Pronun, s.Remark, false });
        }
    }
    if (out.empty())
        out.push_back(PreFinalVoc());
    return out;
}

// Random order, one entry at a time: the drawn record is replaced by the last one.
std::vector<StudyVoc> orderOneByOne(std::vector<PreFinalVoc> pool, QRandomGenerator &rng)
{
    std::vector<StudyVoc> out;
    out.reserve(pool.size());
    while (!pool.empty()) {
        const int k = Study_RandomIndex(rng, int(pool.size()));
        out.push_back(textsOf(pool[size_t(k)]));
        ArrayVocsPreFinal_TransferAndDeleteItem(pool, k);
    }
    return out;
}

// Sum tree over the group sizes: finds the group that holds the k-th remaining record
// and removes whole groups in logarithmic time.
class GroupTree {
public:
    explicit GroupTree(const std::vector<int> &sizes)
        : m_tree(sizes.size() + 1, 0)
    {
        for (size_t i = 0; i < sizes.size(); ++i)
            add(i, sizes[i]);
        m_top = 1;
        while (m_top * 2 <= sizes.size())
            m_top *= 2;
    }
    void add(size_t group, int delta)
    {
        for (size_t i = group + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += delta;
    }
    // The group that holds the remaining record k (0-based, in list order).
    size_t find(int k) const
    {
        size_t pos = 0;
        for (size_t step = m_top; step > 0; step /= 2) {
            if (pos + step < m_tree.size() && m_tree[pos + step] <= k) {
                pos += step;
                k -= m_tree[pos];
            }
        }
        return pos;
    }

private:
    std::vector<int> m_tree;
    size_t m_top = 1;
};

// Random order by groups. A group is a main entry with the secondary entries behind it;
// secondary entries before the first main entry form a group of their own. Drawing a
// record and walking back to the head of its group, then removing the group from the
// list, leaves whole groups in their order; so the draw over the remaining records can be
// answered from the group sizes, without shifting the list after every group.
std::vector<StudyVoc> orderByGroups(const std::vector<PreFinalVoc> &pool, QRandomGenerator &rng)
{
    std::vector<size_t> groupStart;
    std::vector<int> groupSize;
    for (size_t i = 0; i < pool.size(); ++i) {
        if (i == 0 || pool[i].IsMainVoc) {
            groupStart.push_back(i);
            groupSize.push_back(0);
        }
        ++groupSize.back();
    }
    GroupTree tree(groupSize);
    std::vector<StudyVoc> out;
    out.reserve(pool.size());
    int remaining = int(pool.size());
    while (remaining > 0) {
        const size_t g = tree.find(Study_RandomIndex(rng, remaining));
        for (int j = 0; j < groupSize[g]; ++j)
            out.push_back(textsOf(pool[groupStart[g] + size_t(j)]));
        tree.add(g, -groupSize[g]);
        remaining -= groupSize[g];
    }
    return out;
}

} // namespace

std::vector<PreFinalVoc> Study_CollectVocs(const std::vector<MainVoc> &unit)
{
    return collect(unit, -1);
}

std::vector<PreFinalVoc> Study_CollectVocs(const std::vector<MainVoc> &unit, int direction)
{
    return collect(unit, direction == 0 ? 0 : 1);
}

std::vector<StudyVoc> Study_OrderVocs(const std::vector<PreFinalVoc> &collected, int orderMode, bool subItemsFollowMain,
                                      QRandomGenerator &rng)
{
    if (orderMode == 1) {
        std::vector<StudyVoc> out;
        out.reserve(collected.size());
        for (const PreFinalVoc &v : collected)
            out.push_back(textsOf(v));
        return out;
    }
    if (subItemsFollowMain)
        return orderByGroups(collected, rng);
    return orderOneByOne(collected, rng);
}

void ArrayVocsPreFinal_TransferAndDeleteItem(std::vector<PreFinalVoc> &list, int DestItemIndex)
{
    if (DestItemIndex < 0 || size_t(DestItemIndex) >= list.size())
        return;
    PreFinalVoc &dest = list[size_t(DestItemIndex)];
    const PreFinalVoc &last = list.back();
    // Only the four texts move; the entry kind of the place stays (it is not read again
    // in this order).
    if (&dest != &last) {
        dest.Foreign = last.Foreign;
        dest.Native = last.Native;
        dest.Pronun = last.Pronun;
        dest.Remark = last.Remark;
    }
    list.pop_back();
}

void ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(std::vector<PreFinalVoc> &list, int index)
{
    if (index < 0 || size_t(index) >= list.size())
        return;
    list.erase(list.begin() + index);
}

bool Check_VocIsInUnknownList(const std::vector<StudyVoc> &unknown, const StudyVoc &voc)
{
    for (const StudyVoc &u : unknown) {
        if (u == voc)
            return true;
    }
    return false;
}

void Study_VocAddToRepeat(StudyRunRecord &state, std::vector<StudyVoc> &unknown, const std::vector<StudyVoc> &run,
                          int VocIndex, const QString &unitPath)
{
    if (VocIndex < 0 || size_t(VocIndex) >= run.size())
        return;
    state.RepeatList.push_back(VocIndex);
    // A run over a file of unknown entries (".wd1") collects none of its own.
    if (!unitPath.endsWith(QLatin1String(".wdu")))
        return;
    const StudyVoc &voc = run[size_t(VocIndex)];
    if (!Check_VocIsInUnknownList(unknown, voc))
        unknown.push_back(voc);
}

int Study_RepeatNext(StudyRunRecord &state)
{
    state.IsRepeating = true;
    ++state.RepeatPos;
    if (state.RepeatPos < 0 || size_t(state.RepeatPos) >= state.RepeatList.size())
        return -1;
    return state.RepeatList[size_t(state.RepeatPos)];
}

bool Study_RepeatHasMore(const StudyRunRecord &state)
{
    return state.RepeatPos + 1 < int(state.RepeatList.size());
}

void Study_ConvertVocs(const StudyStatusSink &status)
{
    const auto say = [&status](const QString &text) {
        if (status)
            status(text);
    };
    say(QStringLiteral("Lese Vokabeldaten ein..."));
    // A test over the entries due today keeps only those.
    ArrayVocsPreFinal
        = StudyDue_PrepareUnit(AppState.study.UnitPath, Study_CollectVocs(UnitVocs, AppState.study.Direction));
    say(QStringLiteral("Sortiere Vokabeldaten..."));
    ArrayVocsFinal = Study_OrderVocs(ArrayVocsPreFinal, AppState.study.OrderMode, AppState.study.SubItemsFollowMain,
                                     Study_Random());
    // The working list is used up by the ordering.
    ArrayVocsPreFinal.clear();
    say(QString());
}

void Study_RunReset(const StudyStatusSink &status)
{
    UnknownList.clear();
    MissedList.clear();
    StudyRun = StudyRunRecord();
    Study_ConvertVocs(status);
    StudyRun.VocCount = int(ArrayVocsFinal.size());
    StudyRun.TimeIsUp = false;
}

void ArrayVocsPreFinal_TransferAndDeleteItem(int DestItemIndex)
{
    ArrayVocsPreFinal_TransferAndDeleteItem(ArrayVocsPreFinal, DestItemIndex);
}

void ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(int index)
{
    ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(ArrayVocsPreFinal, index);
}

void Study_VocAddToRepeat(int VocIndex)
{
    Study_VocAddToRepeat(StudyRun, UnknownList, ArrayVocsFinal, VocIndex, AppState.study.UnitPath);
}

bool Check_VocIsInUnknownList(int VocIndex)
{
    if (VocIndex < 0 || size_t(VocIndex) >= ArrayVocsFinal.size())
        return false;
    return Check_VocIsInUnknownList(UnknownList, ArrayVocsFinal[size_t(VocIndex)]);
}

int Study_RepeatNext()
{
    return Study_RepeatNext(StudyRun);
}

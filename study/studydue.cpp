/*
 * Decides which entries a spaced-repetition test asks today and tracks the answers of the running
 * test. StudyDue_Plan is given the schedule store, the units, a reader of each unit's current
 * entry keys, the day and the daily limits. From these it picks due reviews and new entries.
 * StudyDue_PlanToday and StudyDue_PlanFor feed it the scheduled units or the chosen ones. Between
 * StudyDue_Begin and StudyDue_End the plan is held in file-level state, and StudyDue_PrepareUnit
 * cuts each unit's collected entries down to it. StudyDue_RecordAnswer rates each entry once per
 * unit in the store, and StudyDue_End saves the store if it changed.
 */
#include "study/studydue.h"

#include "base/fileutil.h"
#include "base/records.h"
#include "base/today.h"
#include "lessonfiles/unitfile.h"

#include <algorithm>
#include <array>

QString StudyDue_ScheduleUnit(const QString &relativePath)
{
    // A file of unknown entries shares its unit's schedule, e.g. "a/b.wd1" becomes "a/b.wdu"; the
    // ending is matched without regard to case.
    if (relativePath.endsWith(QLatin1String(".wd1"), Qt::CaseInsensitive))
        return relativePath.left(relativePath.size() - 4) + QStringLiteral(".wdu");
    return relativePath;
}

DuePlan StudyDue_Plan(const ScheduleStore &store, const QStringList &units,
                      const std::function<std::vector<quint64>(const QString &)> &unitKeys, qint64 today,
                      const SchedSettings &settings)
{
    DuePlan plan;
    const SchedToday done = SchedStore_DoneToday(store, today);
    // Each unit's entries as its file holds them now: a line whose entry is gone (the
    // file changed outside the program) is never due.
    QStringList order;
    QHash<QString, std::vector<quint64>> entries;
    for (const QString &u : units) {
        const QString unit = StudyDue_ScheduleUnit(u);
        if (entries.contains(unit))
            continue; // a unit chosen twice is asked once
        order << unit;
        // Each unit's keys are read once here and reused by both passes below.
        entries.insert(unit, unitKeys(unit));
    }
    struct Due {
        qint64 day;
        int unit;
        quint64 key;
    };
    std::vector<Due> due;
    for (int i = 0; i < order.size(); ++i) {
        const auto scheduled = store.constFind(order[i]);
        if (scheduled == store.cend())
            continue;
        QSet<quint64> seen;
        for (quint64 key : entries.value(order[i])) {
            const auto c = scheduled->cards.constFind(key);
            // Only entries already in the store whose due day has come are due. seen keeps a key
            // listed twice in the file from being due twice.
            if (c != scheduled->cards.cend() && c->dueDay <= today && !seen.contains(key)) {
                seen.insert(key);
                due.push_back({ c->dueDay, i, key });
            }
        }
    }
    // Most overdue first, at most the day's reviews left; ties in test and unit order.
    std::stable_sort(due.begin(), due.end(), [](const Due &a, const Due &b) { return a.day < b.day; });
    // The review budget is reviewsPerDay less today's reviews, never below zero. For example, 50
    // per day with 45 done keeps the 5 most overdue entries.
    due.resize(std::min(due.size(), size_t(std::max(0, settings.reviewsPerDay - done.reviews))));
    QHash<QString, QSet<quint64>> dueByUnit;
    for (const Due &d : due)
        dueByUnit[order[d.unit]].insert(d.key);

    // One budget of new entries is shared by all units in order, so the first units can use it up.
    // For example, 20 per day with 15 done leaves 5.
    int newLeft = std::max(0, settings.newPerDay - done.fresh);
    for (const QString &unit : order) {
        const auto scheduled = store.constFind(unit);
        const QSet<quint64> dueHere = dueByUnit.value(unit);
        QSet<quint64> ask;
        for (quint64 key : entries.value(unit)) {
            if (ask.contains(key))
                continue;
            // An entry in the store that is not due, or was cut by the review budget, is skipped;
            // only entries absent from the store count as new.
            const bool known = scheduled != store.cend() && scheduled->cards.contains(key);
            if (known && dueHere.contains(key)) {
                ask.insert(key);
                ++plan.reviews;
            } else if (!known && newLeft > 0) {
                ask.insert(key);
                ++plan.fresh;
                --newLeft;
            }
        }
        // Units with nothing to ask are left out of plan.units and plan.keys.
        if (!ask.isEmpty()) {
            plan.units << unit;
            plan.keys.insert(unit, ask);
        }
    }
    return plan;
}

std::vector<PreFinalVoc> StudyDue_Filter(const DuePlan &plan, const QString &unit,
                                         const std::vector<PreFinalVoc> &collected)
{
    std::vector<PreFinalVoc> kept;
    const QSet<quint64> ask = plan.keys.value(StudyDue_ScheduleUnit(unit));
    QSet<quint64> taken;
    for (const PreFinalVoc &v : collected) {
        // Collected entries are matched by the key of their two texts; an entry equal to an
        // earlier one is kept once, and one with both texts empty is dropped.
        const quint64 key = Sched_Key(v.Foreign, v.Native);
        if ((!v.Foreign.isEmpty() || !v.Native.isEmpty()) && ask.contains(key) && !taken.contains(key)) {
            taken.insert(key);
            kept.push_back(v);
        }
    }
    // When nothing is left, a single default-constructed entry is returned instead of an empty
    // list.
    if (kept.empty())
        kept.emplace_back();
    return kept;
}

std::vector<ChartStep> StudyDue_ForecastChart(const std::vector<int> &forecast, int width, int height)
{
    std::vector<ChartStep> steps;
    const int n = int(forecast.size());
    if (n == 0)
        return steps;
    const int top = 250; // room for the counts
    const int bottom = height - 250; // room for the days
    // Each day gets an equal slot, and the bar takes three fifths of it, at least 30 twips. For
    // example, width 6000 over 10 days gives a slot of 600 and a bar of 360, starting 120 into the
    // slot.
    const int slot = width / n;
    const int bar = std::max(30, slot * 3 / 5);
    // The largest count is floored at 1 so that an all-zero forecast does not divide by zero; its
    // bars then end on the baseline.
    const int most = std::max(1, *std::max_element(forecast.begin(), forecast.end()));
    steps.push_back(ChartStep::line(0, bottom, width, bottom, 1, 0x000000));
    for (int i = 0; i < n; ++i) {
        const int left = i * slot + (slot - bar) / 2;
        const int right = left + bar;
        // Bar height is linear in the count, and the largest reaches top. For example, with height
        // 2000 (top 250, bottom 1750) and a largest count of 40, a count of 10 ends at 1750 −
        // 1500·10/40 = 1375.
        const int barTop = bottom - (bottom - top) * forecast[size_t(i)] / most;
        if (i == 0) {
            // An outline: the overdue entries are in it too.
            for (const auto &[x1, y1, x2, y2] : { std::array<int, 4> { left, bottom, left, barTop },
                                                  std::array<int, 4> { left, barTop, right, barTop },
                                                  std::array<int, 4> { right, barTop, right, bottom } })
                steps.push_back(ChartStep::line(x1, y1, x2, y2, 2, kChartRed));
        } else if (forecast[size_t(i)] > 0) {
            // Filled: thin lines side by side, so that no round end reaches past the bar.
            for (int x = left + 15; x < right; x += 30)
                steps.push_back(ChartStep::line(x, bottom - 15, x, barTop + 15, 2, kChartTeal));
        }
        // The count is placed 220 twips above the bar's top, within the 250-twip room above the
        // tallest bar.
        steps.push_back(ChartStep::label(left, barTop - 220, QString::number(forecast[size_t(i)])));
        steps.push_back(
            ChartStep::label(left, bottom + 30, i == 0 ? QStringLiteral("heute") : QStringLiteral("+%1").arg(i)));
    }
    return steps;
}

QString StudyDue_ForecastText(const std::vector<int> &forecast)
{
    QStringList parts;
    for (size_t i = 0; i < forecast.size(); ++i) {
        const QString day = i == 0 ? QStringLiteral("heute")
            : i == 1               ? QStringLiteral("morgen")
                                   : QStringLiteral("in %1 Tagen").arg(i);
        // Each day gives one part, e.g. "heute 4, morgen 7, in 2 Tagen 0".
        parts << day + QLatin1Char(' ') + QString::number(forecast[i]);
    }
    return parts.join(QStringLiteral(", "));
}

// ---- The current test ------------------------------------------------------------------

namespace {

bool g_active = false;
DuePlan g_plan;
QSet<quint64> g_answered; // entries of the unit's run answered so far
// The unit whose answers g_answered holds; answering for another unit clears the set.
QString g_runUnit;

std::vector<quint64> keysOnDisk(const QString &unit)
{
    const UnitReadResult r = Unit_ReadFile(AppInfo.usersDir + QLatin1Char('/') + unit, AppInfo.unitFormatVersion);
    // A unit that cannot be read yields no keys, so none of its entries is planned.
    return r.status == UnitReadStatus::Ok ? Sched_UnitKeys(r.vocs) : std::vector<quint64>();
}

} // namespace

DuePlan StudyDue_PlanToday()
{
    QStringList units;
    const ScheduleStore &store = Sched_Store();
    for (auto it = store.cbegin(); it != store.cend(); ++it) {
        // Only units with scheduled cards whose file still exists are taken; the case-insensitive
        // sort fixes their order for the plan.
        if (!it->cards.isEmpty() && File_Exists(AppInfo.usersDir + QLatin1Char('/') + it.key()))
            units << it.key();
    }
    units.sort(Qt::CaseInsensitive);
    return StudyDue_Plan(store, units, keysOnDisk, Today_Day(), Sched_Settings());
}

DuePlan StudyDue_PlanFor(const std::vector<TestUnit> &chosen)
{
    QStringList units;
    for (const TestUnit &t : chosen) {
        const QString rel = Path_GetUserRelative(t.Path);
        if (!rel.isEmpty())
            units << rel;
    }
    // Chosen paths that Path_GetUserRelative maps to an empty string are left out.
    return StudyDue_Plan(Sched_Store(), units, keysOnDisk, Today_Day(), Sched_Settings());
}

void StudyDue_Begin(const DuePlan &plan)
{
    g_active = true;
    g_plan = plan;
}

void StudyDue_End()
{
    g_active = false;
    g_plan = DuePlan();
    g_answered.clear();
    g_runUnit.clear();
    Sched_SaveIfChanged();
}

bool StudyDue_Active()
{
    return g_active;
}

std::vector<PreFinalVoc> StudyDue_PrepareUnit(const QString &unit, std::vector<PreFinalVoc> collected)
{
    // The answer set is reset for every unit, even when no planned test is active.
    g_answered.clear();
    g_runUnit = unit;
    // Outside a planned test the collected entries pass unchanged.
    if (!g_active)
        return collected;
    return StudyDue_Filter(g_plan, unit, collected);
}

void StudyDue_RecordAnswer(const QString &unit, const StudyVoc &voc, bool right, bool gotHint, bool timedOut)
{
    // Answers are rated whether or not a planned test is active; a call with no unit, or an entry
    // whose texts are both empty, is ignored.
    if (unit.isEmpty() || (voc.Foreign.isEmpty() && voc.Native.isEmpty()))
        return;
    if (unit != g_runUnit) {
        g_answered.clear();
        g_runUnit = unit;
    }
    const quint64 key = Sched_Key(voc.Foreign, voc.Native);
    if (g_answered.contains(key))
        return; // the repeat phase, or the same entry twice in the unit
    g_answered.insert(key);
    // The retention setting is a percentage and is passed as a fraction, e.g. 90 becomes 0.9.
    SchedStore_Answer(Sched_Store(), StudyDue_ScheduleUnit(unit), key, Fsrs_RatingFromAnswer(right, gotHint, timedOut),
                      Today_Day(), Sched_Settings().retention / 100.0);
    // Marks the store changed, so that StudyDue_End saves it.
    Sched_MarkChanged();
}

QString StudyDue_TodayLine(int vocs, int units)
{
    // The singular nouns are used only for exactly 1, e.g. (1, 3) gives "Heute fällig: 1 Vokabel
    // in 3 Lektionen".
    return QStringLiteral("Heute fällig: %1 %2 in %3 %4")
        .arg(vocs)
        .arg(vocs == 1 ? QStringLiteral("Vokabel") : QStringLiteral("Vokabeln"))
        .arg(units)
        .arg(units == 1 ? QStringLiteral("Lektion") : QStringLiteral("Lektionen"));
}

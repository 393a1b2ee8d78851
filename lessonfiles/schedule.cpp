// The schedule of due entries: its file, its following of the units, answers and edits,
// and what is due.

#include "lessonfiles/schedule.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/textfile.h"
#include "lessonfiles/filefailure.h"
#include "lessonfiles/unitfile.h"
#include "lessonfiles/unitmatch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The exact first line of every schedule file; SchedStore_Parse refuses a file whose first line
// differs from it once a trailing CR is removed.
const QByteArray kVersionLine = QByteArrayLiteral("Wendrel-Schedule v1");

// ---- Fields -----------------------------------------------------------------------------

QByteArray unitToFile(const QString &unit)
{
    // Escapes the four characters that would break the tab-separated lines, '%' first so that
    // escapes just added are not escaped again; a unit named 50% is written as 50%25.
    QByteArray u = unit.toUtf8();
    if (u.contains('%') || u.contains('\t') || u.contains('\n') || u.contains('\r')) {
        u.replace("%", "%25");
        u.replace("\t", "%09");
        u.replace("\n", "%0A");
        u.replace("\r", "%0D");
    }
    return u;
}

QString unitFromFile(const char *p, qsizetype n)
{
    // Undoes unitToFile with %25 last, so that a name written as %2509 (the text %09) comes back
    // as %09 and not as a tab.
    if (!std::memchr(p, '%', size_t(n)))
        return QString::fromUtf8(p, n);
    QByteArray u(p, n);
    u.replace("%0D", "\r");
    u.replace("%0A", "\n");
    u.replace("%09", "\t");
    u.replace("%25", "%");
    return QString::fromUtf8(u);
}

void appendDay(QByteArray &out, qint64 day)
{
    int y = 0, m = 0, d = 0;
    // Turns a Julian day back into a date, written as the fixed ten characters YYYY-MM-DD that
    // parseDay expects.
    QDate::fromJulianDay(day).getDate(&y, &m, &d);
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    out.append(buf, n);
}

bool parseDay(const char *p, const char *end, qint64 *day)
{
    // Only the exact form that appendDay writes is accepted.
    if (end - p != 10 || p[4] != '-' || p[7] != '-')
        return false;
    int y = 0, m = 0, d = 0;
    if (std::from_chars(p, p + 4, y).ptr != p + 4 || std::from_chars(p + 5, p + 7, m).ptr != p + 7
        || std::from_chars(p + 8, p + 10, d).ptr != p + 10)
        return false;
    // Years from 1 on, four digits without a sign: what appendDay writes.
    if (y < 1 || !QDate::isValid(y, m, d))
        return false;
    // QDate's Julian day of a Gregorian date, without making a QDate for each of the
    // file's 200,000 days.
    const qint64 a = (14 - m) / 12;
    const qint64 yy = qint64(y) + 4800 - a;
    const qint64 mm = m + 12 * a - 3;
    *day = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
    return true;
}

bool parseDouble(const char *p, const char *end, double *v)
{
    const auto r = std::from_chars(p, end, *v);
    // The whole field must be a number from 0 to 1e6; a NaN fails both comparisons and is refused.
    return r.ec == std::errc() && r.ptr == end && *v >= 0 && *v <= 1e6;
}

bool parseInt(const char *p, const char *end, int *v)
{
    const auto r = std::from_chars(p, end, *v);
    // The whole field must be a non-negative int; a value beyond int's range gives an error code
    // and is refused.
    return r.ec == std::errc() && r.ptr == end && *v >= 0;
}

bool parseKey(const char *p, const char *end, quint64 *key)
{
    // Exactly 16 hex digits, the width that SchedStore_Serialize writes with %016llx.
    if (end - p != 16)
        return false;
    const auto r = std::from_chars(p, end, *key, 16);
    return r.ec == std::errc() && r.ptr == end;
}

// Splits a line at its tabs into at most `max` fields; the count of fields.
int splitTabs(const char *p, const char *end, const char **starts, const char **ends, int max)
{
    // A line with more than max fields, or with a tab after the last wanted field, returns max +
    // 1, so the caller's count test fails; for max 4, a line with four tabs gives 5.
    int n = 0;
    while (n < max) {
        const char *tab = static_cast<const char *>(std::memchr(p, '\t', size_t(end - p)));
        starts[n] = p;
        ends[n] = tab ? tab : end;
        ++n;
        if (!tab)
            return n;
        p = tab + 1;
    }
    return n + 1; // more fields than wanted
}

bool renameExact(ScheduleStore &store, const QString &from, const QString &to)
{
    auto it = store.find(from);
    // Nothing moves when either name is empty, when the old name has no lines, or when both names
    // are the same.
    if (from.isEmpty() || to.isEmpty() || it == store.end() || from == to)
        return false;
    SchedUnit moved = std::move(it.value());
    store.erase(it);
    // A unit moved onto a name that had lines of its own (a deleted unit's, never
    // dropped) takes its place: the moved entries are the ones now there.
    store.insert(to, std::move(moved));
    return true;
}

} // namespace

quint64 Sched_Key(const QString &foreign, const QString &native)
{
    // A 64-bit hash over the UTF-16 code units of both texts; the same pair always gives the same
    // key, and this key is what Sched_UnitKeys lists for an entry.
    quint64 h = 14695981039346656037ull;
    const auto mix = [&h](QStringView text) {
        for (QChar c : text) {
            h ^= c.unicode();
            h *= 1099511628211ull;
        }
    };
    mix(foreign);
    // A separator is mixed in between the two texts, so that foreign "ab" with native "c" and
    // foreign "a" with native "bc" feed different input sequences.
    h ^= 0x1F;
    h *= 1099511628211ull;
    mix(native);
    return h;
}

// ---- The file ---------------------------------------------------------------------------

SchedRead SchedStore_Parse(const QByteArray &bytes, ScheduleStore *store)
{
    // Cleared first, so a file refused at its version line leaves the store empty.
    store->clear();
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    bool first = true;
    QByteArray lastUnitRaw;
    SchedUnit *lastUnit = nullptr;
    // Consecutive lines of one unit, as SchedStore_Serialize writes them, reuse the last decoded
    // unit without decoding or a hash lookup; an empty unit field gives no unit and drops the
    // line.
    const auto unitFor = [&](const char *s, const char *e) -> SchedUnit * {
        if (s == e)
            return nullptr;
        if (lastUnit && lastUnitRaw.size() == e - s && std::memcmp(lastUnitRaw.constData(), s, size_t(e - s)) == 0)
            return lastUnit;
        const QString unit = unitFromFile(s, e - s);
        // A name holding a NUL character is refused, and its line is dropped.
        if (unit.contains(QChar(u'\0')))
            return nullptr;
        lastUnitRaw = QByteArray(s, e - s);
        lastUnit = &(*store)[unit];
        return lastUnit;
    };
    while (p < end) {
        const char *nl = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *lineEnd = nl ? nl : end;
        const char *next = nl ? nl + 1 : end;
        // Lines that end in CR LF are read the same as those ending in LF.
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        if (first) {
            first = false;
            if (QByteArray::fromRawData(p, lineEnd - p) != kVersionLine)
                return SchedRead::WrongVersion;
            p = next;
            continue;
        }
        const char *s[8];
        const char *e[8];
        // A line starting with '=' holds unit, day, answers and right; any other line needs the
        // eight card fields. A line that fits neither form, or has a field that does not parse, is
        // skipped.
        if (p < lineEnd && *p == '=') {
            SchedRecall r;
            qint64 day = 0;
            if (splitTabs(p + 1, lineEnd, s, e, 4) == 4 && parseDay(s[1], e[1], &day)
                && parseInt(s[2], e[2], &r.answers) && parseInt(s[3], e[3], &r.right) && r.right <= r.answers) {
                // A later line for the same unit and day, or for the same unit and key, replaces
                // the earlier one.
                if (SchedUnit *u = unitFor(s[0], e[0]))
                    u->recall[day] = r;
            }
        } else if (splitTabs(p, lineEnd, s, e, 8) == 8) {
            quint64 key = 0;
            SchedCard c;
            if (parseKey(s[1], e[1], &key) && parseDouble(s[2], e[2], &c.stability)
                && parseDouble(s[3], e[3], &c.difficulty) && parseDay(s[4], e[4], &c.lastDay)
                && parseDay(s[5], e[5], &c.dueDay) && parseInt(s[6], e[6], &c.reviews)
                && parseInt(s[7], e[7], &c.lapses)) {
                if (SchedUnit *u = unitFor(s[0], e[0]))
                    u->cards.insert(key, c);
            }
        }
        p = next;
    }
    // Units whose every line was unreadable leave nothing behind.
    for (auto it = store->begin(); it != store->end();) {
        if (it->cards.isEmpty() && it->recall.empty())
            it = store->erase(it);
        else
            ++it;
    }
    // Empty bytes never reach a version line and count as WrongVersion; a file holding only the
    // version line gives an empty store and Ok.
    return first ? SchedRead::WrongVersion : SchedRead::Ok;
}

QByteArray SchedStore_Serialize(const ScheduleStore &store)
{
    QByteArray out;
    qsizetype cards = 0;
    for (const SchedUnit &u : store)
        cards += u.cards.size();
    // Reserves about 90 bytes per card line; this is an estimate only.
    out.reserve(64 + cards * 90);
    out += kVersionLine;
    out += '\n';
    // Units in name order, so that the file does not change when nothing did.
    QStringList units = store.keys();
    std::sort(units.begin(), units.end());
    char num[64];
    const auto appendDouble = [&](double v) {
        // Values are written fixed with six decimals, so a reloaded value keeps six decimals; 1e6,
        // the largest value parseDouble accepts, fits in num.
        const auto r = std::to_chars(num, num + sizeof num, v, std::chars_format::fixed, 6);
        out.append(num, r.ptr - num);
    };
    for (const QString &name : units) {
        const SchedUnit &u = store[name];
        const QByteArray unit = unitToFile(name);
        // QHash order varies, so the keys are sorted for the same reason as the units.
        std::vector<quint64> keys(u.cards.keyBegin(), u.cards.keyEnd());
        std::sort(keys.begin(), keys.end());
        for (quint64 key : keys) {
            const SchedCard &c = u.cards[key];
            out += unit;
            out += '\t';
            const int n = std::snprintf(num, sizeof num, "%016llx", static_cast<unsigned long long>(key));
            out.append(num, n);
            out += '\t';
            appendDouble(c.stability);
            out += '\t';
            appendDouble(c.difficulty);
            out += '\t';
            appendDay(out, c.lastDay);
            out += '\t';
            appendDay(out, c.dueDay);
            out += '\t';
            out += QByteArray::number(c.reviews);
            out += '\t';
            out += QByteArray::number(c.lapses);
            out += '\n';
        }
        // Recall lines follow the unit's card lines, so all lines of a unit stay together for the
        // unit reuse in SchedStore_Parse.
        for (const auto &[day, r] : u.recall) {
            out += '=';
            out += unit;
            out += '\t';
            appendDay(out, day);
            out += '\t' + QByteArray::number(r.answers) + '\t' + QByteArray::number(r.right) + '\n';
        }
    }
    return out;
}

// ---- Following the units -----------------------------------------------------------------

bool SchedStore_Delete(ScheduleStore &store, const QString &unit)
{
    if (unit.isEmpty())
        return false;
    bool changed = false;
    // Each name that UnitPath_WithCompanion gives for the unit loses its lines; the result is true
    // when any of them had some.
    for (const QString &u : UnitPath_WithCompanion(unit))
        changed = store.remove(u) > 0 || changed;
    return changed;
}

bool SchedStore_DeleteDir(ScheduleStore &store, const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const UnitFolder folder(dir);
    bool changed = false;
    for (auto it = store.begin(); it != store.end();) {
        // Every unit for which UnitFolder::holds is true goes.
        if (folder.holds(it.key())) {
            it = store.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    return changed;
}

bool SchedStore_Rename(ScheduleStore &store, const QString &oldUnit, const QString &newUnit)
{
    bool changed = false;
    // Each pair that UnitPath_Renames gives is moved on its own, and a pair without lines changes
    // nothing.
    for (const UnitRename &r : UnitPath_Renames(oldUnit, newUnit))
        changed = renameExact(store, r.from, r.to) || changed;
    return changed;
}

bool SchedStore_RenameDir(ScheduleStore &store, const QString &oldDir, const QString &newDir)
{
    if (oldDir.isEmpty() || newDir.isEmpty())
        return false;
    const UnitFolder from(oldDir);
    const UnitFolder to(newDir);
    // The names are gathered first, because renameExact erases and inserts in the hash that is
    // being walked.
    QStringList moving;
    for (auto it = store.cbegin(); it != store.cend(); ++it) {
        if (from.holds(it.key()))
            moving << it.key();
    }
    for (const QString &unit : moving)
        renameExact(store, unit, from.movedTo(unit, to));
    return !moving.isEmpty();
}

bool SchedStore_FinishMoves(ScheduleStore &store, const std::vector<TendMove> &moves,
                            const std::function<bool(const QString &)> &exists)
{
    // As in the progress log. A move already followed finds no lines under the old name
    // and changes nothing.
    return TendMoves_Follow(store, moves, exists, SchedStore_Rename, SchedStore_RenameDir);
}

bool SchedStore_Prune(ScheduleStore &store, const std::function<bool(const QString &)> &unitExists)
{
    bool changed = false;
    for (auto it = store.begin(); it != store.end();) {
        // Every unit for which unitExists is false goes, with its cards and its recall days.
        if (!unitExists(it.key())) {
            it = store.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    return changed;
}

// ---- Answers, edits and what is due ----------------------------------------------------

void SchedStore_Answer(ScheduleStore &store, const QString &unit, quint64 key, FsrsRating rating, qint64 today,
                       double retention)
{
    // An entry outside any unit is not scheduled.
    if (unit.isEmpty())
        return;
    // Creates the unit's record when it has none.
    SchedUnit &u = store[unit];
    auto it = u.cards.find(key);
    SchedCard c;
    FsrsState state;
    if (it == u.cards.end()) {
        // A first answer starts the card through Fsrs_First and counts neither as a recall nor as
        // a lapse.
        state = Fsrs_First(rating);
    } else {
        c = it.value();
        const qint64 elapsed = std::max<qint64>(0, today - c.lastDay);
        // Only answers to cards that were due count toward the retention reached; a review before
        // its due day does not.
        if (c.dueDay <= today) {
            SchedRecall &r = u.recall[today];
            ++r.answers;
            if (rating != FsrsRating::Again)
                ++r.right;
        }
        // Elapsed days are at least 0, so a clock set back gives the same-day formula, and at most
        // 1,000,000, so the int cannot overflow.
        state = Fsrs_Next({ c.stability, c.difficulty }, rating, int(std::min<qint64>(elapsed, 1000000)));
    }
    c.stability = state.stability;
    c.difficulty = state.difficulty;
    c.lastDay = today;
    // Fsrs_IntervalDays gives at least 1, so a card is never due again on the day it was answered.
    c.dueDay = today + Fsrs_IntervalDays(state.stability, retention);
    ++c.reviews;
    if (rating == FsrsRating::Again && it != u.cards.end())
        ++c.lapses;
    // The insert replaces the card held under the key before.
    u.cards.insert(key, c);
    // Only the last 30 days make the retention reached.
    while (!u.recall.empty() && u.recall.begin()->first <= today - kSchedRecallDays)
        u.recall.erase(u.recall.begin());
}

bool SchedStore_Rekey(ScheduleStore &store, const QString &unit, const std::vector<quint64> &before,
                      const std::vector<quint64> &after)
{
    auto uit = store.find(unit);
    if (uit == store.end())
        return false;
    QHash<quint64, SchedCard> &cards = uit->cards;
    // Sets are used for membership, while before and after keep their order for the places.
    const QSet<quint64> beforeSet(before.begin(), before.end());
    const QSet<quint64> afterSet(after.begin(), after.end());
    std::vector<std::pair<size_t, quint64>> went; // place in the unit, key
    std::vector<std::pair<size_t, quint64>> came;
    // went holds the keys that the edit removed and came the keys it added, each with its place in
    // its own list.
    for (size_t i = 0; i < before.size(); ++i) {
        if (!afterSet.contains(before[i]))
            went.emplace_back(i, before[i]);
    }
    for (size_t i = 0; i < after.size(); ++i) {
        if (!beforeSet.contains(after[i]))
            came.emplace_back(i, after[i]);
    }
    bool changed = false;
    const auto carry = [&](quint64 from, quint64 to) {
        auto it = cards.find(from);
        // When there is no card to carry, or a card already sits at the target, both stay as they
        // are.
        if (it == cards.end() || cards.contains(to))
            return;
        const SchedCard c = it.value();
        cards.erase(it);
        cards.insert(to, c);
        changed = true;
    };
    // When as many keys went as came, they pair up in order, so editing the texts of entries hands
    // each its schedule; before A B C and after A X C, B's card becomes X's.
    if (went.size() == came.size()) {
        for (size_t i = 0; i < went.size(); ++i)
            carry(went[i].second, came[i].second);
    } else {
        // Otherwise only keys at the same place pair up: before A B C and after A X Y C give went
        // (1, B) and came (1, X) and (2, Y), so B's card goes to X and Y starts new.
        QHash<size_t, quint64> cameAt;
        for (const auto &[place, key] : came)
            cameAt.insert(place, key);
        for (const auto &[place, key] : went) {
            if (cameAt.contains(place))
                carry(key, cameAt.value(place));
        }
    }
    // Lines of entries no longer in the unit go.
    for (auto it = cards.begin(); it != cards.end();) {
        if (!afterSet.contains(it.key())) {
            it = cards.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    // A unit left without cards or recall days is dropped, as SchedStore_Parse would drop it.
    if (cards.isEmpty() && uit->recall.empty())
        store.erase(uit);
    return changed;
}

std::vector<quint64> Sched_UnitKeys(const std::vector<MainVoc> &vocs)
{
    std::vector<quint64> keys;
    keys.reserve(vocs.size());
    for (const MainVoc &m : vocs) {
        // Entries and sub items whose two texts are both empty get no key; the same pair twice
        // gives the same key twice.
        if (!m.Foreign.isEmpty() || !m.Native.isEmpty())
            keys.push_back(Sched_Key(m.Foreign, m.Native));
        for (const SubItem &s : m.SubItems) {
            if (!s.Foreign.isEmpty() || !s.Native.isEmpty())
                keys.push_back(Sched_Key(s.Foreign, s.Native));
        }
    }
    return keys;
}

SchedToday SchedStore_DoneToday(const ScheduleStore &store, qint64 today)
{
    SchedToday done;
    for (const SchedUnit &u : store) {
        for (const SchedCard &c : u.cards) {
            // A card reviewed today with only one review in all was new today; any other card
            // reviewed today counts as a review.
            if (c.lastDay == today)
                ++(c.reviews == 1 ? done.fresh : done.reviews);
        }
    }
    return done;
}

int SchedStore_DueCount(const ScheduleStore &store, const QString &unit, qint64 day)
{
    auto it = store.constFind(unit);
    if (it == store.cend())
        return 0;
    int n = 0;
    for (const SchedCard &c : it->cards)
        n += c.dueDay <= day ? 1 : 0;
    return n;
}

SchedUnitStats SchedStore_UnitStats(const ScheduleStore &store, const QString &unit, const std::vector<quint64> &keys,
                                    qint64 today, int days)
{
    SchedUnitStats s;
    // forecast[i] counts the cards due i days from today; a negative days gives an empty forecast.
    s.forecast.assign(size_t(std::max(0, days)), 0);
    auto it = store.constFind(unit);
    const SchedUnit empty;
    const SchedUnit &u = it == store.cend() ? empty : it.value();
    QSet<quint64> seen;
    for (quint64 key : keys) {
        // Keys that appear more than once in the unit are counted once.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        auto c = u.cards.constFind(key);
        if (c == u.cards.cend()) {
            ++s.fresh;
            continue;
        }
        // A card counts as known once its stability reaches kSchedKnownDays.
        ++(c->stability >= kSchedKnownDays ? s.known : s.learning);
        // Overdue cards fall on day 0, and cards due on day `days` or later are left out.
        const qint64 offset = std::max<qint64>(0, c->dueDay - today);
        if (offset < days)
            ++s.forecast[size_t(offset)];
    }
    for (const auto &[day, r] : u.recall) {
        // This is the same window that SchedStore_Answer keeps: the last kSchedRecallDays days up
        // to today.
        if (day > today - kSchedRecallDays && day <= today) {
            s.recallAnswers += r.answers;
            s.recallRight += r.right;
        }
    }
    return s;
}

// ---- The current user's schedule -------------------------------------------------------

namespace {

// The schedule of the user logged in, and whether it holds changes that Sched_SaveIfChanged has
// yet to write.
ScheduleStore g_store;
bool g_changed = false;

QString optionsFile(const QString &name)
{
    // Without a logged-in user every path is empty, and the functions that use it do nothing.
    if (!User_IsLoggedIn())
        return QString();
    return AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name + QStringLiteral("/options/") + name;
}

bool pathExists(const QString &rel)
{
    const QFileInfo fi(AppInfo.usersDir + QLatin1Char('/') + rel);
    // A symbolic link counts as present even when its target is gone.
    return fi.exists() || fi.isSymLink();
}

void followUnits(const QString &from, const QString &to,
                 bool (*change)(ScheduleStore &, const QString &, const QString &))
{
    const QString fromRel = Path_GetUserRelative(from);
    const QString toRel = Path_GetUserRelative(to);
    // A path outside the users folder has no schedule lines to follow.
    if (fromRel.isEmpty() || toRel.isEmpty())
        return;
    if (change(g_store, fromRel, toRel))
        Sched_Save();
}

} // namespace

ScheduleStore &Sched_Store()
{
    return g_store;
}

QString Sched_FilePath()
{
    return optionsFile(QStringLiteral("Schedule.dat"));
}

void Sched_Reset()
{
    g_store.clear();
    g_changed = false;
}

void Sched_Load()
{
    // Reset first, so every failure below leaves an empty schedule.
    Sched_Reset();
    const QString path = Sched_FilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QFile f(path);
    QByteArray bytes;
    bool ok = f.open(QIODevice::ReadOnly);
    // The size is checked before reading, so a file above the limit is never loaded.
    if (ok && f.size() > kSchedMaxFileBytes) {
        Error_Report(QStringLiteral("Fehler beim Laden des Lernplans."), QStringLiteral("Sched_Load()"),
                     File_Failure(path, QStringLiteral("Die Datei ist zu groß."), false).details(), 0);
        return;
    }
    if (ok) {
        try {
            // readAll may throw bad_alloc, which counts as a failed read.
            bytes = f.readAll();
        } catch (const std::bad_alloc &) {
            ok = false;
        }
        ok = ok && f.error() == QFileDevice::NoError;
    }
    if (!ok) {
        Error_Report(QStringLiteral("Fehler beim Laden des Lernplans."), QStringLiteral("Sched_Load()"),
                     File_Failure(path, f.errorString(), false).details(), 0);
        return;
    }
    // An empty file counts as a wrong version too.
    if (SchedStore_Parse(bytes, &g_store) == SchedRead::WrongVersion) {
        g_store.clear();
        MsgBox(QStringLiteral("Das Format des Lernplans (Schedule.dat) ist ungültig! Fällige Vokabeln werden neu "
                              "geplant."),
               MsgButtons::OK, MsgIcon::Exclamation);
        // The unreadable file is kept beside the new one, so that nothing of it is lost.
        QFile::remove(path + QStringLiteral(".alt"));
        QFile::rename(path, path + QStringLiteral(".alt"));
        return;
    }
    // Moves a kill cut short: the lines are still under the old names.
    QFile journal(Tends_MovesFilePath());
    std::vector<TendMove> pending;
    // A journal that is missing or cannot be opened gives no pending moves.
    if (journal.open(QIODevice::ReadOnly))
        pending = TendMoves_Parse(journal.read(kTendsMaxFileBytes));
    bool changed = SchedStore_FinishMoves(g_store, pending, pathExists);
    // Lines of units that are gone go, but not while moves are being finished: a
    // companion file left behind by a kill is moved only by the progress log's load.
    if (pending.empty())
        changed = SchedStore_Prune(g_store, pathExists) || changed;
    if (changed)
        Sched_Save();
}

bool Sched_Save()
{
    const QString path = Sched_FilePath();
    if (path.isEmpty())
        return false;
    const QString optionsDir = QFileInfo(path).absolutePath();
    // The options folder is made only when the user's folder exists, so a user folder removed
    // meanwhile is not made anew.
    if (QFileInfo(QFileInfo(optionsDir).absolutePath()).isDir())
        QDir().mkpath(optionsDir);
    const TextFileResult w = TextFile_WriteAll(path, SchedStore_Serialize(g_store));
    if (!w.ok) {
        Error_Report(QStringLiteral("Fehler beim Schreiben des Lernplans."), QStringLiteral("Sched_Save()"),
                     File_Failure(path, w.error, true).details(), 0);
        return false;
    }
    // The changed flag clears only on success, so Sched_SaveIfChanged tries again after a failed
    // write.
    g_changed = false;
    return true;
}

void Sched_SaveIfChanged()
{
    if (g_changed)
        Sched_Save();
}

void Sched_MarkChanged()
{
    g_changed = true;
}

void Sched_Delete(const QString &unit)
{
    // Saves only when lines were removed.
    if (SchedStore_Delete(g_store, unit))
        Sched_Save();
}

void Sched_DeleteDir(const QString &dir)
{
    if (SchedStore_DeleteDir(g_store, dir))
        Sched_Save();
}

void Sched_Rename(const QString &oldPath, const QString &newPath)
{
    followUnits(oldPath, newPath, SchedStore_Rename);
}

void Sched_RenameDir(const QString &oldPath, const QString &newPath)
{
    followUnits(oldPath, newPath, SchedStore_RenameDir);
}

std::vector<quint64> Sched_KeysBeforeSave(const QString &path)
{
    const QString rel = Path_GetUserRelative(path);
    // Must run before the edited unit is written, because it reads the old file for the keys
    // before the edit; the result is empty when the unit has no schedule or the old file cannot be
    // read.
    if (rel.isEmpty() || !g_store.contains(rel))
        return {};
    const UnitReadResult old = Unit_ReadFile(path, AppInfo.unitFormatVersion);
    return old.status == UnitReadStatus::Ok ? Sched_UnitKeys(old.vocs) : std::vector<quint64>();
}

void Sched_FollowEdit(const QString &path, const std::vector<quint64> &before, const std::vector<MainVoc> &after)
{
    const QString rel = Path_GetUserRelative(path);
    // Empty before keys mean that Sched_KeysBeforeSave found nothing to follow.
    if (rel.isEmpty() || !g_store.contains(rel) || before.empty())
        return;
    if (SchedStore_Rekey(g_store, rel, before, Sched_UnitKeys(after)))
        Sched_Save();
}

// ---- The user's choices ----------------------------------------------------------------

SchedSettings Sched_Settings()
{
    SchedSettings s;
    const QString path = optionsFile(QStringLiteral("Schedule.ini"));
    // Without the file, every choice keeps its default.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return s;
    QSettings ini(path, QSettings::IniFormat);
    // A value that is no whole number keeps its default; one out of range is held to it.
    const auto number = [&ini](const char *key, int fallback, int low, int high) {
        bool ok = false;
        // Surrounding spaces are allowed, and a value out of range is held to it: 5000 for
        // NeuProTag becomes 999.
        const int v = ini.value(QStringLiteral("Faellig/") + QLatin1String(key)).toString().trimmed().toInt(&ok);
        return ok ? std::clamp(v, low, high) : fallback;
    };
    s.dueOnly = ini.value(QStringLiteral("Faellig/NurFaellige"), false).toBool();
    s.newPerDay = number("NeuProTag", s.newPerDay, 0, 999);
    s.reviewsPerDay = number("WiederholungenProTag", s.reviewsPerDay, 0, 9999);
    // Retention is read in whole percent, from 70 to 97.
    s.retention = number("Behaltensquote", s.retention, 70, 97);
    return s;
}

void Sched_SetSettings(const SchedSettings &s)
{
    const QString path = optionsFile(QStringLiteral("Schedule.ini"));
    if (path.isEmpty())
        return;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Faellig/NurFaellige"), s.dueOnly);
    ini.setValue(QStringLiteral("Faellig/NeuProTag"), s.newPerDay);
    ini.setValue(QStringLiteral("Faellig/WiederholungenProTag"), s.reviewsPerDay);
    ini.setValue(QStringLiteral("Faellig/Behaltensquote"), s.retention);
    // Writes the values out now rather than when ini is destroyed.
    ini.sync();
}

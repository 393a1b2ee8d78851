// The driver of the kill test (kill_rewrites.sh): rewrites the files the program keeps
// rewriting, through the program's own functions, for a script that kills it with
// SIGKILL at random moments and then checks every file; and runs the lesson manager's
// renames and moves, killed at random moments or right before or after each file step,
// for a check that no unit's results (progress log and schedule lines) are lost.
//
//   killdriver prepare DIR   makes a user with a 30,000-entry unit, a progress log of
//                            2,000 units, a schedule of 30,000 entries, an option
//                            set and a settings file of 40 accounts under DIR, each
//                            in its first form; writes the
//                            bytes of both forms of each file to DIR/expect/<file>.1|2
//                            and the files' paths to DIR/files.
//   killdriver run DIR       prints "ready" once set up, then rewrites the five files
//                            in turn, each alternately in its second and first form,
//                            until it is killed.
//   killdriver lm-prepare DIR  makes a user whose folder holds two units (one with its
//                            file of unknown entries), two folders and a log with the
//                            units' results and their schedule lines.
//   killdriver lm-run DIR N  logs in and runs a round of renames and moves of units and
//                            folders that ends where it began: with N = 0 over and over
//                            (printing "ready" first) until killed; otherwise once, killing
//                            itself at the N-th point before or after a file step, or
//                            printing "done" when the round has fewer points.
//   killdriver lm-check DIR  logs in as the program does and checks that each unit is
//                            there with its results (and the companion's) in the log
//                            and its line in the schedule;
//                            prints what is wrong and ends with 1 otherwise.

#include "base/appinfo.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "base/textfile.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/fileops.h"
#include "lessonmanager/lessonmanager.h"
#include "optionsets/optionsetfile.h"
#include "shell/programrecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>

namespace {

struct Form {
    std::vector<MainVoc> unit;
    TendencyLog log;
    ScheduleStore schedule;
    TestPaneOptions options;
    std::vector<UserRecord> users;
};

// The two forms differ in every file, at its start and at its end.
Form makeForm(int which)
{
    Form f;
    f.unit.resize(20000);
    for (int i = 0; i < 20000; ++i) {
        MainVoc &m = f.unit[size_t(i)];
        m.Foreign = QStringLiteral("Wort %1 mit Umlauten äöü").arg(i);
        m.Native = QStringLiteral("word %1").arg(i);
        m.SubItems.resize(2);
        if (i % 2 == 0)
            m.SubItems[0] = SubItem { QStringLiteral("Beispiel %1").arg(i), QStringLiteral("example"), {}, {} };
    }
    f.unit.front().Remark = QStringLiteral("Form %1").arg(which);
    f.unit.back().Remark = QStringLiteral("Form %1").arg(which);
    for (int u = 0; u < 2000; ++u) {
        TendencyEntry e;
        e.Unit = QStringLiteral("Anna/Ordner %1/Lektion %2.wdu").arg(u % 40).arg(u);
        for (int r = 0; r < 10; ++r)
            e.Results.push_back({ (u + r * which) % 101, QStringLiteral("0%1.01.24 10:00").arg(which) });
        f.log.push_back(std::move(e));
    }
    for (int e = 0; e < 30000; ++e) {
        SchedCard c;
        c.stability = 1.5 + e % 97 + which;
        c.difficulty = 1 + e % 9;
        c.lastDay = 2461000 + e % 30;
        c.dueDay = c.lastDay + which + e % 50;
        c.reviews = 1 + e % 7;
        f.schedule[QStringLiteral("Anna/Ordner %1/Lektion %2.wdu").arg(e % 40).arg(e % 300)].cards.insert(quint64(e),
                                                                                                          c);
    }
    f.options.tolerance = which == 1 ? 20 : 60;
    f.users.assign(41, UserRecord());
    for (int n = 1; n <= 40; ++n) {
        UserRecord &user = f.users[size_t(n)];
        user.name = QStringLiteral("Benutzer %1").arg(n);
        user.assistantActive = which == 1 ? 1 : 0;
        for (FontSetting &font : user.fonts)
            font = FontSetting { QStringLiteral("Arial"), 0, 0, which == 1 ? 10 : 12 };
    }
    return f;
}

struct Files {
    QString unit;
    QString log;
    QString schedule;
    QString options;
    QString settings;
};

Files setUp(const QString &dir)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + QStringLiteral("/config")));
    Program_ResetRecords();
    AppInfo_Init();
    AppInfo.programDir = AppInfo_DataDir();
    AppInfo.usersDir = AppInfo.programDir + QStringLiteral("Users");
    Users.assign(2, UserRecord());
    Users[1].name = QStringLiteral("Anna");
    AppState.userIndex = 1;
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/options"));
    QDir().mkpath(QFileInfo(Settings_FilePath()).path());
    AppState.editor.props = UnitProps { QStringLiteral("Großer Wortschatz"), QString(), QStringLiteral("01.02.2024"),
                                        QStringLiteral("00.00.0000") };
    return { AppInfo.usersDir + QStringLiteral("/Anna/gross.wdu"), Tends_FilePath(), Sched_FilePath(),
             OptionSet_Path(OptionSetKind::Test, QStringLiteral("Abend")), Settings_FilePath() };
}

// Each rewrite through the function the program uses for it.
void writeAll(const Files &files, const Form &form, const std::function<void(const QString &)> &written)
{
    UnitVocs = form.unit;
    Files_SaveUnit(files.unit, false, 1);
    written(files.unit);
    AppState.tendencies = form.log;
    Tends_Save();
    written(files.log);
    Sched_Store() = form.schedule;
    Sched_Save();
    written(files.schedule);
    OptionSet_Write(files.options, OptionSet_TestLine(form.options));
    written(files.options);
    const UserRecord anna = Users[1];
    Users = form.users;
    Settings_Save();
    Users.assign(2, UserRecord());
    Users[1] = anna;
    written(files.settings);
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- The lesson manager's renames and moves --------------------------------------------

// The units of the round: a marker in their description finds them wherever they are,
// and each has its own score in the log (the first also one for its companion).
struct LmUnit {
    const char *marker;
    int score;
    int companionScore; // -1: no companion
};
const LmUnit kLmUnits[] = { { "Inhalt Verben", 81, 82 }, { "Inhalt Farben", 83, -1 } };

// Answers the rename boxes in turn; every question is answered Yes.
class LmPrompter : public Prompter {
public:
    std::deque<QString> answers;
    MsgResult message(const MsgRequest &) override { return MsgResult::Yes; }
    QString input(const InputRequest &) override
    {
        if (answers.empty())
            return QString();
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { }
};

QByteArray lmUnitFile(const char *marker)
{
    return Text_QuotedLine(QStringLiteral("v1.00")) + Text_QuotedLine(QStringLiteral("i0;01.02.2024;1;00.00.0000"))
        + Text_QuotedLine(QStringLiteral("i1;") + QString::fromUtf8(marker)) + Text_QuotedLine(QStringLiteral("i2;"))
        + Text_QuotedLine(QStringLiteral("1<;>M<;>house<;>Haus<;><;>"));
}

bool lmWrite(const QString &rel, const QByteArray &bytes)
{
    const QString path = AppInfo.usersDir + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(path).path());
    return TextFile_WriteAll(path, bytes).ok;
}

TendencyEntry lmLogged(const QString &unit, int score)
{
    TendencyEntry e;
    e.Unit = unit;
    e.Results.push_back({ score, QStringLiteral("12.12.02 18:55") });
    return e;
}

int lmPrepare()
{
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/Latein"));
    if (!lmWrite(QStringLiteral("Anna/Verben.wdu"), lmUnitFile(kLmUnits[0].marker))
        || !lmWrite(QStringLiteral("Anna/Verben.wd1"), lmUnitFile("Unbekannte Verben"))
        || !lmWrite(QStringLiteral("Anna/Englisch/Farben.wdu"), lmUnitFile(kLmUnits[1].marker)))
        return 1;
    AppState.tendencies = { lmLogged(QStringLiteral("Anna/Verben.wdu"), kLmUnits[0].score),
                            lmLogged(QStringLiteral("Anna/Verben.wd1"), kLmUnits[0].companionScore),
                            lmLogged(QStringLiteral("Anna/Englisch/Farben.wdu"), kLmUnits[1].score) };
    Tends_Save();
    // Each unit's schedule line has its score as its key.
    for (const TendencyEntry &e : AppState.tendencies) {
        SchedCard c;
        c.stability = 2;
        c.difficulty = 5;
        c.lastDay = c.dueDay = 2461000;
        Sched_Store()[e.Unit].cards.insert(quint64(e.Results[0].Score), c);
    }
    return Sched_Save() ? 0 : 1;
}

// One round: a unit and a folder renamed, both units moved by cut and paste, and all of
// it undone the same ways, so that the round ends where it began.
void lmRound(LmPrompter &prompter)
{
    QString name;
    auto rename = [&](const QString &folder, const QString &unit, const QString &to) {
        prompter.answers.push_back(to);
        if (unit.isEmpty())
            FileOps_RenameDir(folder, &name);
        else
            FileOps_RenameUnit(folder, unit, &name);
    };
    auto move = [](const QString &unit, const QString &folder) {
        SourceFileRecord source { unit, false };
        FileOps_Paste(source, folder, {});
    };
    rename(QStringLiteral("Anna"), QStringLiteral("Verben"), QStringLiteral("Zeitwörter"));
    rename(QStringLiteral("Anna/Englisch"), QString(), QStringLiteral("English"));
    move(QStringLiteral("Anna/Zeitwörter.wdu"), QStringLiteral("Anna/Latein"));
    move(QStringLiteral("Anna/English/Farben.wdu"), QStringLiteral("Anna"));
    rename(QStringLiteral("Anna/Latein"), QStringLiteral("Zeitwörter"), QStringLiteral("Verben"));
    move(QStringLiteral("Anna/Latein/Verben.wdu"), QStringLiteral("Anna"));
    move(QStringLiteral("Anna/Farben.wdu"), QStringLiteral("Anna/English"));
    rename(QStringLiteral("Anna/English"), QString(), QStringLiteral("Englisch"));
}

int lmRun(int killAt)
{
    LmPrompter prompter;
    Prompter_Install(&prompter);
    Sched_Load();
    Tends_Load();
    int point = 0;
    auto maybeKill = [&] {
        if (killAt > 0 && ++point == killAt)
            std::raise(SIGKILL);
    };
    LessonManager_SetFaultHook([&](const QString &, const QString &) {
        maybeKill();
        return false;
    });
    LessonManager_SetStepHook([&](const QString &, const QString &) { maybeKill(); });
    if (killAt > 0) {
        lmRound(prompter);
        std::printf("done\n");
        return 0;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        lmRound(prompter);
}

int lmCheck()
{
    LmPrompter prompter;
    Prompter_Install(&prompter);
    // As the login does: the schedule first, while the journal is still there.
    Sched_Load();
    Tends_Load();
    const QString user = AppInfo.usersDir + QStringLiteral("/Anna");
    auto scheduled
        = [](const QString &unit, int score) { return Sched_Store().value(unit).cards.contains(quint64(score)); };
    auto scoreOf = [](const QString &unit) {
        const int i = Tends_GetIndex(unit);
        return i < 0 || AppState.tendencies[size_t(i)].Results.empty()
            ? -1
            : AppState.tendencies[size_t(i)].Results[0].Score;
    };
    int failures = 0;
    for (const LmUnit &u : kLmUnits) {
        QStringList places;
        bool kept = false;
        QDirIterator it(user, { QStringLiteral("*.wdu") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || !f.readAll().contains(u.marker))
                continue;
            const QString rel = Path_GetUserRelative(path);
            places << rel;
            const QString companion = Path_CompanionForm(rel);
            if (scoreOf(rel) == u.score && scheduled(rel, u.score)
                && (u.companionScore < 0
                    || (scoreOf(companion) == u.companionScore && scheduled(companion, u.companionScore)
                        && QFileInfo::exists(AppInfo.usersDir + QLatin1Char('/') + companion))))
                kept = true;
        }
        if (places.isEmpty() || !kept) {
            std::fprintf(stderr, "\"%s\" at [%s]: results lost; log: %s\nschedule: %s\n", u.marker,
                         qPrintable(places.join(QStringLiteral(", "))),
                         TendLog_Serialize(AppState.tendencies, AppInfo.logFormatVersion).constData(),
                         SchedStore_Serialize(Sched_Store()).constData());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Wendrel"));
    if (argc < 3) {
        std::fprintf(stderr, "usage: killdriver prepare|run|lm-prepare|lm-check DIR, killdriver lm-run DIR N\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const Files files = setUp(dir);
    if (mode == QLatin1String("lm-prepare"))
        return lmPrepare();
    if (mode == QLatin1String("lm-run"))
        return lmRun(argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0);
    if (mode == QLatin1String("lm-check"))
        return lmCheck();
    const Form first = makeForm(1);
    const Form second = makeForm(2);

    if (mode == QLatin1String("prepare")) {
        QDir().mkpath(dir + QStringLiteral("/expect"));
        QFile list(dir + QStringLiteral("/files"));
        if (!list.open(QIODevice::WriteOnly))
            return 1;
        // Both forms as the writers make them, then the first form in place.
        for (const int number : { 2, 1 }) {
            writeAll(files, number == 1 ? first : second, [&](const QString &path) {
                const QString name = QFileInfo(path).fileName();
                QFile expect(dir + QStringLiteral("/expect/") + name + QLatin1Char('.') + QString::number(number));
                if (!expect.open(QIODevice::WriteOnly) || expect.write(contentOf(path)) < 0)
                    std::exit(1);
                if (number == 1)
                    list.write(QFile::encodeName(path) + '\n');
            });
        }
        return 0;
    }
    if (mode != QLatin1String("run"))
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int round = 0;; ++round)
        writeAll(files, round % 2 == 0 ? second : first, [](const QString &) {});
}

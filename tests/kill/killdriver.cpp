// The driver of the kill test (kill_rewrites.sh): rewrites the files the program keeps
// rewriting, through the program's own functions, for a script that kills it with
// SIGKILL at random moments and then checks every file.
//
//   killdriver prepare DIR   makes a user with a 30,000-entry unit, a progress log of
//                            2,000 units, an option set and a settings file of 40
//                            accounts under DIR, each in its first form; writes the
//                            bytes of both forms of each file to DIR/expect/<file>.1|2
//                            and the files' paths to DIR/files.
//   killdriver run DIR       prints "ready" once set up, then rewrites the four files
//                            in turn, each alternately in its second and first form,
//                            until it is killed.

#include "base/appinfo.h"
#include "base/records.h"
#include "base/settings.h"
#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "optionsets/optionsetfile.h"
#include "shell/programrecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

namespace {

struct Form {
    std::vector<MainVoc> unit;
    TendencyLog log;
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
    return { AppInfo.usersDir + QStringLiteral("/Anna/gross.wdu"), Tends_FilePath(),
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Wendrel"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: killdriver prepare|run DIR\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const Files files = setUp(dir);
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

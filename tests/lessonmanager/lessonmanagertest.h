#pragma once
// Helpers of the lesson-manager tests: units with chosen header values put into the
// user's folder, the progress log as it stands in memory and on disk, and the moves a
// kill can cut short.

#include "base/records.h"
#include "base/textfile.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/tendencies.h"
#include "lessonmanager/fileops.h"
#include "lessonmanager/lessonmanager.h"
#include "tests/common/testsupport.h"
#include "tests/lessonfiles/lessonfilestest.h"

#include <QFile>
#include <QSet>

// A unit file with the given header values and one entry.
inline QByteArray unitFile(const QString &created = QStringLiteral("01.02.2024"), int count = 1,
                           const QString &lastTest = QStringLiteral("00.00.0000"), const QString &description = {},
                           const QString &notes = {})
{
    return quotedLines({ QStringLiteral("v1.00"), QStringLiteral("i0;%1;%2;%3").arg(created).arg(count).arg(lastTest),
                         QStringLiteral("i1;") + description, QStringLiteral("i2;") + notes,
                         QStringLiteral("1<;>M<;>house<;>Haus<;><;>") });
}

// Puts units (paths relative to the users folder) with their default header in place.
inline void putUnits(const QStringList &units)
{
    for (const QString &u : units)
        putUserFile(u, unitFile());
}

inline QString userPath(const QString &rel)
{
    return AppInfo.usersDir + QLatin1Char('/') + rel;
}

inline bool existsRel(const QString &rel)
{
    return QFileInfo::exists(userPath(rel));
}

// A log entry with one result, as a test that ran before would have left it.
inline TendencyEntry logged(const QString &unit, int score)
{
    TendencyEntry e;
    e.Unit = unit;
    e.Results.push_back({ score, QStringLiteral("12.12.02 18:55") });
    return e;
}

// The units of the log in memory (free slots left out) with their newest score.
inline QMap<QString, int> logInMemory()
{
    QMap<QString, int> out;
    for (const TendencyEntry &e : AppState.tendencies) {
        if (!e.Unit.isEmpty())
            out.insert(e.Unit, e.Results.empty() ? -1 : e.Results.front().Score);
    }
    return out;
}

// The unit lines of the log file on disk, "\" as written there.
inline QStringList logOnDisk()
{
    QStringList units;
    QStringList lines;
    TextFile_ReadLines(Tends_FilePath(), &lines, kTendsMaxFileBytes);
    for (const QString &l : lines) {
        if (l.startsWith(QLatin1String("[Unit:")))
            units << l.mid(6, l.size() - 7);
    }
    return units;
}

// The schedule, the progress log and the move journal as a kill right behind an
// operation's last file step leaves them on disk.
struct DiskAtKill {
    QByteArray schedule;
    QByteArray log;
    QByteArray journal;
};

// Runs one of the moves a kill can cut short on Anna's folder Englisch (with the unit
// Verben and its companion): 0 renames the unit Verben to Neu, 1 renames the folder to
// English, 2 moves Verben into Anna/Eng. The three files are read behind every file step,
// so that `atKill` ends up with what the last one left. The operation's result.
inline FileOpResult moveRecordingLastStep(TestEnv &env, int operation, DiskAtKill *atKill)
{
    LessonManager_SetStepHook([atKill](const QString &, const QString &) {
        atKill->schedule = readBytes(Sched_FilePath());
        atKill->log = readBytes(Tends_FilePath());
        atKill->journal = readBytes(Tends_MovesFilePath());
    });
    QString newName;
    FileOpResult r = FileOpResult::Cancelled;
    if (operation == 0) {
        env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Neu"));
        r = FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName);
    } else if (operation == 1) {
        env.prompter.expectInput(QStringLiteral("folgenden Ordner"), QStringLiteral("English"));
        r = FileOps_RenameDir(QStringLiteral("Anna/Englisch"), &newName);
    } else {
        SourceFileRecord source { QStringLiteral("Anna/Englisch/Verben.wdu"), false };
        r = FileOps_Paste(source, QStringLiteral("Anna/Eng"), { QStringLiteral("Farben") });
    }
    LessonManager_SetStepHook(nullptr);
    return r;
}

#pragma once
// Shared by the fuzz targets: a private data and configuration folder (in memory under
// /dev/shm when there is one, so that the many rewrites cost no disk), fresh records with
// the user "Anna" logged in, message boxes answered silently, error reports neither
// written to the error log nor ending the program, and Qt's warnings kept quiet.
//
// A target that finds an input breaking one of its rules calls fuzzFail(), which aborts:
// libFuzzer then keeps the input as a crash.

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/records.h"
#include "base/textfile.h"
#include "shell/programrecords.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline void fuzzFail(const char *rule)
{
    std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fuzzFail(#condition);                                                                                      \
    } while (false)

class FuzzEnv {
public:
    FuzzEnv()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/wendrel-fuzz-XXXXXX")
                                                          : QDir::tempPath() + QStringLiteral("/wendrel-fuzz-XXXXXX"))
    {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
        Error_SetWindowHook([](const QString &, bool) { return ErrorChoice::Continue; });
        Error_SetEndHook([](int) {});
        reset();
    }

    // Fresh records and AppInfo, Anna logged in with her folders.
    void reset()
    {
        Program_ResetRecords();
        AppInfo_Init();
        AppInfo.programDir = AppInfo_DataDir();
        AppInfo.usersDir = AppInfo.programDir + QStringLiteral("Users");
        AppInfo.errorDir.clear(); // reports are not logged: the log would grow without end
        Users.assign(2, UserRecord());
        Users[1].name = QStringLiteral("Anna");
        AppState.userIndex = 1;
        QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/options"));
    }

    QString root() const { return m_dir.path(); }
    QString userPath(const QString &rel) const { return AppInfo.usersDir + QStringLiteral("/Anna/") + rel; }

    // Writes the input as the file at path, with a modification time of its own, so that
    // no reader that caches by time takes it for the previous input.
    static QString put(const QString &path, const uint8_t *data, size_t size)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            fuzzFail("the input file cannot be written");
        static qint64 tick = 0;
        f.setFileTime(QDateTime::fromMSecsSinceEpoch(1'000'000'000'000 + ++tick), QFileDevice::FileModificationTime);
        return path;
    }

    static QByteArray bytes(const uint8_t *data, size_t size)
    {
        return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    }

private:
    QTemporaryDir m_dir;
};

// Plain reference forms of the text helpers, one character at a time, against which the
// faster ones are checked.
inline QString referenceDecode(const QByteArray &bytes)
{
    static const char16_t high[32]
        = { 0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178 };
    QString text;
    for (char c : bytes) {
        const uchar b = uchar(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return text;
}

inline QStringList referenceSplit(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

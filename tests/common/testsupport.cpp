/*
 * Backs the window tests with a scripted prompter and a private test environment. ScriptedPrompter
 * answers each message or input from a queue of expectations matched in order by text part, and
 * records anything else as unexpected with a declining default answer. TestEnv points the data and
 * settings folders at its own folder, resets the program's records and folders, and installs the
 * prompter and error hooks that clean() later checks for leftovers. The remaining helpers log in a
 * user, read and write files, and make a folder read-only even for root through the immutable
 * flag.
 */
#include "testsupport.h"

#include "shell/programrecords.h"
#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

void ScriptedPrompter::expectMessage(const QString &textPart, MsgResult answer)
{
    Expected e;
    e.part = textPart;
    e.answer = answer;
    // Expectations are queued; only the first can be matched.
    m_expected.append(e);
}

void ScriptedPrompter::expectInput(const QString &promptPart, const QString &answer)
{
    Expected e;
    e.isInput = true;
    e.part = promptPart;
    e.inputAnswer = answer;
    m_expected.append(e);
}

MsgResult ScriptedPrompter::message(const MsgRequest &request)
{
    messages.append(request);
    // The observer sees every message, matched or not, before it is answered.
    if (onMessage)
        onMessage(request);
    // Only the head of the queue is tried: a message asked out of order counts as unexpected, and
    // the expectation stays pending.
    if (!m_expected.isEmpty() && !m_expected.first().isInput && request.text.contains(m_expected.first().part))
        return m_expected.takeFirst().answer;
    unexpected.append(QStringLiteral("message: ") + request.text);
    // Unexpected messages get the least committal answer, e.g. No for a Yes/No question, so
    // nothing is overwritten by chance.
    switch (request.buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::OKCancel:
        return MsgResult::Cancel;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::YesNoCancel:
    case MsgButtons::SaveDiscardCancel:
        return MsgResult::Cancel;
    }
    // Reached only for a button kind the switch does not list.
    return MsgResult::OK;
}

QString ScriptedPrompter::input(const InputRequest &request)
{
    inputs.append(request);
    // An input is matched only by an input expectation at the head of the queue; otherwise the
    // empty answer reads as cancelled.
    if (!m_expected.isEmpty() && m_expected.first().isInput && request.prompt.contains(m_expected.first().part))
        return m_expected.takeFirst().inputAnswer;
    unexpected.append(QStringLiteral("input: ") + request.prompt);
    return QString();
}

TestEnv::TestEnv()
{
    // Both XDG folders lie in this environment's folder, so no test touches the real user's data
    // or settings.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    // QSettings works out the user's configuration folder once per process; each test's
    // store must follow its own folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
    if (QCoreApplication::applicationName() != QLatin1String("Wendrel"))
        QCoreApplication::setApplicationName(QStringLiteral("Wendrel"));
    // No test reaches the system's speech engine unless it installs it itself.
    qputenv("WENDREL_SPEECH", "stand-in");
    qunsetenv("WENDREL_SPEECH_LOG");
    // Records are reset before AppInfo is filled in, so each test starts from the same program
    // state.
    Program_ResetRecords();
    AppInfo_Init();
    AppInfo.caption = QStringLiteral("Harlund's Wendrel ") + AppInfo.version;
    AppInfo.programDir = AppInfo_DataDir();
    // AppInfo_DataDir() is joined without a separator, so it is taken to end in one.
    AppInfo.usersDir = AppInfo.programDir + QStringLiteral("Users");
    AppInfo.errorDir = AppInfo.programDir + QStringLiteral("error-files");
    QDir().mkpath(AppInfo.usersDir);
    QDir().mkpath(AppInfo.errorDir);

    Prompter_Install(&prompter);
    // Every error report is kept and answered Continue, so a test can check it and the program
    // carries on.
    Error_SetWindowHook([this](const QString &entry, bool fatal) {
        reports.append({ entry, fatal });
        return ErrorChoice::Continue;
    });
    // Counts requests to end the program instead of ending it.
    Error_SetEndHook([this](int) { ++programEnds; });
}

TestEnv::~TestEnv()
{
    // Hooks are cleared so that no later call reaches this environment's members.
    Prompter_Install(nullptr);
    Error_SetWindowHook(nullptr);
    Error_SetEndHook(nullptr);
}

QString TestEnv::dataDir() const
{
    return AppInfo.programDir;
}

QString TestEnv::configFile() const
{
    // The settings file under the configuration folder set in the constructor, for the application
    // name "Wendrel".
    return m_dir.path() + QStringLiteral("/config/Wendrel/Wendrel.ini");
}

bool TestEnv::writeConfigFile(const QByteArray &content) const
{
    QDir().mkpath(QFileInfo(configFile()).path());
    return writeBytes(configFile(), content);
}

bool TestEnv::clean(QString *why) const
{
    QStringList problems;
    for (const QString &u : prompter.unexpected)
        problems << QStringLiteral("unexpected ") + u;
    // An expected question never asked is a problem too, so a click that showed no note fails the
    // test.
    if (prompter.pendingExpectations() > 0)
        problems << QStringLiteral("%1 expected question(s) never asked").arg(prompter.pendingExpectations());
    for (const CapturedReport &r : reports)
        problems << QStringLiteral("unexpected error report: ") + r.entry;
    *why = problems.join(QLatin1Char('\n'));
    return problems.isEmpty();
}

void logInUser(const QString &name)
{
    // Index 0 is left empty, so AppState.userIndex 0 means nobody is logged in.
    Users.assign(2, UserRecord());
    Users[1].name = name;
    AppState.userIndex = 1;
    QDir().mkpath(AppInfo.usersDir + QLatin1Char('/') + name + QStringLiteral("/options"));
}

QString testData(const QString &name)
{
    return QStringLiteral(WENDREL_TESTDATA "/") + name;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure.
    return f.write(bytes) == bytes.size();
}

int unixMode(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Permission bits only, setuid, setgid and sticky included; -1 when stat fails.
    return int(st.st_mode & 07777);
}

bool ignoresPermissions()
{
    // The root user is not held back by mode bits, so chmod alone cannot make a folder read-only
    // for it.
    return ::geteuid() == 0;
}

namespace {
// Sets or clears the immutable flag of a folder; false when the file system refuses.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The flags are read first so that only the immutable bit changes.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : m_path(path)
{
    // 0500 leaves the owner read and list rights only; if chmod fails, the constructor does not
    // set m_ok.
    if (::chmod(QFile::encodeName(path).constData(), 0500) != 0)
        return;
    if (ignoresPermissions()) {
        // For root only the immutable flag stops writes, so ok() depends on it being set.
        m_immutable = setImmutable(path, true);
        m_ok = m_immutable;
    } else {
        m_ok = true;
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    release();
}

void ReadOnlyFolder::release()
{
    // m_released makes release idempotent, so calling it before the destructor does not restore
    // twice.
    if (m_released)
        return;
    m_released = true;
    if (m_immutable)
        setImmutable(m_path, false);
    ::chmod(QFile::encodeName(m_path).constData(), 0700);
}

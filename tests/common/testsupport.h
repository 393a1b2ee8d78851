#pragma once
// Test fixture support: an isolated data and configuration folder per test, the
// program-wide records reset, a scripted prompter that answers expected questions and
// records every box, and a capture of error reports in place of the error window.

#include "base/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class ScriptedPrompter : public Prompter {
public:
    // The next box whose text contains `textPart` is answered with `answer`.
    void expectMessage(const QString &textPart, MsgResult answer = MsgResult::OK);
    // The next input box whose prompt contains `promptPart` returns `answer`.
    void expectInput(const QString &promptPart, const QString &answer);

    MsgResult message(const MsgRequest &request) override;
    QString input(const InputRequest &request) override;
    void beep() override { ++beeps; }

    // Called for every box as it is shown, before it is answered (to look at the state
    // of things at that moment).
    std::function<void(const MsgRequest &)> onMessage;

    QList<MsgRequest> messages; // every box shown, in order
    QList<InputRequest> inputs;
    int beeps = 0;
    QStringList unexpected; // questions nobody expected
    int pendingExpectations() const { return int(m_expected.size()); }

private:
    struct Expected {
        bool isInput = false;
        QString part;
        MsgResult answer = MsgResult::OK;
        QString inputAnswer;
    };
    QList<Expected> m_expected;
};

struct CapturedReport {
    QString entry; // the six-line entry text
    bool fatal = false;
};

class TestEnv {
public:
    // Points XDG_DATA_HOME/XDG_CONFIG_HOME at fresh temporary folders, resets the
    // records, fills AppInfo and creates the users and error folders.
    TestEnv();
    ~TestEnv();

    QString root() const { return m_dir.path(); }
    QString dataDir() const; // AppInfo.programDir
    QString configFile() const; // the settings store's INI file
    // Replaces the settings store's file by these bytes (its folder made when missing).
    bool writeConfigFile(const QByteArray &content) const;

    // True when nothing unexpected was asked or reported and every expectation was used.
    bool clean(QString *why) const;

    ScriptedPrompter prompter;
    QList<CapturedReport> reports;
    int programEnds = 0; // times "&Ende" (or a fatal report) would have ended the program

private:
    QTemporaryDir m_dir;
};

// Fails the current test unless the environment is clean.
#define WENDREL_VERIFY_CLEAN(env)                                                                                      \
    do {                                                                                                               \
        QString why_;                                                                                                  \
        QVERIFY2((env).clean(&why_), qPrintable(why_));                                                                \
    } while (false)

// Makes `name` the only account and logs it in, its folder with "options" made.
void logInUser(const QString &name);

// Path of a fixture file under tests/data.
QString testData(const QString &name);
// Whole file content as bytes ("" when missing).
QByteArray readBytes(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);
// The permission bits of a file or folder (as in "chmod 700"), -1 when it is missing.
int unixMode(const QString &path);
// True when this process may ignore file permissions (root), so that a read-only file
// or folder cannot make a write fail.
bool ignoresPermissions();

// A folder nobody may write into for as long as the object lives: mode 500 and, for a
// process that ignores permissions (root), the file system's immutable flag as well.
// ok() is false where the folder cannot be made so (root on a file system without the
// flag); the test then has nothing to try.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool ok() const { return m_ok; }
    // Makes the folder writable again before the object goes.
    void release();

private:
    QString m_path;
    bool m_ok = false;
    bool m_immutable = false;
    bool m_released = false;
};

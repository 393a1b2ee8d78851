#pragma once
// Start-up values of AppInfo and the check of the recorded unit-file format version.

#include <QString>

class QLockFile;

constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 2;
constexpr int kVersionRevision = 0;

// Major, "." and then minor and revision joined as text: 0.2.0 -> "0.20", 1.0.5 -> "1.05".
QString AppInfo_VersionText(int major, int minor, int revision);

// Fills the version texts of AppInfo (the folders come with Settings_Load).
void AppInfo_Init();

// The per-user data folder with a trailing "/" ($XDG_DATA_HOME/Wendrel/), created when
// missing so that the users and error folders can be made inside it. It holds every
// user's lessons: it is made for its owner alone, and an existing one is tightened.
QString AppInfo_DataDir();

enum class StartLock { Taken, OtherInstance, Failed };
// Takes the lock that keeps one running instance per user, in the data folder. A lock
// held by a live process means another instance: it is asked to bring its window to the
// front (base/instancechannel.h), and only when it does not answer is the user told that
// it runs. Any other failure
// (a folder that cannot be written, a full disk) is no second instance: it is reported,
// naming the folder and the cause, and the start goes on without the lock. A lock left
// by a crashed run names a dead process and is taken over.
StartLock Startup_TakeLock(QLockFile &lock, const QString &dataDir);

// The leading decimal number of a version text ("1.00" -> 1.0, "2.5abc" -> 2.5,
// "abc" -> 0), with "." as the decimal point whatever the locale.
double Version_LeadingNumber(const QString &text);

enum class FormatCheck { Nothing, AskConversion, VersionConflict };
// What start-up does with the format version recorded in the store.
FormatCheck Startup_FormatCheck(const QString &recorded, const QString &current, int accountCount);

// The product's web and mail addresses, kept in one place.
QString AppInfo_Homepage();
QString AppInfo_SupportAddress();

#pragma once
// The settings store: accounts, their flags and fonts, the last user and the recorded
// unit-file format version, kept in Wendrel.ini under the user's configuration folder.
// Settings_Load reads everything once at start-up, Settings_Save writes it back in one
// pass, so that the file always holds a complete set of accounts. The file holds every
// password hash: it and its folder are for their owner alone (modes 600 and 700).

#include <QString>
#include <QtGlobal>

// Far above what any number of accounts needs; a larger file is no settings store.
constexpr qint64 kSettingsMaxFileBytes = 8 * 1024 * 1024;

// Fills AppInfo.caption/programDir, LastUser, StandardFont and Users from the
// store, then makes sure the users and error folders exist (Settings_CheckUserDirs).
// Accounts without a name (left by a kill in an older version, or a Count larger than
// the list) are not accounts: they are skipped. Accounts whose name could not name a
// folder inside the users folder ("../x", "/x") or whose password entry is damaged are
// skipped too, with one report for all of them. The accounts close up their numbers;
// LastUser follows its account (0 when it was skipped). Existing store and data
// folders that others could read are tightened. A store file larger than
// kSettingsMaxFileBytes is not read: it is reported and moved aside under a name of its
// own (nothing of it is lost), and the program starts without accounts.
void Settings_Load();
// Writes LastUser, the format version, Count and every account, and removes in the
// same pass the account keys of the numbers above Count that the store counted
// before (a deleted account's), so that the store never holds a numbered account
// without a name. Returns false when the file could not be written: the user is told
// once (the file and the reason), until a save succeeds again; the program goes on
// with its accounts in memory.
bool Settings_Save();
// Sets AppInfo.usersDir/errorDir and creates both folders when missing (for their
// owner alone), tightening existing ones.
void Settings_CheckUserDirs();
// Back to "nothing told yet" about a store that cannot be written.
void Settings_ResetRecords();

// $XDG_CONFIG_HOME/Wendrel/Wendrel.ini
QString Settings_FilePath();

// Raw store access (section, key) for the few places that need a single value, such as
// the recorded format version.
QString Settings_Read(const QString &section, const QString &key, const QString &defaultValue);
void Settings_Write(const QString &section, const QString &key, const QString &value);
void Settings_Remove(const QString &section, const QString &key);

#pragma once
// The settings store: accounts, their flags and fonts, the last user and the recorded
// unit-file format version, kept in Wendrel.ini under the user's configuration folder.
// Settings_Load reads everything once at start-up, Settings_Save writes it back.

#include <QString>

// Fills AppInfo.caption/programDir, LastUser, StandardFont and Users from the
// store, then makes sure the users and error folders exist (Settings_CheckUserDirs).
void Settings_Load();
// Writes LastUser, the format version, Count and every account. Never reports.
void Settings_Save();
// Sets AppInfo.usersDir/errorDir and creates both folders when missing.
void Settings_CheckUserDirs();

// $XDG_CONFIG_HOME/Wendrel/Wendrel.ini
QString Settings_FilePath();

// Raw store access (section, key) for the few places that need a single value, such as
// the recorded format version and the removal of a deleted account's keys.
QString Settings_Read(const QString &section, const QString &key, const QString &defaultValue);
void Settings_Write(const QString &section, const QString &key, const QString &value);
void Settings_Remove(const QString &section, const QString &key);

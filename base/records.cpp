/*
 * Defines the program's global records; Records_Reset returns each one to its starting value and
 * then resets the settings' records.
 */
#include "base/records.h"
#include "base/settings.h"

AppInfoRecord AppInfo;
AppStateRecord AppState;
std::vector<UserRecord> Users(1);
int LastUser = 0;
FontSetting StandardFont { QStringLiteral("Arial"), 0, 0, 10 };
int DeadKeyState = 0;

UserRecord &CurrentUser()
{
    // at() throws when userIndex lies outside Users.
    return Users.at(size_t(AppState.userIndex));
}

void Records_Reset()
{
    AppInfo = AppInfoRecord();
    AppState = AppStateRecord();
    Users.assign(1, UserRecord());
    LastUser = 0;
    StandardFont = FontSetting { QStringLiteral("Arial"), 0, 0, 10 };
    DeadKeyState = 0;
    Settings_ResetRecords();
}

/*
 * Defines the program-wide records and gives them the same start values that Records_Reset
 * restores, so a reset program matches a freshly started one.
 */
#include "shell/records.h"

#include "lessonfiles/unitfile.h"

AppInfoRecord AppInfo;
AppStateRecord AppState;
// Starts with one record, so index 0 is valid before any user is loaded.
std::vector<UserRecord> Users(1);
int LastUser = 0;
FontSetting StandardFont { QStringLiteral("Arial"), 0, 0, 10 };

std::vector<MainVoc> UnitVocs = Unit_NewVocs();
std::vector<TestUnit> TestUnits(1);
TestUnit LearnUnit;
int DeadKeyState = 0;
QStringList ConvertList { QString() };
int ConvertedCount = 0;
bool DetailsAreShown = false;

std::vector<PreFinalVoc> ArrayVocsPreFinal;
std::vector<StudyVoc> ArrayVocsFinal;
std::vector<StudyVoc> UnknownList;
StudyRunRecord StudyRun;
CurrentFormsRecord CurrentForms;

UserRecord &CurrentUser()
{
    // at() throws std::out_of_range when AppState.userIndex lies outside Users, instead of reading
    // past the end.
    return Users.at(size_t(AppState.userIndex));
}

void Records_Reset()
{
    AppInfo = AppInfoRecord();
    AppState = AppStateRecord();
    Users.assign(1, UserRecord());
    LastUser = 0;
    StandardFont = FontSetting { QStringLiteral("Arial"), 0, 0, 10 };
    UnitVocs = Unit_NewVocs();
    TestUnits.assign(1, TestUnit());
    LearnUnit = TestUnit();
    DeadKeyState = 0;
    ConvertList = QStringList { QString() };
    ConvertedCount = 0;
    DetailsAreShown = false;
    ArrayVocsPreFinal.clear();
    ArrayVocsFinal.clear();
    UnknownList.clear();
    StudyRun = StudyRunRecord();
    CurrentForms = CurrentFormsRecord();
}

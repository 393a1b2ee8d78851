#pragma once
// The program-wide records. There is one instance of each for the whole process; every
// window and module reads and writes their fields directly. Records_Reset() puts all of
// them back to their start values (test fixtures call it before each test).
//
// Numbers that the file formats and counters keep as 16-bit values are held in int here;
// where the 16-bit range matters (entry counts of a unit) the code that fills the record
// checks the limit. Truth values are bool; check-box states ("flags") are int 1/0.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// ---- Accounts -------------------------------------------------------------------------

struct FontSetting {
    QString name;
    int bold = 0;
    int italic = 0;
    int size = 0;
    bool operator==(const FontSetting &o) const
    {
        return name == o.name && bold == o.bold && italic == o.italic && size == o.size;
    }
    bool operator!=(const FontSetting &o) const { return !(*this == o); }
};

// Font index of the four text kinds of an entry (and of UserRecord::fonts).
enum TextKind { Foreign = 0, Native = 1, Pronun = 2, Remark = 3 };

struct UserRecord {
    QString name;
    // Holds the libsodium hash of the password (or, right after reading an older store,
    // the plain value, which the next Settings_Save replaces by its hash).
    QString password;
    int savePassword = 0;
    int assistantActive = 0;
    int helpTextsActive = 0;
    int buttonHelpActive = 0;
    int hideLearnAnswer = 0; // learning cards keep the answer hidden until asked for
    int speakAfterAnswer = 0; // "Nach jeder Antwort vorlesen"
    std::array<FontSetting, 4> fonts;
    bool isNew = false;
};

// ---- Units ----------------------------------------------------------------------------

struct SubItem {
    QString Foreign;
    QString Native;
    QString Pronun;
    QString Remark;
};

struct MainVoc {
    QString Foreign;
    QString Native;
    QString Pronun;
    QString Remark;
    std::vector<SubItem> SubItems;
};

struct UnitProps {
    QString Description;
    QString Intro; // real line breaks in memory, "#" in the file
    QString Created; // DD.MM.YYYY
    QString LastTest; // DD.MM.YYYY or "00.00.0000"
};

// ---- Progress log ---------------------------------------------------------------------

struct TendencyResult {
    int Score = 0;
    QString DateText; // DD.MM.YY HH:MM
};

struct TendencyEntry {
    QString Unit; // relative to the users folder; empty = free slot
    std::vector<TendencyResult> Results; // index 0 is the newest
};

using TendencyLog = std::vector<TendencyEntry>;

// ---- Study ----------------------------------------------------------------------------

struct StudySettings {
    int UnitIndex = 0;
    QString UnitPath;
    UnitProps Props;
    int Direction = 0;
    int DisplayMode = 0;
    int OrderMode = 0;
    bool SubItemsFollowMain = false;
    int RequiredMode = 0;
    int TimeLimit = 0;
    bool RepeatUnknown = true;
    bool ToIsOptional = true;
    bool BracketsAreOptional = true;
    bool ShowUserIntro = true;
    bool BeepOnMistake = true;
};

// ---- Program state --------------------------------------------------------------------

struct AppInfoRecord {
    QString version;
    QString logFormatVersion;
    QString unitFormatVersion;
    QString caption;
    QString programDir; // per-user data folder, with a trailing "/"
    QString usersDir; // programDir + "Users", no trailing "/"
    QString errorDir; // programDir + "error-files", no trailing "/"
};

struct EditorState {
    int activeList = 0;
    QString unitPath;
    UnitProps props;
    bool changed = false;
};

struct AppStateRecord {
    int userIndex = 0;
    int mode = 0;
    EditorState editor;
    StudySettings study;
    TendencyLog tendencies = TendencyLog(1);
    int loadPurpose = 0;
};

extern AppInfoRecord AppInfo;
extern AppStateRecord AppState;
// Accounts 1..Count; slot 0 exists and is never used, so Users.size() - 1 is Count.
extern std::vector<UserRecord> Users;
extern int LastUser;
extern FontSetting StandardFont;

// Key input: the state of a pending accent key (0 none), shared by the editor and the
// study window's answer box.
extern int DeadKeyState;

// Number of accounts (the highest index of Users).
inline int Users_Count()
{
    return int(Users.size()) - 1;
}
// True while AppState.userIndex names an account (1..Count).
inline bool User_IsLoggedIn()
{
    return AppState.userIndex >= 1 && AppState.userIndex <= Users_Count();
}
// The logged-in account; only valid while User_IsLoggedIn().
UserRecord &CurrentUser();

// Puts the records of this header back to their start values, and the settings store's
// memory of what it told the user. The records owned by a subsystem (the unit in memory,
// the study lists, the conversion list) are reset by that subsystem's own
// *_ResetRecords().
void Records_Reset();

/*
 * Keeps the account rules on the global Users records, whose accounts are numbered from 1 so that
 * 0 means no account. Lookups scan 1..Users_Count(), Account_Create appends and returns the new
 * count, and Account_Delete erases at the number itself. Login_Check joins trimming, lookup and
 * password checking, and Users_CreateDir makes the current user's folders and reports a failure.
 */
#include "users/accounts.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/password.h"
#include "base/textlength.h"

int User_GetIndex(const QString &name)
{
    for (int n = 1; n <= Users_Count(); ++n) {
        // The comparison is exact, and the first match wins, so a duplicated name resolves to its
        // lowest number.
        if (Users[size_t(n)].name == name)
            return n;
    }
    return 0;
}

QString Account_TrimmedName(const QString &typed)
{
    // Only blanks count here, as the login window has always done; other white space is
    // a control character and makes the name invalid.
    int begin = 0;
    int end = int(typed.size());
    // For example "  Anna " gives "Anna"; a name of blanks only gives an empty string.
    while (begin < end && typed.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && typed.at(end - 1) == QLatin1Char(' '))
        --end;
    return typed.mid(begin, end - begin);
}

bool Account_NameIsValid(const QString &trimmedName)
{
    return !trimmedName.isEmpty() && Name_IsValid(trimmedName);
}

QString Account_InvalidNameMessage(const QString &trimmedName)
{
    // A name of blanks only is nothing once trimmed; it gets the characters message too.
    const QString characters
        = QStringLiteral("Der Name enthält ein oder mehrere unzulässige Zeichen:\n/ \\ * \" ? | < > :");
    return trimmedName.isEmpty() ? characters : Name_InvalidMessage(trimmedName, QString(), characters);
}

LoginCheck Login_Check(const QString &typedName, const QString &typedPassword, int savedCredential, int *index)
{
    const QString name = Account_TrimmedName(typedName);
    const int n = User_GetIndex(name);
    // The index is written whatever the result, with 0 when no account matched.
    if (index)
        *index = n;
    if (n > 0) {
        const UserRecord &u = Users[size_t(n)];
        // A saved password counts only when it belongs to this very account and the account still
        // keeps its password saved; the typed text is then not checked.
        if (savedCredential == n && u.savePassword == 1)
            return LoginCheck::LoggedIn;
        return Password_Verify(u.password, typedPassword) ? LoginCheck::LoggedIn : LoginCheck::WrongPassword;
    }
    // An unknown name that is valid leads to NewAccount; an empty or invalid one leads to
    // InvalidName.
    return Account_NameIsValid(name) ? LoginCheck::NewAccount : LoginCheck::InvalidName;
}

void Account_SetPassword(UserRecord &user, const QString &plainPassword)
{
    const QString hashed = Password_Hash(plainPassword);
    // Hashing fails only when memory runs out; the plain value then stays in memory
    // until Settings_Save, which hashes it before anything is written.
    user.password = hashed.isEmpty() ? plainPassword : hashed;
}

int Account_Create(const QString &trimmedName, const QString &plainPassword, int savePassword)
{
    UserRecord u;
    u.name = trimmedName;
    Account_SetPassword(u, plainPassword);
    u.savePassword = savePassword ? 1 : 0;
    u.assistantActive = 0;
    u.helpTextsActive = 1;
    u.buttonHelpActive = 1;
    u.fonts.fill(StandardFont);
    u.isNew = true;
    Users.push_back(u);
    // The new count is the new account's number.
    return Users_Count();
}

PasswordChange Password_CheckChange(const QString &newPassword, const QString &confirmation)
{
    // Counted in characters: an emoji is one, though a QString holds it as two units.
    if (Text_CharCount(newPassword) < 3)
        return PasswordChange::TooShort;
    if (newPassword != confirmation)
        return PasswordChange::Mismatch;
    return PasswordChange::Ok;
}

PasswordChange Password_CheckChange(const UserRecord &user, const QString &currentPassword, const QString &newPassword,
                                    const QString &confirmation)
{
    // An empty current password is refused before any verification.
    if (currentPassword.isEmpty() || !Password_Verify(user.password, currentPassword))
        return PasswordChange::WrongCurrent;
    return Password_CheckChange(newPassword, confirmation);
}

bool Account_Delete(int k)
{
    const int count = Users_Count();
    if (k < 1 || k > count)
        return false;
    // The account's number is its position in Users, so erasing at begin() + k removes account k.
    Users.erase(Users.begin() + k);
    return true;
}

bool Account_DeletionConfirmed(const UserRecord &user, const QString &typed)
{
    return !typed.isEmpty() && Password_Verify(user.password, typed);
}

bool Users_CreateDir()
{
    const QString userDir = AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name;
    const QString optionsDir = userDir + QStringLiteral("/options");
    QString cause;
    QString message;
    QString folder;
    // The options folder is tried only once the user folder exists; the first failure sets the
    // message, the folder and the cause.
    if (!Dir_MakePrivate(userDir, &cause)) {
        message = QStringLiteral("Kann Benutzerverzeichnis nicht erstellen!");
        folder = userDir;
    } else if (!Dir_MakePrivate(optionsDir, &cause)) {
        message = QStringLiteral("Kann Benutzeroptionsverzeichnis nicht erstellen!");
        folder = optionsDir;
    } else {
        return true;
    }
    Error_Report(message, QStringLiteral("FRMLogin_Users_CreateDir()"),
                 QStringLiteral("Ordner: ") + folder + QStringLiteral("\r\nGrund: ") + cause
                     + QStringLiteral("\r\nLektionen, Optionen und der Lernfortschritt dieses Kontos können nicht "
                                      "gespeichert werden. Über \"Einstellungen\" > \"Benutzer löschen...\" "
                                      "lässt sich das Konto entfernen."),
                 0);
    return false;
}

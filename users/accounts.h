#pragma once
// users/: the program's accounts. The folder owns the login window (frmlogin.h), the
// password window in its change and confirmation modes (frmnewpassword.h) and the account
// rules of this header. It includes the ground (base/) and, for what a login starts,
// lessonfiles/ (the user's progress log) and lessonmanager/ (its per-login state); it knows
// the main window only as the LoginHost of loginhost.h. The program (shell/) calls it: the
// start-up and the end of use open the login window, and the settings page's
// "Benutzerdaten" buttons open the password window and delete the account.
//
// The rules here look names up, check a login, create, re-password and delete accounts in
// the Users records and make an account's folders. They hold no widgets, so they are
// tested on plain records. Passwords are only ever kept as hashes (base/password.h); a
// plain value read from an older store is accepted by Password_Verify and hashed by the
// next Settings_Save.

#include "base/records.h"

#include <QString>

// The number (1..Count) of the first account whose name equals `name` exactly
// (case-sensitive, blanks significant), 0 if none.
int User_GetIndex(const QString &name);

// A name typed into the login window, as an account would be called: blanks at both
// ends removed.
QString Account_TrimmedName(const QString &typed);
// True when the trimmed name may name an account (and so a folder): not empty, and
// accepted by Name_IsValid (no / \ * " ? < > : |, not "." or "..", no control characters,
// only characters of Windows-1252, at most 255 bytes).
bool Account_NameIsValid(const QString &trimmedName);
// The message for a name Account_NameIsValid refuses (see Name_InvalidMessage).
QString Account_InvalidNameMessage(const QString &trimmedName);

enum class LoginCheck {
    LoggedIn, // existing account, password right (or its saved credential was used)
    WrongPassword, // existing account, wrong password
    InvalidName, // no such account, and the name cannot make one
    NewAccount, // no such account: the password is to be confirmed, then the account made
};

// The first step of a login: the account named by the typed name (trimmed) and whether
// the typed password opens it. `savedCredential` is the number of the account whose
// saved password the login window shows as a placeholder (0 when the box holds typed
// text). `*index` receives the account's number for LoggedIn and WrongPassword.
LoginCheck Login_Check(const QString &typedName, const QString &typedPassword, int savedCredential, int *index);

// Appends a new account (number Count + 1) with the password hashed, assistant off,
// help texts and key bars on, the four standard fonts and isNew set. Returns its number.
int Account_Create(const QString &trimmedName, const QString &plainPassword, int savePassword);

// Stores a new password (as its hash) in the record.
void Account_SetPassword(UserRecord &user, const QString &plainPassword);

enum class PasswordChange { Ok, TooShort, Mismatch, WrongCurrent };
// The rules of the password window's change mode: at least 3 characters, and the
// confirmation must equal the new password exactly.
PasswordChange Password_CheckChange(const QString &newPassword, const QString &confirmation);
// The same, after the account's current password: someone at a computer left logged in
// must not take the account over by giving it a password of their own.
PasswordChange Password_CheckChange(const UserRecord &user, const QString &currentPassword, const QString &newPassword,
                                    const QString &confirmation);

// Removes account k (1..Count): the later accounts move down one number with all their
// fields and fonts, and Users shrinks by one. Returns false for a k outside 1..Count.
// The store is not touched: the caller's Settings_Save writes the shorter list and
// removes the highest number's account keys in one pass, so that no kill in between
// leaves a numbered account without a name.
bool Account_Delete(int k);

// True when the typed text confirms the deletion of the account: it must be its
// password. An empty text (the input box cancelled) never confirms.
bool Account_DeletionConfirmed(const UserRecord &user, const QString &typed);

// Makes sure the current user's folder and its "options" subfolder exist (for their
// owner alone). A folder that cannot be made (a stored name too long for the file
// system, a full disk) is reported, with the folder and the cause, but not fatally:
// the user can still log in and delete the account. Returns false then.
bool Users_CreateDir();

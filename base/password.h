#pragma once
// Passwords are kept only as libsodium password hashes (Argon2id strings).

#include <QString>

// The hash of a password, or an empty text when hashing fails (out of memory).
QString Password_Hash(const QString &plain);
// True when the typed password matches the stored value: a hash is verified, a plain
// value written by an older version is compared exactly. A hash that
// Password_IsAcceptedHash refuses never matches.
bool Password_Verify(const QString &stored, const QString &typed);
// True when the stored value has the form of a hash (an Argon2 string); plain values
// written by older versions have not.
bool Password_IsHash(const QString &stored);
// True for a well-formed Argon2 hash whose cost (memory, passes, lanes) is at most the
// program's own. A hash names its own cost, and verifying it spends that cost: a store
// entry asking for a gigabyte and seconds per login attempt is damaged, not a password.
bool Password_IsAcceptedHash(const QString &stored);

#pragma once
// Passwords are kept only as libsodium password hashes (Argon2id strings).

#include <QString>

// The hash of a password, or an empty text when hashing fails (out of memory).
QString Password_Hash(const QString &plain);
// True when the typed password matches the stored value: a hash is verified, a plain
// value written by an older version is compared exactly.
bool Password_Verify(const QString &stored, const QString &typed);
// True when the stored value is a hash made by Password_Hash.
bool Password_IsHash(const QString &stored);

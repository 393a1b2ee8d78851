/*
 * Hashes and checks passwords with libsodium's Argon2 string functions, starting the library once
 * on first use. A stored value is first sorted into a legacy plain value or a hash string, and a
 * hash only reaches libsodium's verifier after its stated cost has been checked against the
 * interactive limits the program hashes with.
 */
#include "base/password.h"

#include <QStringList>
#include <sodium.h>

namespace {
bool ensureSodium()
{
    // A function-local static runs sodium_init once; a failure is kept, and every later call then
    // fails too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString Password_Hash(const QString &plain)
{
    if (!ensureSodium())
        return QString();
    const QByteArray utf8 = plain.toUtf8();
    // The buffer holds libsodium's NUL-terminated ASCII string, so Latin-1 converts it exactly.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool Password_IsHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool Password_IsAcceptedHash(const QString &stored)
{
    // "$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>", m in KiB.
    const QStringList parts = stored.split(QLatin1Char('$'));
    // The leading "$" makes the first part empty; salt and hash must both be present.
    if (parts.size() != 6 || !parts[0].isEmpty() || parts[4].isEmpty() || parts[5].isEmpty())
        return false;
    if (parts[1] != QLatin1String("argon2id") && parts[1] != QLatin1String("argon2i"))
        return false;
    if (parts[2] != QLatin1String("v=19"))
        return false;
    const QStringList cost = parts[3].split(QLatin1Char(','));
    if (cost.size() != 3)
        return false;
    quint64 values[3] = {};
    const char *const names[3] = { "m=", "t=", "p=" };
    for (int i = 0; i < 3; ++i) {
        if (!cost[i].startsWith(QLatin1String(names[i])))
            return false;
        bool ok = false;
        // Skips the two-character "m=", "t=" or "p="; a non-number or zero refuses the hash.
        values[i] = cost[i].mid(2).toULongLong(&ok);
        if (!ok || values[i] == 0)
            return false;
    }
    // m is in KiB, so the byte limit is divided by 1024; exactly one lane is accepted.
    if (values[0] > crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 || values[1] > crypto_pwhash_OPSLIMIT_INTERACTIVE
        || values[2] != 1)
        return false;
    // The rest of the form (salt and hash) as libsodium reads it.
    if (!ensureSodium())
        return false;
    const QByteArray hash = stored.toLatin1();
    // needs_rehash returns −1 for a string it cannot parse and 0 or 1 otherwise, so any parsable
    // hash passes.
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        >= 0;
}

bool Password_Verify(const QString &stored, const QString &typed)
{
    // A value without the Argon2 prefix is a legacy plain value and must match exactly.
    if (!Password_IsHash(stored))
        return stored == typed;
    if (!Password_IsAcceptedHash(stored) || !ensureSodium())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

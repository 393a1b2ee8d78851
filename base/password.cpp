#include "base/password.h"

#include <sodium.h>

namespace {
bool ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString Password_Hash(const QString &plain)
{
    if (!ensureSodium())
        return QString();
    const QByteArray utf8 = plain.toUtf8();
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

bool Password_Verify(const QString &stored, const QString &typed)
{
    if (!Password_IsHash(stored))
        return stored == typed;
    if (!ensureSodium())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

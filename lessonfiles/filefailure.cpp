/*
 * Turns failed file accesses into numbered FileFailure records. File_Failure picks the number by
 * testing the folder, the file and the permissions in a fixed order. File_ReadFailure maps a text
 * reader's result onto File_Failure, and details() formats a record through Error_Details.
 */
#include "lessonfiles/filefailure.h"

#include "base/errorreport.h"
#include "base/fileutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FileFailure::details() const
{
    return Error_Details(number, description);
}

FileFailure File_Failure(const QString &path, const QString &systemError, bool writing)
{
    FileFailure f;
    const QFileInfo fi(path);
    // The order decides: a missing folder wins over a missing file, and a missing file counts only
    // when reading.
    if (!fi.dir().exists()) {
        f = { 76, QStringLiteral("Pfad nicht gefunden") };
    } else if (!fi.exists() && !writing) {
        f = { 53, QStringLiteral("Datei nicht gefunden") };
    } else if ((writing && File_IsReadOnly(path)) || (fi.exists() && !(writing ? fi.isWritable() : fi.isReadable()))
               || (writing && !QFileInfo(fi.absolutePath()).isWritable())) {
        // Access is refused when writing a read-only file or into a folder that cannot be written,
        // or when an existing file lacks the permission the access needs.
        f = { 75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei") };
    } else {
        f = { 57, QStringLiteral("Fehler beim Lesen oder Schreiben der Datei") };
    }
    // The cause the file layer gave follows in brackets, passed through File_ErrorText.
    if (!systemError.isEmpty())
        f.description += QStringLiteral(" (") + File_ErrorText(systemError) + QLatin1Char(')');
    return f;
}

FileFailure File_DamagedContent(const QString &what)
{
    return { 62, what };
}

FileFailure File_ReadFailure(const QString &path, const TextFileResult &read)
{
    switch (read.failure) {
    case TextFileFailure::TooLarge:
        return File_DamagedContent(read.error);
    case TextFileFailure::OutOfMemory:
        return { 7, QStringLiteral("Nicht genügend Speicher") };
    case TextFileFailure::System:
        break;
    }
    return File_Failure(path, read.error, false);
}

bool File_IsReadOnly(const QString &path)
{
    return QFileInfo(path).isFile() && !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

bool File_Remove(const QString &path, FileFailure *failure)
{
    File_DeactivateReadOnly(path);
    QFile f(path);
    if (f.remove())
        return true;
    *failure = File_Failure(path, f.errorString(), true);
    return false;
}

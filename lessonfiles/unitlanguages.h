#pragma once
// The languages of a unit's two sides, for reading its texts aloud. They are kept beside
// the unit, in a companion file of the same base name with the extension ".wdl", so that
// the unit file itself stays as it is; the lesson manager takes it along when the unit is
// renamed, moved, copied or deleted, like the ".wd1" file of missed entries.
//
// The file is ASCII text with CR LF line ends:
//   "v1.00"  "foreign=<BCP 47 code>"  "native=<BCP 47 code>"
// A side without a language has no line. A file that cannot be read, is larger than
// kUnitLanguagesMaxBytes or holds no well-formed code for a side gives no language for it.

#include "base/textfile.h"

#include <QString>

struct UnitLanguages {
    QString foreign; // "" for none
    QString native;
    bool operator==(const UnitLanguages &o) const { return foreign == o.foreign && native == o.native; }
    bool isEmpty() const { return foreign.isEmpty() && native.isEmpty(); }
};

constexpr qint64 kUnitLanguagesMaxBytes = 4096;

// The path of a unit's language file: the extension replaced by ".wdl".
QString Path_LanguagesForm(const QString &unitPath);

QByteArray UnitLanguages_Serialize(const UnitLanguages &languages);
UnitLanguages UnitLanguages_Parse(const QString &text);

// The languages of the unit at `unitPath` (an absolute path); none when there is no
// language file or it cannot be read.
UnitLanguages UnitLanguages_Read(const QString &unitPath);
// Writes the language file of the unit at `unitPath`, crash-safely; with no language on
// either side the file is removed. Fails (and says why) on a file that cannot be written.
TextFileResult UnitLanguages_Write(const QString &unitPath, const UnitLanguages &languages);

// The languages of a unit given relative to the users folder ("Anna/Englisch/Verben.wdu").
UnitLanguages UnitLanguages_OfUnit(const QString &relativeUnit);

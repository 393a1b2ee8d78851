#pragma once
// exchange/: units taken into the editor from any folder and written from the editor to
// any folder outside the users folder, in three formats: the program's own unit file
// (".wdu"), CSV tables (".csv") and KDE's XML vocabulary files (".kvtml", version 2).
// It stands on the ground (base/), the lesson files (lessonfiles/), the lesson manager's
// folder rules (lessonmanager/) and the collection (collection/, whose window the import
// window opens); it never includes the editor. The editor page (editor/) opens its window
// and is its host (exchangehost.h): an import reads a file into memory and hands the unit
// back to the host, which puts it into the editor's grids.
//
// How the pieces meet:
//  - this header: the formats, the neutral form both foreign formats are read into
//    (ExchangeUnit: entries in file order, each main or secondary) and how such a unit
//    becomes the editor's records (texts cleaned to what a unit file can hold);
//  - csvfile.h and kvtmlfile.h: readers (from bytes, so that any input can be fed to
//    them) and writers of the two foreign formats;
//  - fileexchange.h: what the import/export window does without widgets: the drives,
//    the file list of a folder, the export's name and target checks, reading a chosen
//    file into the editor and writing the editor's unit;
//  - frmfileexchange.h: the window frmFileExchange and the editor's two entry points
//    Import_ShowDialogue and Export_ShowDialogue;
//  - exchangehost.h: what the window and its operations ask of the editor.

#include "base/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

enum class ExchangeFormat { Unit = 0, Csv = 1, Kvtml = 2 };

// ".wdu", ".csv", ".kvtml".
QString Exchange_Extension(ExchangeFormat format);
// The entry of the format list: "Wendrel Vokabeldatei (*.wdu)" ...
QString Exchange_FormatCaption(ExchangeFormat format);

// Files larger than this are not read: a unit of the most entries the format allows
// with texts of ordinary length is a small fraction of it, and reading stays quick and
// bounded in memory whatever file is chosen.
constexpr qint64 kExchangeMaxFileBytes = 32 * 1024 * 1024;
// The lesson manager's limits for the two properties.
constexpr int kExchangeDescriptionLimit = 100;
constexpr int kExchangeNotesLimit = 1000;

struct ExchangeEntry {
    bool secondary = false; // belongs to the nearest main entry before it
    QString Foreign;
    QString Native;
    QString Pronun;
    QString Remark;
};

struct ExchangeUnit {
    std::vector<ExchangeEntry> entries; // rows with a foreign or a native text, in order
    QString description;
    QString intro; // line breaks as read
    int skippedRows = 0; // rows without foreign and native text
};

// The outcome of a reader. `error` is the German message for the user when the file
// could not be read; `unit` is then empty.
struct ExchangeRead {
    bool ok = false;
    QString error;
    ExchangeUnit unit;
};

ExchangeRead Exchange_Failed(const QString &error);

// Message for a file with more entries than a unit can hold.
QString Exchange_TooManyEntriesText();

// Adds an entry read from a file: skipped (and counted) when its foreign and native texts
// are both empty or blank. False when the unit would exceed the entry limit.
bool Exchange_AddEntry(ExchangeUnit &unit, ExchangeEntry entry);

// The characters of the unit that a unit file cannot hold (outside Windows-1252, after
// composing decomposed accents), each once, in the order they first occur.
QList<char32_t> Exchange_UnmappableChars(const ExchangeUnit &unit);
// The one question listing them: "... werden durch "?" ersetzt ..." (at most 20 shown).
QString Exchange_UnmappableText(const QList<char32_t> &chars);

// A text of an entry as a unit file can hold it: line breaks become "#", quotes
// apostrophes, "<" and ">" parentheses, "|" and other control characters blanks, and
// what Windows-1252 lacks "?".
QString Exchange_EntryText(const QString &text);
// The short description (one line, no "#", at most 100 characters) and the notes (line
// breaks kept as CR LF, no "#", at most 1000 characters).
QString Exchange_DescriptionText(const QString &text);
QString Exchange_NotesText(const QString &text);

// The editor's records of a read unit: main entries with their secondary entries (a
// secondary entry before any main entry becomes a main entry), texts cleaned, at least
// two main slots and two secondary slots each, as the editor makes new rows.
std::vector<MainVoc> Exchange_ToUnitVocs(const ExchangeUnit &unit);
// The entries of the editor's records that a unit file would hold, in the order it
// would write them: main entries with any text, their secondary entries with a foreign
// or native text.
std::vector<ExchangeEntry> Exchange_FromUnitVocs(const std::vector<MainVoc> &vocs);

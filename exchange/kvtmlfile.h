#pragma once
// KDE's XML vocabulary files, version 2 ("<kvtml version="2.0">"): identifiers name the
// languages, entries hold one translation per identifier (text, pronunciation, comment),
// lessons are nested containers that list entries by id, and the information block
// holds the title and a comment.
//
// The writer gives two identifiers, "Fremdsprache" (0) and "Muttersprache" (1), one entry
// per main and secondary entry in the unit's order, the pronunciation and the remark in
// the foreign translation, the short description as title and the user notes as
// comment, one lesson listing all entries, and the secondary entries listed in a word
// type container named "Nebenvokabelsatz" so that they come back as secondary entries.
//
// The reader takes the first two identifiers as foreign and native language, orders the
// entries as the lessons list them (nested lessons flattened in document order; entries
// of no lesson follow in their own order) and takes pronunciation and remark from the
// foreign translation, else from the native one.

#include "exchange/exchange.h"

#include <QByteArray>
#include <QDate>

class QIODevice;

ExchangeRead Kvtml_ReadUnit(const QByteArray &bytes);
// Title and comment of the information block, without reading the entries; false for
// a file that is no KVTML file.
bool Kvtml_ReadInformation(const QByteArray &bytes, QString *title, QString *comment);
// The same from an open device, read only as far as the information block.
bool Kvtml_ReadInformation(QIODevice *device, QString *title, QString *comment);

// The unit as a KVTML 2 file, dated `date`. The notes' CR LF breaks are written as LF.
QByteArray Kvtml_WriteUnit(const std::vector<MainVoc> &vocs, const UnitProps &props, const QDate &date);

// Name of the word type container that marks secondary entries.
extern const char *const kKvtmlSecondaryType;

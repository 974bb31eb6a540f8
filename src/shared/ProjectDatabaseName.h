#pragma once
// The name of a project database as ZAVUV.INI [データ] 選択ＤＢ名 and the
// project register's データパス hand it over: "GENBA", the slot number in
// three digits and ".mdb", in any case. Every program derives the project
// database and its take-off database from that name through these functions,
// so a value that names some other file of the data folder (the master
// database, the customer database, a stray file) is refused alike everywhere.

#include <QString>

namespace qmv::shared {

// The name as it is used: blanks at both ends removed (the register's text
// fields and hand-edited INI files carry them).
QString trimmedProjectDatabaseName(const QString& name);

// True when the trimmed name is GENBA + three digits + .mdb (any case).
bool isProjectDatabaseName(const QString& name);

// Windows-style path of the project database in the data folder, from the
// trimmed name; empty when the name is not a project database name.
QString projectDatabasePath(const QString& name);

// The project's folder in the data folder (its sets of a backup, its locks,
// the record of its entry's lines) from a データパス: the name's first eight
// characters ("GENBA012"), when the path names a project database of the
// data folder; empty otherwise.
QString setFolderOf(const QString& dataPath);
// "GENBA012" for slot 12.
QString setFolderOfSlot(int slotNo);
// The project's folder as a Windows path of the data folder
// ("\QMV\DATA\GENBA012"), whose locks say who has the list; empty when
// the name is no project database's.
QString projectFolderOf(const QString& dataPath);

} // namespace qmv::shared

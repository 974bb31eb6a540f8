#pragma once
// How GoogleTest prints Qt's strings, byte arrays and variants in a failed
// assertion: as text. Left alone it takes them for containers and prints
// each QChar or byte as a number. Every test source is compiled with this
// header included first (tests/CMakeLists.txt), so each assertion finds
// these by argument-dependent lookup. Lists of them (QStringList,
// QList<QVariant>, QByteArrayList) print through GoogleTest's own container
// printer, which calls these for each element.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <iosfwd>

// Qt's classes live in the global namespace, so the printers are declared
// there to be found beside them.
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(QStringView s, std::ostream* os);
void PrintTo(QChar c, std::ostream* os);
void PrintTo(const QByteArray& b, std::ostream* os);
void PrintTo(const QVariant& v, std::ostream* os);

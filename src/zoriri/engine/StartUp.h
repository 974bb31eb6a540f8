#pragma once
// The start form's load, as plain steps over the program state: the settings
// it reads, the test for project databases, the current project and the grade
// names. The forms call these in the order their load gives.

#include "shared/NoProjectDatabase.h"
#include "shared/ProjectLookups.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/engine/MenuQueries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qmv::zoriri::startup {

// ZAVUV.INI [自社名] 会社名.
QString readJisyaMei();
// Who runs the program: the own company's name, this computer's and the
// user's names, read first thing at start (zoriri's and Dador's).
void readRunnerNames(Session& s);

// A 16-bit switch of the settings store; a value that is no whole number
// or does not fit gives the default.
int16_t setting16(const QString& app, const QString& section, const QString& key, int defaultValue);

// The settings of the load in groups, each with its defaults.
void readReaderSwitches(ZoririApp& app);   // 定義体, 画面
void readStartSwitches(ZoririApp& app);    // the ten switches, the reader's two first
void readPrinterSettings(ZoririApp& app);  // report and tag printers, production weight kind
void readDateSettings(ZoririApp& app, const QDate& today);
// 締月 and 締日 with the program's defaults, and 締年: as stored, else the
// year whose closing date is the first on or after today.
void readClosingSettings(ZoririApp& app, const QDate& today, const QString& defaultMonth, const QString& defaultDay);
// Where no 締年 is stored, sets ShimeNen to the year that holds `today`; a
// stored one stays. The reports call it each time they work out a period.
void closingYearOn(ZoririApp& app, const QDate& today);
void readTallyPrintSettings(ZoririApp& app);
// The three groups the load reads last (printers, dates, tally prints).
void readReportSettings(ZoririApp& app, const QDate& today);
// The second menu's three switches.
void readSecondMenuSwitches(ZoririApp& app);

inline const QString kCustomerSelection = QStringLiteral("\\QMV\\Vandrisel.exe");

// The reports on the master database TORVEL.MDB: a file that is no master
// database (the program ends without writing into it), a file that cannot be
// opened or read (with the driver's detail; the program ends), and an
// upgrade that could not finish (with the first failure; the program ends
// when `ending`, else it goes on).
QString notAMasterMessage();
QString masterUnreadableMessage(const std::exception& e);
QString masterUpgradeFailedMessage(const QStringList& errors, bool ending);

// Which fields a menu takes over from the project row.
enum class ProjectFields {
    Full,      // start form: number, name, customer, long name, split point
    Short,     // second menu: number, name, customer
    Selection, // customer-wise selection and clear-all: number, name, long name, customer
};
// Copies the row into the session by the rules of the reader: Null names give
// empty texts, a Null customer 0, a Null split point keeps the old value.
void takeProject(Session& s, const shared::CurrentProjectRow& row, ProjectFields fields);

// Loads SDMei for the codes first..last; returns the codes that have no row.
// A Null name keeps the old one and a failed read counts as a missing row.
QList<int> loadGradeNames(Session& s, Database& torvel, int first, int last);
inline const QString kNoGradeMessage = QStringLiteral("ＳＤ名が登録されていません。");

// "007" for slot 7 (the last three characters of "000" and the number).
QString slotText(int32_t slotNo);
// The project line of the menus: the slot's number and name, or "000" and
// kNoProjectText while no named slot is current (slot 0, whose database is
// GENBA000, or a slot not registered yet).
QString projectNumberText(const Session& s);
QString projectNameText(const Session& s);
inline const QString kNoProjectText = QStringLiteral("工事未選択");

} // namespace qmv::zoriri::startup

#pragma once
// Upgrade_GenbaDB: brings a project database up to the current layout (the
// newer columns of 加工テーブル, the table zev日付テーブル) and refills the
// derived fields of every processing-list row. The layout is checked once per
// opened database: every column is tested on its own, and each line of
// columns is added in one transaction, so a program killed half-way through
// a line leaves the line wholly missing and the next start adds it whole.
// The row rules run on every call, as a few set-based statements in one
// transaction, so a failure leaves the rows as they were. A file another
// program holds stops the upgrade where it meets it: what it added before
// stands, the rest is left for the next call.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace qmv::shared {
class ListWrites;
}

namespace qmv::zoriri {

enum class GenbaUpgradeVariant {
    StartForm,   // MAINMENU: zeroes Null 圧接 first, recomputes TegakiFlag
    SecondMenu,  // SUBMENU: stops after creating zev日付テーブル (the program ends)
    // Dador's start form: stops after creating zev日付テーブル; the floor and
    // member of lines without them, the class the shape forces (before the
    // U-size rule), 形状Cd and 名称Cd counted back from the last line, screw
    // counts from welds only where they are empty, its own anchor-plate
    // shapes, TegakiFlag, and the gaps in 行No.
    DadorStartForm,
};

struct GenbaUpgradeInput {
    GenbaUpgradeVariant variant = GenbaUpgradeVariant::StartForm;
    int16_t shukkabiMode = 0;
    int16_t dadorCenterUmu = 0;
    // False when this database's layout was already checked in this run.
    bool checkLayout = true;
    // Dador: the class each shape code forces (KeijoSyurui; null: none).
    const std::array<int32_t, 1000>* shapeClasses = nullptr;
    // Tests only: runs inside a line's transaction after each column is
    // added; throwing there interrupts the line as a killed program would.
    std::function<void(const QString& column)> afterColumnAdded;
};

struct GenbaUpgradeResult {
    bool hasProcessingList = true;     // false: the file has no 加工テーブル, nothing was done
    QStringList addedColumns;
    QStringList layoutErrors;          // lines that could not be added (they stay missing)
    bool dateTableCreated = false;
    QString dateTableError;            // why zev日付テーブル could not be created
    // Second menu: zev日付テーブル was created and exists now; the program ends
    // with kDateTableMessage and the rest of the upgrade was not run.
    bool endProgram = false;
    bool rowsUpdated = false;          // the row rules were applied and committed
    QString rowsError;                 // why they were not
    // Another program held the file: the upgrade stopped there (the rest of
    // the layout's check and the row rules left for the next call).
    bool leftBusy = false;
    std::optional<int16_t> tegakiFlag; // start form only
    // Dador: the row numbers expected where 行No jumped (1, 2, 5 gives 3),
    // for the day log; written after the rows were committed.
    QList<int64_t> missingRows;
};

inline const QString kDateTableMessage = QStringLiteral("zev日付テーブルを追加しました一度プログラムを終了します");

// Throws DbError only when the file cannot be read at all or the start form's
// first statement (Null 圧接 to 0) fails; every later failure is reported in
// the result and passed over. A file without 加工テーブル is not written into.
// A pass over the list (shared/ListPass.h): it writes through `list`.
GenbaUpgradeResult Upgrade_GenbaDB(shared::ListWrites& list, const GenbaUpgradeInput& in);

} // namespace qmv::zoriri

#pragma once
// The project register 工事テーブル of the master database: 500 fixed slots,
// never grown or shrunk. Readers take one slot or all of them; the register
// and clearing commands edit single columns of an existing row.

#include "platform/db/Database.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qmv::zoriri::project {

inline constexpr int kSlotCount = 500;
// Bar diameters of the grade columns SD10 .. SD51, in column order.
inline constexpr std::array<int, 12> kGradeDiameters = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
// A formal name printed in one line carries this split point.
inline constexpr int kOneLineSplit = 50;

// "SD10" .. "SD51" for the grade index 0 .. 11.
QString gradeColumn(int index);
// Site database file of a slot: "GENBA" + three digits + ".MDB" as the register
// stores it (case is not significant for the file).
QString siteDatabaseName(int slotNo);
// The same file as 選択ＤＢ名 names it in the session and ZAVUV.INI: "GENBA" +
// three digits + ".mdb".
QString selectedSiteDatabaseName(int slotNo);

struct ProjectSlot {
    int32_t number = 0;
    std::optional<QString> name;        // 工事名 (untrimmed; nullopt = Null)
    std::optional<QString> longName;    // 長い工事名
    QString dataPath;                   // データパス (trimmed)
    std::optional<int32_t> customerCode;  // 取引先コード
    std::array<int16_t, 12> grades{};   // SD10 .. SD51 (Null reads 0)
    int16_t supplyForm = 0;             // 支給形態
    std::optional<int32_t> makerNo;     // メーカーNo
    std::optional<int32_t> siteNo;      // 現場番号
    std::optional<int32_t> foremanNo;   // 職長番号
    std::optional<int32_t> split;       // 工事名区切り文字数 (Null reads as 50)
    std::optional<int32_t> shapePattern;  // 形状パターン

    // A slot is in use when its short name holds something other than blanks.
    bool inUse() const { return name && !name->trimmed().isEmpty(); }
    int32_t splitOr50() const { return split.value_or(kOneLineSplit); }
    int32_t customerOr0() const { return customerCode.value_or(0); }
};

// The columns a write sets; a field left empty keeps the stored value.
struct SlotWrite {
    std::optional<QString> name;
    std::optional<QString> longName;
    std::optional<int32_t> split;
    std::optional<int32_t> customerCode;
    std::optional<std::array<int16_t, 12>> grades;
    std::optional<int16_t> supplyForm;
    std::optional<int32_t> siteNo;
    std::optional<int32_t> foremanNo;
    std::optional<int32_t> makerNo;
    std::optional<int32_t> shapePattern;
};

class ProjectRegister {
public:
    explicit ProjectRegister(Database& torvel) : m_db(torvel) {}

    // Every slot in order of 番号.
    std::vector<ProjectSlot> all();
    std::optional<ProjectSlot> find(int32_t slotNo);
    // The slot whose データパス names the file (case not significant).
    std::optional<ProjectSlot> findByDataPath(const QString& fileName);
    // Slot number and データパス of every slot in order of 番号.
    std::vector<std::pair<int32_t, QString>> dataPaths();

    // Writes the given columns of slot `slotNo`; false when the slot has no row.
    bool write(int32_t slotNo, const SlotWrite& w);

    // The blanks of clearing one slot: 工事名 empty, 長い工事名 one space,
    // customer 0, grades and supply form 0. Rows are found by データパス.
    void blankOne(const QString& dataPath);
    // The blanks of clearing all slots: 工事名 and customer Null, grades and
    // supply form 0; the formal name stays.
    void blankForAll(const QString& dataPath);

    static ProjectSlot fromRow(const QSqlQuery& q);

private:
    // Grades and supply form to 0, and the name and customer columns as given.
    void blank(const QString& dataPath, const QString& names);

    Database& m_db;
};

} // namespace qmv::zoriri::project

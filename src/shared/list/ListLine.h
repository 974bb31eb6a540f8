#pragma once
// One line of the processing list 加工テーブル as the programs read and write
// it. Whole-number columns that may be empty (Null) are std::optional; texts
// read Null as "" and an empty text is stored as Null, as the old grid did.
// Columns the line model does not work on travel in `other` where a reader
// asks for them: a line copied into another file carries them, and a line
// written back writes only the columns it holds, so one read without them
// leaves them as stored.

#include "platform/core/Vb.h"

#include <QString>
#include <QVariantHash>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qmv {
class Database;
}

namespace qmv::shared::list {

using OptInt = std::optional<int32_t>;

inline const QString kListTable = QStringLiteral("加工テーブル");
// The surrogate key of the rows: 行No may be doubled until a renumbering.
inline const QString kRowIdColumn = QStringLiteral("_rowid");
// 行ステータス of a line left blank on purpose (F2 of the member box): it
// stays when the unfinished lines at the end of the list are removed.
inline const QString kBlankLineStatus = QStringLiteral("N");

struct ListLine {
    int64_t rowId = 0;        // 0 for a line not stored yet
    int32_t gyoNo = 0;        // 行No
    int32_t tsuikaNo = 0;     // 追加No
    int32_t page = 0;         // 頁
    int32_t row = 0;          // 行
    QString pageRow;          // 頁行
    bool pageFlag = false;    // 頁ﾌﾗｸﾞ
    bool shown = false;       // 表示ﾌﾗｸﾞ
    OptInt bui;               // 部位
    OptInt kai;               // 階
    QString meisyo;           // 名称
    QString fugo;             // 符号
    QString tori;             // 通り
    QString tori1, tori2, tori3;
    QString buKaiMeiFu;       // 部階名符
    OptInt keijoNo;           // 形状No
    OptInt keijoCd;           // 形状Cd
    std::array<OptInt, 10> sunpo{};  // 寸法1..寸法10
    OptInt futosa;            // 太さ
    OptInt kirisun;           // 伸切寸
    OptInt honsu;             // 本数
    OptInt kasho;             // ヶ所
    OptInt goukei;            // 合計
    std::optional<vb::Currency> teijyaku;  // 伸定尺, metres
    OptInt honTei;            // 伸本定
    QString teijyakuHon;      // 定尺本
    OptInt souKei;            // 伸総計
    OptInt assetu;            // 圧接
    OptInt tourokuMei;        // 登録名
    OptInt yobi1, yobi2, yobi3, yobi4;
    QString yobi5, yobi6, yobi7;
    QString tenDate;          // 転日付: "" (Null) until transferred
    // Columns added at start that the line model works on.
    QString kakoukiId;        // 加工機ID
    OptInt meisyoCd;          // 名称Cd
    OptInt assetuFutosa;      // 圧接太さ
    QString gyoStatus;        // 行ステータス

    // Other columns of the table by name, as stored: those the reader kept.
    QVariantHash other;
};

// Names of the columns the members above stand for, in table order.
const QStringList& lineColumns();

// Value `index` (0..9) of a list of ten values each followed by a comma, as
// 予備5 keeps a line's dimensions ("寸法1,寸法2,…,寸法10,"); 0 on any
// failure (fewer than ten commas, a value outside 16 bits, an index outside
// 0..9).
int16_t Get_CommaValue(const QString& text, int16_t index);

// Reading and writing one column by name: a member's column goes to the
// member, any other to `other`. Values are as the database holds them
// (whole numbers, texts, Null).
QVariant lineValue(const ListLine& line, const QString& column);
void setLineValue(ListLine& line, const QString& column, const QVariant& value);

// Which columns outside the line model a read keeps in `other`: a line
// shown, weighed or written back by its own columns needs none, a line
// copied into another file needs every one.
class OtherColumns {
public:
    static OtherColumns none() { return OtherColumns(false, {}); }
    static OtherColumns all() { return OtherColumns(true, {}); }
    static OtherColumns only(QStringList names) { return OtherColumns(false, std::move(names)); }
    bool keeps(const QString& column) const { return m_all || m_names.contains(column); }

private:
    OtherColumns(bool all, QStringList names) : m_all(all), m_names(std::move(names)) {}
    bool m_all;
    QStringList m_names;
};

// Every row of a statement over 加工テーブル as lines, read through the
// platform's row scan: each value sets its member as setLineValue sets it
// from the value Database::exec's query gives. Throws DbError as the scan
// does.
std::vector<ListLine> readLines(Database& db, const QString& sql, const QVariantList& params,
                                const OtherColumns& other);

} // namespace qmv::shared::list

#pragma once
// Lookups of the processing-list entry: the diameter test, the floor text,
// the master names (read once when the list is opened), the last line number
// and the values of the line before a given line.

#include "shared/list/ListLine.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace qmv {
class Database;
}

namespace qmv::shared::list {

class ListRepository;

// True exactly for the bar diameters a line may carry: 6, 7, 9, 10, 11, 12,
// 13, 16, 19, 22, 25, 29, 32, 35, 38, 41 and 51.
bool Is_Futosa(int64_t diameter);

// The floor text of a floor code: 0 to 75 as two characters and " 階", a
// basement -1 to -5 as the tallies name it ("Ｂ1階"), 76 "Ｒ階", 77 "Ｐ階",
// anything else "".
QString Search_Kai(int64_t floor);

// A numbered master list of the line entry: its table and its name column.
struct EntryMaster {
    QString table;
    QString nameField;
};
// The member list (部位名２テーブル in processing-date management, mode 2,
// else 部位名テーブル), the name list and the mark list, in that order.
std::array<EntryMaster, 3> entryMasters(int16_t shukkabiMode);

// The member, name and mark names of the master database, read once when the
// processing list is opened, so moving through the list runs no query.
class MasterNameCache {
public:
    MasterNameCache() = default;
    // Reads 部位名テーブル (部位名２テーブル while ShukkabiMode is 2),
    // 名称名テーブル and 符号名テーブル.
    static MasterNameCache load(Database& master, int16_t shukkabiMode);

    QString Search_Bui(int64_t memberNo) const;   // "" when none
    QString Search_Meisyo(int64_t nameNo) const;  // "" when none
    QString Search_Fugo(int64_t markNo) const;    // "" when none
    // The number of a name or mark text, compared as the master compares
    // names (case-insensitively); 0 for an empty text or none. Where several
    // rows hold the text, the lowest number wins.
    int32_t Search_MeisyoNo(const QString& name) const;
    int32_t Search_FugoNo(const QString& mark) const;

private:
    struct Names {
        QHash<int64_t, QString> byNumber;
        QHash<QString, int32_t> byText;  // case-folded text
    };
    static Names read(Database& db, const QString& table, const QString& column);
    static int32_t numberOf(const Names& names, const QString& text);
    Names m_members;
    Names m_names;
    Names m_marks;
};

// The values of the line before line n (the line numbered n − 1, within the
// repository's scope; of a doubled number the one ListRepository::byNumber
// takes) with the missing and Null values of each member, and the last line
// number of the list.
// One instance reads the line before n once (under a registered name that is
// a scan of the name's lines) and answers every member from it: make a new
// one after the list has been written.
class PreviousLine {
public:
    explicit PreviousLine(const ListRepository& repo) : m_repo(repo) {}

    int32_t Last_IndexNo() const;  // 0 for an empty list

    int32_t Get_PrevBui(int64_t n) const;        // missing 0, Null 0
    QVariant Get_PrevKai(int64_t n) const;       // missing 0, Null ""
    QString Get_PrevMeisyo(int64_t n) const;     // missing "", Null ""
    QString Get_PrevFugo(int64_t n) const;
    QString Get_PrevTori1(int64_t n) const;
    QString Get_PrevTori2(int64_t n) const;
    QString Get_PrevTori3(int64_t n) const;
    // A line typed in the entry form never joins another line's registered
    // name: always 0.
    int32_t Get_PrevTourokuMei(int64_t n) const;
    int32_t Get_PrevFutosa(int64_t n) const;     // missing 0, Null 0
    QString Get_PrevKeijouNo(int64_t n) const;   // missing "", Null ""
    QVariant Get_PrevPageGyo(int64_t n) const;   // missing 0, Null 0
    QString Get_PrevHonsu(int64_t n) const;      // missing "", Null ""
    QString Get_PrevKasho(int64_t n) const;      // missing "", Null ""

private:
    std::optional<ListLine> before(int64_t n) const;
    // A text column of the line before ("" when missing or Null), and a
    // number column as text (the same).
    QString text(int64_t n, QString ListLine::*column) const;
    QString numberText(int64_t n, OptInt ListLine::*column) const;
    const ListRepository& m_repo;
    mutable std::optional<std::pair<int64_t, std::optional<ListLine>>> m_read;  // n and its line before
};

} // namespace qmv::shared::list

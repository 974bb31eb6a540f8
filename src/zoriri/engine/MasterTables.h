#pragma once
// The numbered name lists of the master database that the master forms edit:
// 部位名テーブル, 部位名２テーブル (member names with each number's foreman),
// 名称名テーブル and 符号名テーブル. Rows are fixed slots addressed by 番号;
// a name is rewritten or blanked, a row is added only where a list allows it.

#include <QString>
#include <QVariant>

#include <array>

namespace qmv {
class Database;
}

namespace qmv::zoriri::masters {

// One list: its table and the name field a master form edits.
struct NameList {
    QString table;
    QString nameField;
    // The slot number's field (メーカーNo in the maker list).
    QString numberField = QStringLiteral("番号");
};

NameList memberList();    // 部位名テーブル / 部位名
NameList memberList2();   // 部位名２テーブル / 部位名
NameList positionList();  // 名称名テーブル / 名称名
NameList markList();      // 符号名テーブル / 符号名
NameList foremanList();   // 部位名２テーブル / 職長名

enum class Written { Updated, NoRow, Added };

// Whether row n exists.
bool hasRow(Database& db, const NameList& list, qint64 n);
// The name of row n; null when there is no row or the name is Null.
QVariant name(Database& db, const NameList& list, qint64 n);
// Sets the name of row n. A missing row is added (with only 番号 and the
// name) when addMissing, else nothing is written.
Written setName(Database& db, const NameList& list, qint64 n, const QString& text, bool addMissing);

// The processing-date fill of 部位名２テーブル: rows 0 to 99 exist
// afterwards. A missing row is added with the member name (numbers 0 to 10
// from 部位名テーブル, "　" above) and "　" as mark and foreman; an existing
// row gets only its member name rewritten, when that is Null, or "　" with a
// number of 0 to 10. Rows of 部位名テーブル outside 0 to 10 are passed over.
// One transaction. Returns the number of rows written.
int fillMemberTable2(Database& db);

// The foreman fill: every number 11 to 99 without a row gets one with "　"
// as member name, mark and foreman; existing rows stay. One transaction.
// Returns the number of rows added.
int fillForemen(Database& db);

// The steel-grade names: SD名 of the rows with SDコード 1 to 10, by code,
// a missing code's row added; one transaction. names[0] is code 1.
void saveGradeNames(Database& db, const std::array<QString, 10>& names);

} // namespace qmv::zoriri::masters

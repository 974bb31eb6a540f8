#include "shared/registered/RegisteredNames.h"

#include "shared/schema/Schema.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace qmv::shared::registered {

namespace {

const QString kColumns = QStringLiteral("登録AN, 登録名, 部位番号, 表示番号, 定尺重量合計, 取付重量合計");

std::vector<RegisteredName> readNames(Database& hiroi, const QString& where,
                                      const QString& order = QStringLiteral("登録AN, rowid"))
{
    std::vector<RegisteredName> out;
    QSqlQuery q = hiroi.exec(QStringLiteral("SELECT %1 FROM 登録名 %2 ORDER BY %3").arg(kColumns, where, order));
    while (q.next()) {
        RegisteredName r;
        r.number = static_cast<int32_t>(q.value(0).toLongLong());
        r.name = q.value(1).isNull() ? QString() : q.value(1).toString();
        r.memberKind = static_cast<int32_t>(q.value(2).toLongLong());
        r.picked = q.value(3).toLongLong() == 1;
        r.standardTotal = q.value(4).toDouble();
        r.fittedTotal = q.value(5).toDouble();
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

std::vector<RegisteredName> listNames(Database& hiroi)
{
    return readNames(hiroi, QString());
}

std::vector<RegisteredName> listNamesByText(Database& hiroi)
{
    return readNames(hiroi, QString(), QStringLiteral("登録名, 登録AN, rowid"));
}

std::vector<RegisteredName> pickedNames(Database& hiroi)
{
    return readNames(hiroi, QStringLiteral("WHERE 表示番号 = 1"));
}

void setPicked(Database& hiroi, int32_t number, bool picked)
{
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = ? WHERE 登録AN = ?"), {picked ? 1 : 0, number});
}

void clearPicks(Database& hiroi)
{
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 表示番号 = 0 WHERE 表示番号 IS NULL OR 表示番号 <> 0"));
}

int32_t nextNumber(Database& hiroi)
{
    int64_t highest = 0;
    const QString number = QStringLiteral("登録AN");
    for (const QString& t : hiroi.tables()) {
        if (!hiroi.columnExists(t, number))
            continue;
        const QVariant v =
            hiroi.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(Database::quote(number), Database::quote(t)));
        if (!v.isNull())
            highest = std::max<int64_t>(highest, v.toLongLong());
    }
    if (highest >= std::numeric_limits<int32_t>::max())
        throw DbError(QStringLiteral("登録名の番号がこれ以上増やせません").toStdString());
    return static_cast<int32_t>(highest + 1);
}

int32_t addName(Database& hiroi, const QString& name)
{
    auto tx = hiroi.transaction();
    const int32_t number = nextNumber(hiroi);
    hiroi.exec(QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 部位番号, 表示番号, 定尺重量合計, 取付重量合計) "
                              "VALUES (?, ?, 0, 0, 0, 0)"),
               {number, name});
    tx.commit();
    return number;
}

void renameName(Database& hiroi, int32_t number, const QString& name)
{
    hiroi.exec(QStringLiteral("UPDATE 登録名 SET 登録名 = ? WHERE 登録AN = ?"), {name, number});
}

void ensureTotalColumns(Database& hiroi)
{
    for (const char* c : {"取付重量合計", "定尺重量合計"}) {
        const QString col = QString::fromUtf8(c);
        if (!hiroi.columnExists(kTable, col))
        {
            ColumnDef def;
            def.name = col;
            def.type = ColType::Real;
            hiroi.addColumn(kTable, def);
        }
    }
}

void writeTotals(Database& hiroi, const std::map<int32_t, NameTotals>& totals)
{
    std::vector<QVariantList> rows;
    for (const RegisteredName& n : listNames(hiroi)) {
        const auto it = totals.find(n.number);
        const NameTotals t = it == totals.end() ? NameTotals{} : it->second;
        rows.push_back({static_cast<double>(t.standard), static_cast<double>(t.fitted), n.number,
                        static_cast<double>(t.standard), static_cast<double>(t.fitted)});
    }
    auto tx = hiroi.transaction();
    hiroi.execBatch(QStringLiteral("UPDATE 登録名 SET 定尺重量合計 = ?, 取付重量合計 = ? WHERE 登録AN = ? "
                                   "AND (定尺重量合計 IS NOT ? OR 取付重量合計 IS NOT ?)"),
                    rows);
    tx.commit();
}

} // namespace qmv::shared::registered

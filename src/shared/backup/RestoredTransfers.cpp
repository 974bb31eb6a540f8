#include "shared/backup/RestoredTransfers.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/list/LineDerived.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <iterator>

namespace qmv::shared::backup {

namespace {

const QString kList = QStringLiteral("加工テーブル");

// What a line's transfer wrote and posted: the transfer dates, then the
// figures the stock was given by diameter, standard length and bars, and by
// shape. Columns 0 _rowid, 1 転日付, then the rest.
const char* const kPostedColumns[] = {"ネジ転日付", "太さ", "伸定尺", "伸総計", "伸切寸",
                                      "合計",       "本数", "ヶ所",   "圧接",   "予備2"};

QString selectionOf(Database& db, bool transferredOnly)
{
    QStringList columns{QStringLiteral("_rowid"), QStringLiteral("転日付")};
    // A list of an older version may lack a column the programs add at their
    // start; its lines hold nothing there.
    for (const char* c : kPostedColumns) {
        const QString name = QString::fromUtf8(c);
        columns << (db.columnExists(kList, name) ? Database::quote(name) : QStringLiteral("NULL"));
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), Database::quote(kList));
    if (transferredOnly)
        sql += QStringLiteral(" WHERE 転日付 IS NOT NULL AND 転日付 <> ''");
    return sql;
}

QByteArray figuresOf(const QSqlQuery& q)
{
    QByteArray out;
    for (int i = 1; i < 2 + int(std::size(kPostedColumns)); ++i) {
        const QVariant v = q.value(i);
        // A Null differs from every value, the empty text among them.
        out += v.isNull() ? QByteArray("\x01") : v.toString().toUtf8();
        out += '\x1f';
    }
    return out;
}

// Each line of the list in the file, read on a connection of its own under
// one read; false when the file holds no list that can be read.
bool eachLine(const QString& nativePath, bool transferredOnly,
              const std::function<void(qint64 rowId, const QString& date, const QSqlQuery& q)>& take)
{
    // Opening a file that is not there would make an empty database under its name.
    if (!QFileInfo(nativePath).isFile())
        return false;
    static int connection = 0;
    try {
        Database db(nativePath, QStringLiteral("restored-transfers-%1").arg(++connection));
        if (!db.tableExists(kList) || !db.columnExists(kList, QStringLiteral("_rowid")))
            return false;
        ReadSnapshot snapshot(db);
        QSqlQuery q = db.exec(selectionOf(db, transferredOnly));
        while (q.next())
            take(q.value(0).toLongLong(), q.value(1).toString(), q);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

TransferredLines TransferredLines::read(const QString& nativePath)
{
    TransferredLines out;
    const bool read = eachLine(nativePath, true, [&out](qint64 rowId, const QString& date, const QSqlQuery& q) {
        if (list::isTransferred(date))
            out.m_lines.emplace(rowId, figuresOf(q));
    });
    if (!read)
        out.m_lines.clear();
    return out;
}

RestoredTransfers TransferredLines::comparedWith(const QString& restoredNativePath) const
{
    RestoredTransfers out;
    if (m_lines.empty())
        return out;
    const bool read = eachLine(restoredNativePath, false, [&](qint64 rowId, const QString& date, const QSqlQuery& q) {
        const auto now = m_lines.find(rowId);
        if (now == m_lines.end())
            return;
        if (!list::isTransferred(date))
            ++out.untransferred;
        else if (figuresOf(q) != now->second)
            ++out.changed;
    });
    return read ? out : RestoredTransfers{};
}

std::vector<ListBeforeRestore> transferredLinesOfEveryList(Database& torvel)
{
    std::vector<ListBeforeRestore> out;
    for (const QVariantMap& r :
         torvel.rows(QStringLiteral("SELECT \"工事名\", \"データパス\" FROM \"工事テーブル\" ORDER BY \"番号\""))) {
        const QString dataPath = r.value(QStringLiteral("データパス")).toString().trimmed();
        if (setFolderOf(dataPath).isEmpty())
            continue;
        const QString native = DataRoot::resolve(DataRoot::dataFile(dataPath));
        TransferredLines lines = TransferredLines::read(native);
        if (lines.empty())
            continue;
        out.push_back(
            {projectInEntryLabel(r.value(QStringLiteral("工事名")).toString(), dataPath), native, std::move(lines)});
    }
    return out;
}

std::vector<RestoredList> restoredTransfersOf(const std::vector<ListBeforeRestore>& before)
{
    std::vector<RestoredList> out;
    for (const ListBeforeRestore& list : before)
        if (const RestoredTransfers found = list.lines.comparedWith(list.nativePath); found.any())
            out.push_back({list.project, found});
    return out;
}

QString restoredTransfersWarning(const std::vector<RestoredList>& lists)
{
    QStringList lines;
    bool untransferred = false, changed = false;
    for (const RestoredList& l : lists) {
        if (!l.found.any())
            continue;
        if (!l.project.isEmpty())
            lines << l.project;
        if (l.found.untransferred > 0) {
            lines << QStringLiteral("　未転送に戻った行　%1 行").arg(l.found.untransferred);
            untransferred = true;
        }
        if (l.found.changed > 0) {
            lines << QStringLiteral("　転送日か数量が今と違う転送済みの行　%1 行").arg(l.found.changed);
            changed = true;
        }
    }
    if (lines.isEmpty())
        return {};
    lines.prepend(
        QStringLiteral("このバックアップを取った後に在庫転送した行が、バックアップを取った時のままに戻りました。"));
    if (untransferred)
        lines << QStringLiteral("未転送に戻った行の鉄筋は、在庫にはもう転送してあります。")
              << QStringLiteral("この行をもう一度在庫転送すると、同じ鉄筋が在庫に二重に転送されます。");
    if (changed)
        lines << QStringLiteral("転送日か数量が今と違う行は、一覧の内容と在庫に転送した内容が合っていません。");
    return lines.join(QLatin1Char('\r'));
}

} // namespace qmv::shared::backup

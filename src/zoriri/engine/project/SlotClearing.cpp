#include "zoriri/engine/project/SlotClearing.h"

#include "platform/core/DataRoot.h"
#include "platform/core/DayLog.h"
#include "platform/core/Vb.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <QDateTime>
#include <QDebug>

namespace qmv::zoriri::project {

namespace {

// The site database of a register row, or null when the file is missing or
// the name is not a plain file name (such a row is blanked all the same).
std::shared_ptr<Database> openSite(const QString& dataPath)
{
    const QString name = dataPath.trimmed();
    if (!DataRoot::isPlainFileName(name))
        return nullptr;
    const QString path = siteDatabasePath(name);
    if (!DataRoot::isFile(path))
        return nullptr;
    return DatabaseRegistry::open(path, false);
}

} // namespace

QString SlotClearing::dayLogText()
{
    return QStringLiteral("全てのレコードを削除 ") + vb::FormatDate(QDateTime::currentDateTime(), QStringLiteral("hh:nn:ss"));
}

PageRow SlotClearing::lastRowOf(const QString& dataPath)
{
    auto site = openSite(dataPath);
    if (!site)
        return {};
    return lastPageRow(*site);
}

void SlotClearing::clear(const QString& dataPath, bool all)
{
    ProjectRegister reg(m_torvel);
    auto blank = [&] {
        if (all)
            reg.blankForAll(dataPath);
        else
            reg.blankOne(dataPath);
    };
    auto site = openSite(dataPath);
    if (!site) {
        blank();
        return;
    }
    if (!m_dayLogPath.isEmpty() && !DayLog::appendQuoted(m_dayLogPath, dayLogText()))
        qWarning() << "day log" << m_dayLogPath << "not written";
    const QString alias = QStringLiteral("genba");
    m_torvel.inTransactionWith({{alias, site.get()}}, [&](Database& db) {
        db.exec(QStringLiteral("DELETE FROM ") + Database::qualify(alias, QStringLiteral("加工テーブル")));
        blank();
    });
}

void SlotClearing::clearOne(const QString& dataPath)
{
    clear(dataPath, false);
}

void SlotClearing::clearAll(const std::function<void(int, int)>& progress)
{
    const auto rows = ProjectRegister(m_torvel).dataPaths();
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        const auto& [no, path] = rows[static_cast<size_t>(i)];
        try {
            clear(path, true);
        } catch (const std::exception& e) {
            throw DbError(QStringLiteral("工事No %1 のごわさんに失敗しました。\r%2")
                              .arg(no)
                              .arg(QString::fromUtf8(e.what()))
                              .toStdString());
        }
        if (progress)
            progress(i + 1, n);
    }
}

} // namespace qmv::zoriri::project

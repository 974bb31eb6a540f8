#include "shared/ListPass.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"

#include <QFileInfo>

namespace qmv::shared {

ListPass::ListPass(Database& db)
{
    const QString set = setFolderOf(QFileInfo(db.path()).fileName());
    if (set.isEmpty())
        return;
    m_folder = QString::fromLatin1(DataRoot::kDataFolder) + set;
    m_left = stepHasList();
    if (!m_left)
        m_wait = std::make_unique<WaitUnless>(db, [this] { return stepHasList(); });
}

ListPass::~ListPass() = default;

bool ListPass::stepHasList() const
{
    return !m_folder.isEmpty() && listInHandNow(m_folder);
}

bool ListPass::gaveUp(const std::exception& e) const
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db && db->kind == DbError::Kind::Busy && stepHasList();
}

bool runListPass(Database& db, const std::function<void()>& pass)
{
    const ListPass p(db);
    if (p.left())
        return false;
    try {
        pass();
    } catch (const std::exception& e) {
        if (p.gaveUp(e))
            return false;
        throw;
    }
    return true;
}

} // namespace qmv::shared

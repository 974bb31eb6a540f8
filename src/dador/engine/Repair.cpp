/*
 * Compacts each side database in turn and words the results for the user. The session's customer
 * handle is given up before the loop and reopened after it, so callers must not keep using the old
 * handle across the call.
 */
#include "dador/engine/Repair.h"

#include "zoriri/engine/project/CustomerRepository.h"

#include <QFileInfo>

namespace qmv::dador {

RepairOutcomes repairSideDatabases(Session& s)
{
    const bool hadCustomers = s.dbKyaku != nullptr;
    if (hadCustomers) {
        s.dbKyaku.reset();
        // Relies on the customer database being the last entry of sideDatabases(); reordering that
        // list would release the wrong file.
        DatabaseRegistry::release(sideDatabases().last());
    }
    RepairOutcomes out;
    for (const QString& file : sideDatabases())
        out.append({file, compactDatabase(file)});
    if (hadCustomers) {
        try {
            s.dbKyaku = shared::openCustomerDatabase();
        } catch (const std::exception&) {
            // The repair results are still returned when reopening fails; the session then has no
            // customer database.
            s.dbKyaku.reset();
        }
    }
    return out;
}

QString repairReport(const RepairOutcomes& outcomes)
{
    QStringList lines;
    bool all = true;
    for (const auto& [file, outcome] : outcomes) {
        QString what;
        switch (outcome) {
        case CompactOutcome::Compacted: what = QStringLiteral("修復しました"); break;
        // A file that is absent does not spoil the closing headline; only Busy and Failed do.
        case CompactOutcome::NotFound: what = QStringLiteral("ファイルがありません"); break;
        case CompactOutcome::Busy:
            what = QStringLiteral("使用中のため修復できませんでした");
            all = false;
            break;
        case CompactOutcome::Failed:
            what = QStringLiteral("修復できませんでした");
            all = false;
            break;
        }
        lines << QFileInfo(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName() + QStringLiteral("　")
                     + what;
    }
    lines.prepend(all ? QStringLiteral("修復完了。　ＯＫ をクリックして下さい。")
                      : QStringLiteral("修復できなかったファイルがあります。　ＯＫ をクリックして下さい。"));
    return lines.join(QLatin1Char('\r'));
}

} // namespace qmv::dador

/*
 * Fills the gaps in the numbered maker list: it reads the numbers present and inserts the others
 * as one batch.
 */
#include "dador/engine/Makers.h"

#include "platform/db/Database.h"

#include <QSet>

namespace qmv::dador {

int seedMakers(Database& torvel)
{
    Transaction tx(torvel);
    QSet<int> present;
    for (const QVariantMap& row : torvel.rows(QStringLiteral("SELECT メーカーNo FROM メーカー名テーブル")))
        present.insert(row.value(QStringLiteral("メーカーNo")).toInt());
    std::vector<QVariantList> missing;
    // With only 1 and 3 present, 97 rows are added; numbers outside the range are ignored.
    for (int n = 1; n <= 99; ++n)
        if (!present.contains(n))
            missing.push_back({n, QStringLiteral("")});
    if (!missing.empty())
        torvel.execBatch(QStringLiteral("INSERT INTO メーカー名テーブル (メーカーNo, メーカー名) VALUES (?, ?)"), missing);
    tx.commit();
    return static_cast<int>(missing.size());
}

} // namespace qmv::dador

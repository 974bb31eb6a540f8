#include "DetailPrintTest.h"

#include "platform/db/Database.h"
#include "support/ListLines.h"

#include <QStringList>

namespace qmv::zoriri::test {

void DetailPrintTest::line(int n, int futosa, QVariant shape, int cut, int total, QVariantMap more)
{
    more = qmv::test::listLine(n, futosa, shape, cut, total, more);
    QStringList names, marks;
    QVariantList values;
    for (auto it = more.begin(); it != more.end(); ++it) {
        names << Database::quote(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    genba->exec(QStringLiteral("INSERT INTO 加工テーブル (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), values);
}

QVariant DetailPrintTest::column(int n, const char* name) const
{
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    return genba->scalar(QStringLiteral("SELECT %1 FROM 加工テーブル WHERE 行No = ?").arg(Database::quote(QString::fromUtf8(name))),
                         {n});
}

} // namespace qmv::zoriri::test

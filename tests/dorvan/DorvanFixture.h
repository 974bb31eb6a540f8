#pragma once
// A data folder made by the creation tool, its first project chosen in
// ZAVUV.INI, and helpers to put lines into the processing list.

#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace qmv::dorvan::test {

class DorvanDataTest : public qmv::test::RootTest {
protected:
    std::shared_ptr<Database> genba;

    void SetUp() override
    {
        qb::createDataFolder();
        Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                       QStringLiteral("GENBA001.MDB"), QStringLiteral("\\QMV\\DATA\\ZAVUV.INI"));
        genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    }
    void TearDown() override
    {
        genba.reset();
        DatabaseRegistry::closeAll();
    }

    // Inserts one processing-list row by column name; returns its row id.
    qint64 addRow(const QVariantMap& values)
    {
        QStringList cols;
        QStringList marks;
        QVariantList params;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            cols << Database::quote(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        genba->exec(QStringLiteral("INSERT INTO \"加工テーブル\" (%1) VALUES (%2)")
                        .arg(cols.join(u','), marks.join(u',')),
                    params);
        return genba->lastInsertId();
    }
    QVariant cell(qint64 rowId, const QString& column)
    {
        return genba->scalar(QStringLiteral("SELECT %1 FROM \"加工テーブル\" WHERE _rowid_ = ?").arg(Database::quote(column)),
                             {rowId});
    }
};

} // namespace qmv::dorvan::test

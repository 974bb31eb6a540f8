#pragma once
// Where the stock transfers of a data folder posted, read back from the
// files they write: the projects and yards of the day's entries (TORVEL.MDB
// T_日報月報) and of the stock side (ZOREZ.MDB: the issues T_出庫 by
// project, the movements T_トータル by yard), and how many rows each holds;
// and a transfer screen's header typed as a clerk types it, then posted.

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "shared/schema/Schema.h"
#include "support/FormSteps.h"
#include "support/WindowKeys.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qmv::test {

// "T_日報月報 工事No 23 加工場コード 3 | T_出庫 工事No 23 | T_トータル 加工場コード 3":
// the distinct values of each file's project and yard columns ("-" where a
// table holds no row).
inline QString transferDestinations()
{
    const auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    const auto zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
    const auto values = [](Database& db, const QString& table, const QString& column) {
        QStringList v;
        QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY 1").arg(column, table));
        while (q.next())
            v << q.value(0).toString();
        return column + u' ' + (v.isEmpty() ? QStringLiteral("-") : v.join(u','));
    };
    return QStringLiteral("T_日報月報 ") + values(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("工事No"))
           + u' ' + values(*torvel, QStringLiteral("T_日報月報"), QStringLiteral("加工場コード"))
           + QStringLiteral(" | T_出庫 ") + values(*zorez, QStringLiteral("T_出庫"), QStringLiteral("工事No"))
           + QStringLiteral(" | T_トータル ")
           + values(*zorez, QStringLiteral("T_トータル"), QStringLiteral("加工場コード"));
}

// What `transferDestinations` reads after transfers to one project and yard.
inline QString transferDestinationsOf(int project, int yard)
{
    return QStringLiteral("T_日報月報 工事No %1 加工場コード %2 | T_出庫 工事No %1 | T_トータル 加工場コード %2")
        .arg(project)
        .arg(yard);
}

// The rows the transfers wrote, as counts: the day's entries, the issues,
// the movements.
inline QString transferRowCounts()
{
    const auto count = [](const char* file, const QString& table) {
        return DatabaseRegistry::open(QString::fromLatin1(file))
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))
            .toString();
    };
    return count(schema::kTorvel, QStringLiteral("T_日報月報")) + u'/' + count(schema::kZorez, QStringLiteral("T_出庫"))
           + u'/' + count(schema::kZorez, QStringLiteral("T_トータル"));
}

// The transfer screen in front with the keyboard in its year box, typed
// with the keys the window system delivers: Enter takes each date box's
// proposal, then the stock project `project` and Enter, then the yard
// `yard` as the clerk types it after the project. A project with a name
// (`named`) has filled the yard in and left the keyboard on 転送; one
// without asks it: "4" and Enter there, which goes on to 重量入力, and the
// yard is typed again on that button. The yard's Enter goes on to
// 重量入力 and nothing is posted by then; F1 then posts, its box answered.
inline void typeHeaderAndPost(const Navigator& nav, ScriptedMessages& msgs, int project, bool named,
                              const QString& yard)
{
    const auto press = [&nav](int vbKey) { return keyToFrontWindow(nav, vbKey); };
    const auto keyboard = [&nav] { return focusedNameIn(nav.current()); };
    const auto yardBox = [&nav] { return nav.current()->control<QLineEdit>(QStringLiteral("txtKoba"))->text(); };
    ASSERT_EQ(keyboard(), QStringLiteral("txtYear"));
    for (const char* next : {"txtMonth", "txtDay", "txtKojNo"}) {
        ASSERT_TRUE(press(VbKey::Return));
        ASSERT_EQ(keyboard(), QString::fromLatin1(next));
    }
    const QString before = transferRowCounts();
    ASSERT_TRUE(digitsToFrontWindow(nav, QString::number(project)));
    ASSERT_TRUE(press(VbKey::Return));
    if (named) {
        EXPECT_FALSE(yardBox().isEmpty());
        ASSERT_EQ(keyboard(), QStringLiteral("cmdTnso"));
    } else {
        ASSERT_EQ(keyboard(), QStringLiteral("txtKoba"));
        ASSERT_TRUE(digitsToFrontWindow(nav, QStringLiteral("4")));
        ASSERT_TRUE(press(VbKey::Return));
        ASSERT_EQ(keyboard(), QStringLiteral("cmdSyuusei"));
    }
    ASSERT_TRUE(digitsToFrontWindow(nav, yard));
    EXPECT_EQ(keyboard(), QStringLiteral("txtKoba"));
    EXPECT_EQ(yardBox(), yard);
    ASSERT_TRUE(press(VbKey::Return));
    EXPECT_EQ(keyboard(), QStringLiteral("cmdSyuusei"));
    EXPECT_EQ(transferRowCounts(), before) << "an Enter meant for a box posted";
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    ASSERT_TRUE(press(VbKey::F1));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace qmv::test

/*
 * Looks up names by number in the master and customer databases, works out the next shape code of
 * the project list, and checks or trims typed text. The lookups take their database from the
 * Session through openDb, which throws DbError when it is not open, so callers can tell a closed
 * master from a missing name, which gives "". Most name lookups share firstName; Get_BuiMei reads
 * its rows itself because it treats duplicates differently.
 */
#include "shared/MasterNames.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/Session.h"

#include <array>
#include <limits>

namespace qmv::shared {

namespace {

Database& openDb(const std::shared_ptr<Database>& db, const char* what)
{
    if (!db)
        throw DbError(std::string(what) + " is not open");
    return *db;
}

// First row's name, "" for no row or no value.
QString firstName(Database& db, const QString& sql, int32_t key)
{
    QSqlQuery q = db.exec(sql, {key});
    if (!q.next())
        return {};
    // Column 1 is the second one selected, so each query passed here has to select its key first
    // and the name second.
    const QVariant v = q.value(1);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString Get_BuiMei(const Session& s, int32_t memberNo)
{
    Database& db = openDb(s.dbTorvel, "master database");
    static const QString kSql1 = QStringLiteral("SELECT 番号, 部位名, 記号 FROM 部位名テーブル WHERE 番号 = ?");
    static const QString kSql2 = QStringLiteral("SELECT 番号, 部位名, 記号 FROM 部位名２テーブル WHERE 番号 = ?");
    QSqlQuery q = db.exec(s.ShukkabiMode == 2 ? kSql2 : kSql1, {memberNo});
    // Where a number occurs twice the last row read gives the name.
    QString name;
    // Runs through all rows without stopping, and a Null name in the last one clears a name found
    // earlier.
    while (q.next()) {
        const QVariant v = q.value(1);
        name = v.isNull() ? QString() : v.toString();
    }
    return name;
}

QString Get_SyokuchoMei(const Session& s, int32_t foremanNo)
{
    static const QString kSql = QStringLiteral("SELECT 番号, 職長名 FROM 部位名２テーブル WHERE 番号 = ?");
    return firstName(openDb(s.dbTorvel, "master database"), kSql, foremanNo);
}

bool foremanExists(const Session& s, int32_t foremanNo)
{
    Database& db = openDb(s.dbTorvel, "master database");
    // Selects a constant rather than the name, so a row whose name is Null still counts as
    // existing.
    const QVariant v = db.scalar(QStringLiteral("SELECT 1 FROM 部位名２テーブル WHERE 番号 = ? LIMIT 1"), {foremanNo});
    return v.isValid() && !v.isNull();
}

QString Get_TorihikiMei(const Session& s, int32_t customerCode)
{
    static const QString kSql = QStringLiteral("SELECT 会社コード, 会社名 FROM T_取引先 WHERE 会社コード = ?");
    return firstName(openDb(s.dbKyaku, "customer database"), kSql, customerCode);
}

QString Get_KeijouPatternMei(const Session& s, int32_t patternNo)
{
    static const QString kSql =
        QStringLiteral("SELECT 形状パターン, 形状名 FROM 拡張形状名テーブル WHERE 形状パターン = ?");
    return firstName(openDb(s.dbTorvel, "master database"), kSql, patternNo);
}

int32_t Next_KeijouCd(const Session& s)
{
    Database& db = openDb(s.dbGenba, "project database");
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(形状Cd) AS 最大コード FROM 加工テーブル"));
    // MAX over no rows, or over Null codes only, is Null: numbering then starts at 1.
    if (v.isNull())
        return 1;
    const int32_t largest = vb::CLng(v);
    // Checked before adding, since 2147483647 + 1 would overflow the signed type; a largest code
    // of 41 simply gives 42.
    if (largest == std::numeric_limits<int32_t>::max())
        throw vb::OverflowError();
    return largest + 1;
}

int16_t Get_CharIndex(const QString& ch)
{
    static const std::array<const char16_t*, 22> kChars = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H",
                                                           u"I", u"J", u"R", u"Z", u"0", u"1", u"2", u"3",
                                                           u"4", u"5", u"6", u"7", u"8", u"9"};
    const QString up = ch.toUpper();
    // The whole string is compared, so "b" gives 1 and "R" gives 10, while an empty or longer
    // string, or a letter such as K, matches nothing.
    for (size_t i = 0; i < kChars.size(); ++i)
        if (up == QString::fromUtf16(kChars[i]))
            return static_cast<int16_t>(i);
    return -1;
}

QString checkBadCharMessage(const QString& label)
{
    return label + QStringLiteral(" に # ！ ， \" $ % & \\’は使えません");
}

int32_t Check_BadChar(const QString& text, const QString& label)
{
    static const char16_t kRefused[] = {u'!', u',', u'#', u'%', u'&', u'"', u'\\', u'\'', u'$'};
    int32_t sum = 0;
    // indexOf gives -1 for an absent character, so adding 1 makes it count as 0. "A,B#" gives 2
    // for the comma and 4 for the #, in all 6. A repeated character counts at its first place
    // only.
    for (char16_t c : kRefused)
        sum += static_cast<int32_t>(text.indexOf(QChar(c)) + 1);
    if (sum > 0)
        MsgBox(checkBadCharMessage(label), Mb::OKOnly, QStringLiteral("入力エラー"));
    return sum;
}

QString Del_CrLf(const QString& text)
{
    QString t = text;
    // Breaks are dropped with nothing put in their place, so two lines "A" and "B" become "AB".
    t.remove(QStringLiteral("\r\n"));
    t.remove(u'\n');
    t.remove(u'\r');
    return t;
}

} // namespace qmv::shared

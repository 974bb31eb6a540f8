/*
 * Prepares the entry program: it opens the master and the project database named in the hand-off
 * settings, puts both into the session, and asks the operator for dates and the foreman ID. Each
 * date prompt loops over a separate check function, so the accepted form can be tested without a
 * dialog. Prompts go through `Ask` when the caller supplies one and through InputBox otherwise.
 */
#include "zoriri/engine/dador/EntryLoad.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageService.h"
#include "shared/Session.h"
#include "shared/list/StandardLength.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/HandOff.h"
#include "zoriri/engine/MenuQueries.h"
#include "zoriri/engine/StartUp.h"

namespace qmv::zoriri::dador {

namespace {

std::optional<QString> ask(const Ask& a, const QString& prompt, const QString& title, const QString& def)
{
    return a ? a(prompt, title, def) : InputBox(prompt, title, def);
}

// Accepts ASCII digits only, so full-width digits, signs and blanks fail before toInt sees them.
bool allDigits(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Version 0 stands for no version table, a Null value and a failed read alike, so an unreadable
// version does not stop the load.
int32_t readDbVer(Database& db)
{
    try {
        if (!db.tableExists(QStringLiteral("データーベースバージョン")))
            return 0;
        const QVariant v = db.scalar(QStringLiteral("SELECT バージョン FROM データーベースバージョン LIMIT 1"));
        return v.isNull() ? 0 : static_cast<int32_t>(vb::Val(v.toString()));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// The settings file must exist before the name is read from it, and the name is checked before it
// becomes part of a path. Failures come back as a message in the result, not as an exception.
EntryLoadResult openEntryDatabases(Session& s, DadorState& d)
{
    EntryLoadResult r;
    handoff::ensureZavuvIni();
    const QString name = handoff::readSentakuDBMei();
    if (!handoff::isUsableSentakuDBMei(name)) {
        r.message = handoff::unusableSentakuDBMeiMessage(name);
        return r;
    }
    try {
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        auto genba = DatabaseRegistry::open(handoff::projectDatabasePath(name), false);
        // A file without the list table is treated as one that did not open. The session takes the
        // handles only after this test, so a failure up to here leaves its old ones in place.
        if (!genba->tableExists(shared::list::kListTable))
            throw DbError(("no " + shared::list::kListTable).toStdString());
        s.SentakuDBMei = name;
        s.dbTorvel = torvel;
        s.dbGenba = genba;
        // When no project row carries this data path, the session's project fields stay as they
        // were.
        if (auto row = findProjectByDataPath(*torvel, name))
            startup::takeProject(s, *row, startup::ProjectFields::Short);
    } catch (const std::exception& e) {
        r.message = QStringLiteral("データーベースを開けませんでした。") + QLatin1Char('\r') + QString::fromStdString(e.what());
        return r;
    }
    r.DBVer = readDbVer(*s.dbGenba);
    d.PlusNagasa = shared::list::readStandardLengthSettings().PlusNagasa;
    r.ok = true;
    return r;
}

QString siteNumberText(const Session& s)
{
    if (!s.dbTorvel)
        return {};
    const QVariant v = s.dbTorvel->scalar(QStringLiteral("SELECT 現場番号 FROM 工事テーブル WHERE 番号 = ?"), {s.CurKojNo});
    return v.isNull() ? QString() : v.toString();
}

bool isShippingDateAnswer(const QString& answer)
{
    const QString t = answer.trimmed();
    if (t.size() != 8 || !allDigits(t))
        return false;
    // QDate rejects days that do not exist: "20230230" has eight digits but is no valid date.
    const QDate date(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    return date.isValid() && date >= QDate(2002, 1, 1) && date <= QDate(2499, 12, 31);
}

// Returns only with a valid date: a cancel or a wrong answer asks again. "20240315" comes back as
// "2024/03/15".
QString askShippingDate(const QDate& today, const Ask& a)
{
    const QString def = today.toString(QStringLiteral("yyyyMMdd"));
    for (;;) {
        const auto answer = ask(a, QStringLiteral("出荷年月日をいれてください。"), QStringLiteral("出荷年月日"), def);
        if (answer && isShippingDateAnswer(*answer)) {
            const QString t = answer->trimmed();
            return t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
        }
    }
}

bool isProcessingDateAnswer(const QString& answer)
{
    const QString t = answer.trimmed();
    // The length is tested first because the two index accesses need it. Month and day must have
    // two digits, so "2003/6/04" fails.
    if (t.size() != 10 || t[4] != u'/' || t[7] != u'/')
        return false;
    if (!allDigits(t.left(4)) || !allDigits(t.mid(5, 2)) || !allDigits(t.mid(8, 2)))
        return false;
    const QDate date(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    return date.isValid() && date.year() >= 2002 && date.year() <= 2449;
}

QString askProcessingDate(const QDate& today, const QString& lastYobi7, const Ask& a)
{
    // A "yy/mm/dd" stamp reads as a year below 2002 and gives today instead.
    QString def = lastYobi7;
    // "03/06/04" gives "03/0" here, which Val reads as 3.
    if (def.isEmpty() || vb::Val(def.left(4)) < 2002)
        def = today.toString(QStringLiteral("yyyy/MM/dd"));
    for (;;) {
        const auto answer = ask(a,
                                QStringLiteral("加工年月日をいれてください。年4ｹﾀ月2ｹﾀ日2ｹﾀ　例２００３年6月4日なら 2003/06/04"),
                                QStringLiteral("加工年月日"), def);
        // Unlike the shipping date, this prompt can be left: a cancel or an empty answer returns
        // an empty text, which the caller must expect.
        if (!answer || answer->isEmpty())
            return {};
        if (isProcessingDateAnswer(*answer))
            return answer->trimmed();
    }
}

// A cancel, a blank or a text that is no number gives 0, the same as an entered 0. Fractions round
// half to even, so 12.5 becomes 12 and 13.5 becomes 14. A number outside 16 bits after rounding
// asks again.
int32_t askForemanId(const QString& defaultText, const Ask& a)
{
    for (;;) {
        const auto answer = ask(a, QStringLiteral("職長IDをいれてください。"), QStringLiteral("職長ID"), defaultText);
        const QString t = answer.value_or(QString()).trimmed();
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || t.isEmpty())
            return 0;
        const double whole = vb::RoundHalfEven(v);
        if (whole >= -32768 && whole <= 32767)
            return static_cast<int32_t>(whole);
    }
}

// Expects "yy/mm/dd": "03/06/04" gives "2003", "06" and "04". Years up to "90" count as 20yy and
// later ones as 19yy, so "95" gives "1995". An empty text or one starting with "0:" gives three
// single blanks.
DateLabels processingDateLabels(const QString& t)
{
    const QString yy = t.left(2);
    if (yy.isEmpty() || yy == QLatin1String("0:"))
        return {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    return {(yy <= QLatin1String("90") ? QStringLiteral("20") : QStringLiteral("19")) + yy, t.mid(3, 2), t.mid(6, 2)};
}

} // namespace qmv::zoriri::dador

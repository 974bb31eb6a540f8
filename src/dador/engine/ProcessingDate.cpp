/*
 * Checks the start form's date and foreman boxes and normalises two reader settings before they
 * are stored. The date comes first: its era sets switches in the session, Make_DateText then works
 * with that session, and a bad date returns before the foreman is looked at. The foreman number is
 * then looked up in the master database.
 */
#include "dador/engine/ProcessingDate.h"

#include "shared/DateEra.h"

#include <QDate>
#include <QRegularExpression>

namespace qmv::dador {

namespace {
int16_t number(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Text that is no number, or lies outside 0 to 9999, becomes 0, so "12a" reaches Make_DateText
    // as 0; the upper bound also keeps the cast within int16_t.
    return ok && v >= 0 && v <= 9999 ? static_cast<int16_t>(v) : 0;
}

// Make_DateText returns "yy/mm/dd" only for a real date.
bool isDateText(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d)$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    return QDate(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid()
           || QDate(1900 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
}
} // namespace

bool foremanExists(Database& torvel, int32_t number)
{
    return !torvel.rows(QStringLiteral("SELECT 番号 FROM 部位名２テーブル WHERE 番号 = ? LIMIT 1"), {number}).empty();
}

TakeOverResult takeKakoubiSyokucho(Session& s, const ProcessingDateBoxes& boxes, Database* torvel)
{
    TakeOverResult out;
    if (!boxes.year.trimmed().isEmpty()) {
        const QString era = boxes.era.trimmed().toUpper();
        if (era == QLatin1String("H") || era == QLatin1String("R")) {
            // Both switches must be set before Make_DateText gets the session, and they stay set
            // when the date is then refused. Any other era leaves NengouMoji as it was.
            s.NyuryokuReki = false;
            s.NengouMoji = era;
        } else {
            s.NyuryokuReki = true;
        }
        const QString text = shared::Make_DateText(s, number(boxes.year), number(boxes.month), number(boxes.day));
        if (!isDateText(text)) {
            out.failure = TakeOverResult::Failure::BadDate;
            return out;
        }
        out.dateText = text;
    }
    const QString foreman = boxes.foreman.trimmed();
    if (foreman.isEmpty()) {
        // An empty box succeeds with 9999 and needs no database.
        out.foreman = 9999;
        return out;
    }
    bool ok = false;
    const int n = foreman.toInt(&ok);
    bool known = false;
    if (ok && torvel) {
        try {
            known = foremanExists(*torvel, n);
        } catch (const DbError&) {
            // A failed query counts as an unknown foreman, so no DbError from the lookup reaches
            // the caller.
            known = false;
        }
    }
    if (!known) {
        out.failure = TakeOverResult::Failure::UnknownForeman;
        return out;
    }
    out.foreman = n;
    return out;
}

int16_t storedReaderLayout(int64_t typed)
{
    if (typed < 0)
        return 5;
    if (typed == 12 || typed == 13)
        return 12;
    if (typed > 13)
        return 7;
    return static_cast<int16_t>(typed);
}

int16_t storedShapeFallback(int64_t typed)
{
    return typed == 1 ? 1 : 0;
}

} // namespace qmv::dador

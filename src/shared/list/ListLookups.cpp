/*
 * Answers the small questions asked while a line is entered: whether a diameter exists, what a
 * floor is called, which name belongs to a number and the reverse, and what the line before held.
 * MasterNameCache reads three master tables in load and then answers from memory. PreviousLine
 * fetches the preceding line through the repository and keeps it, so that its getters for one n
 * share a single read.
 */
#include "shared/list/ListLookups.h"

#include "platform/db/Database.h"
#include "shared/CodeTables.h"
#include "shared/list/ListRepository.h"
#include "shared/tally/FloorTally.h"

#include <climits>

namespace qmv::shared::list {

namespace {

QString optText(const OptInt& v)
{
    return v ? QString::number(*v) : QString();
}

} // namespace

bool Is_Futosa(int64_t diameter)
{
    // The range is checked before narrowing, as 4294967309 could otherwise wrap to 13 and pass for
    // a diameter.
    return diameter >= INT32_MIN && diameter <= INT32_MAX
           && sizeIndexOfDiameter(static_cast<int32_t>(diameter)) >= 0;
}

QString Search_Kai(int64_t floor)
{
    if (floor >= -5 && floor <= -1)
        return tally::basementFloorText(static_cast<int>(floor));
    // The number is padded to two places: 3 gives " 3 階" and 12 gives "12 階". Floors outside -5 to
    // 77 fall through to an empty text.
    if (floor >= 0 && floor <= 75)
        return QStringLiteral("%1 階").arg(floor, 2);
    if (floor == 76)
        return QStringLiteral("Ｒ階");
    if (floor == 77)
        return QStringLiteral("Ｐ階");
    return {};
}

// Fills both directions of the lookup in one pass. The first row wins, and the rows come by
// ascending number, so a name stored under 3 and 7 is found as 3, while both numbers still give
// the name.
MasterNameCache::Names MasterNameCache::read(Database& db, const QString& table, const QString& column)
{
    Names names;
    QSqlQuery query = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                  .arg(Database::quote(QStringLiteral("番号")), Database::quote(column),
                                       Database::quote(table)));
    while (query.next()) {
        if (query.value(0).isNull())
            continue;
        const int64_t no = query.value(0).toLongLong();
        const QString text = query.value(1).isNull() ? QString() : query.value(1).toString();
        if (!names.byNumber.contains(no))
            names.byNumber.insert(no, text);
        // Case-folded here and again in numberOf; the two must match, or names differing only in
        // case would no longer be found.
        const QString key = text.toCaseFolded();
        if (!text.isEmpty() && !names.byText.contains(key))
            names.byText.insert(key, static_cast<int32_t>(no));
    }
    return names;
}

// The order matters: load takes members, names and marks by position. Only the member table
// depends on the mode.
std::array<EntryMaster, 3> entryMasters(int16_t shukkabiMode)
{
    return {EntryMaster{shukkabiMode == 2 ? QStringLiteral("部位名２テーブル") : QStringLiteral("部位名テーブル"),
                        QStringLiteral("部位名")},
            EntryMaster{QStringLiteral("名称名テーブル"), QStringLiteral("名称名")},
            EntryMaster{QStringLiteral("符号名テーブル"), QStringLiteral("符号名")}};
}

// The names are a copy taken now; later changes to the tables show only after another load.
MasterNameCache MasterNameCache::load(Database& master, int16_t shukkabiMode)
{
    MasterNameCache c;
    const std::array<EntryMaster, 3> m = entryMasters(shukkabiMode);
    c.m_members = read(master, m[0].table, m[0].nameField);
    c.m_names = read(master, m[1].table, m[1].nameField);
    c.m_marks = read(master, m[2].table, m[2].nameField);
    return c;
}

// An unknown number gives an empty text, just as a row with a Null name does.
QString MasterNameCache::Search_Bui(int64_t memberNo) const
{
    return m_members.byNumber.value(memberNo);
}

QString MasterNameCache::Search_Meisyo(int64_t nameNo) const
{
    return m_names.byNumber.value(nameNo);
}

QString MasterNameCache::Search_Fugo(int64_t markNo) const
{
    return m_marks.byNumber.value(markNo);
}

// Returns 0 for an empty text and for one that no master row holds.
int32_t MasterNameCache::numberOf(const Names& names, const QString& text)
{
    if (text.isEmpty())
        return 0;
    return names.byText.value(text.toCaseFolded(), 0);
}

int32_t MasterNameCache::Search_MeisyoNo(const QString& name) const
{
    return numberOf(m_names, name);
}

int32_t MasterNameCache::Search_FugoNo(const QString& mark) const
{
    return numberOf(m_marks, mark);
}

std::optional<ListLine> PreviousLine::before(int64_t n) const
{
    // The answer is kept even when there is no line before n, so that case isn't queried again
    // either. Asking for a different n replaces it.
    if (!m_read || m_read->first != n)
        m_read.emplace(n, m_repo.lineBefore(n));
    return m_read->second;
}

// An empty result means either no line before n or an empty column.
QString PreviousLine::text(int64_t n, QString ListLine::*column) const
{
    const auto l = before(n);
    return l ? (*l).*column : QString();
}

QString PreviousLine::numberText(int64_t n, OptInt ListLine::*column) const
{
    const auto l = before(n);
    return l ? optText((*l).*column) : QString();
}

int32_t PreviousLine::Last_IndexNo() const
{
    // Asks the repository each time, past the kept line, so it follows lines added meanwhile.
    return m_repo.lastGyoNo();
}

int32_t PreviousLine::Get_PrevBui(int64_t n) const
{
    const auto l = before(n);
    return l ? l->bui.value_or(0) : 0;
}

// Tells two cases apart by type: number 0 when there is no line before, an empty text when that
// line has no floor.
QVariant PreviousLine::Get_PrevKai(int64_t n) const
{
    const auto l = before(n);
    if (!l)
        return 0;
    return l->kai ? QVariant(*l->kai) : QVariant(QStringLiteral(""));
}

QString PreviousLine::Get_PrevMeisyo(int64_t n) const
{
    return text(n, &ListLine::meisyo);
}

QString PreviousLine::Get_PrevFugo(int64_t n) const
{
    return text(n, &ListLine::fugo);
}

QString PreviousLine::Get_PrevTori1(int64_t n) const
{
    return text(n, &ListLine::tori1);
}

QString PreviousLine::Get_PrevTori2(int64_t n) const
{
    return text(n, &ListLine::tori2);
}

QString PreviousLine::Get_PrevTori3(int64_t n) const
{
    return text(n, &ListLine::tori3);
}

int32_t PreviousLine::Get_PrevTourokuMei(int64_t) const
{
    return 0;
}

int32_t PreviousLine::Get_PrevFutosa(int64_t n) const
{
    const auto l = before(n);
    // Unlike numberText, which leaves an empty column as "", this gives 0 for it, as for no line.
    return l ? l->futosa.value_or(0) : 0;
}

QString PreviousLine::Get_PrevKeijouNo(int64_t n) const
{
    return numberText(n, &ListLine::keijoNo);
}

// The type varies: the number 0 for no line or an empty 頁行, otherwise the text as read.
QVariant PreviousLine::Get_PrevPageGyo(int64_t n) const
{
    const auto l = before(n);
    if (!l || l->pageRow.isEmpty())
        return 0;
    return l->pageRow;
}

QString PreviousLine::Get_PrevHonsu(int64_t n) const
{
    return numberText(n, &ListLine::honsu);
}

QString PreviousLine::Get_PrevKasho(int64_t n) const
{
    return numberText(n, &ListLine::kasho);
}

} // namespace qmv::shared::list

/*
 * Maps the rows of 工事テーブル to ProjectSlot and back. The reading methods that return slots share one
 * SELECT, whose column order fromRow relies on. Writing updates only the values present in
 * SlotWrite, whereas blanking resets a fixed set of columns in the rows found by data path.
 * Neither adds or removes a row.
 */
#include "zoriri/engine/project/ProjectRegister.h"

#include "shared/RowValues.h"

#include <QSqlRecord>

namespace qmv::zoriri::project {

namespace {

// fromRow reads these columns by position: 0 to 4 up to the customer code, 5 to 16 the twelve SD
// columns, 17 to 22 the rest. A column added in the middle means renumbering there.
const QString kSelect = QStringLiteral(
    "SELECT 番号, 工事名, 長い工事名, データパス, 取引先コード, "
    "SD10, SD13, SD16, SD19, SD22, SD25, SD29, SD32, SD35, SD38, SD41, SD51, 支給形態, "
    "メーカーNo, 現場番号, 職長番号, 工事名区切り文字数, 形状パターン FROM 工事テーブル ");

} // namespace

// The index must follow the order of the SD columns in kSelect: fromRow fills the grades by it and
// write names the columns by it.
QString gradeColumn(int index)
{
    return QStringLiteral("SD%1").arg(kGradeDiameters.at(static_cast<size_t>(index)));
}

// Three digits are a minimum: slot 7 gives GENBA007.MDB, while 1234 would keep all four.
QString siteDatabaseName(int slotNo)
{
    return QStringLiteral("GENBA%1.MDB").arg(slotNo, 3, 10, QLatin1Char('0'));
}

// Differs from siteDatabaseName only in the case of the extension; findByDataPath matches either
// spelling.
QString selectedSiteDatabaseName(int slotNo)
{
    return QStringLiteral("GENBA%1.mdb").arg(slotNo, 3, 10, QLatin1Char('0'));
}

ProjectSlot ProjectRegister::fromRow(const QSqlQuery& q)
{
    ProjectSlot s;
    s.number = static_cast<int32_t>(q.value(0).toLongLong());
    s.name = shared::optText(q.value(1));
    s.longName = shared::optText(q.value(2));
    s.dataPath = q.value(3).toString().trimmed();
    s.customerCode = shared::optInt(q.value(4));
    // A NULL grade reads as 0, and so does a NULL supply form below.
    for (int i = 0; i < 12; ++i)
        s.grades[static_cast<size_t>(i)] = static_cast<int16_t>(q.value(5 + i).toInt());
    s.supplyForm = static_cast<int16_t>(q.value(17).toInt());
    s.makerNo = shared::optInt(q.value(18));
    s.siteNo = shared::optInt(q.value(19));
    s.foremanNo = shared::optInt(q.value(20));
    s.split = shared::optInt(q.value(21));
    s.shapePattern = shared::optInt(q.value(22));
    return s;
}

std::vector<ProjectSlot> ProjectRegister::all()
{
    std::vector<ProjectSlot> out;
    QSqlQuery q = m_db.exec(kSelect + QStringLiteral("ORDER BY 番号"));
    while (q.next())
        out.push_back(fromRow(q));
    return out;
}

std::optional<ProjectSlot> ProjectRegister::find(int32_t slotNo)
{
    QSqlQuery q = m_db.exec(kSelect + QStringLiteral("WHERE 番号 = ?"), {slotNo});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

// Spaces around the name and its case are ignored on both sides. If several slots carry the same
// path, the one with the lowest number is returned.
std::optional<ProjectSlot> ProjectRegister::findByDataPath(const QString& fileName)
{
    QSqlQuery q = m_db.exec(kSelect + QStringLiteral("WHERE UPPER(TRIM(データパス)) = UPPER(?) ORDER BY 番号 LIMIT 1"),
                            {fileName.trimmed()});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

// The paths are returned as stored, without the trimming fromRow does, so a caller comparing them
// must trim them itself.
std::vector<std::pair<int32_t, QString>> ProjectRegister::dataPaths()
{
    std::vector<std::pair<int32_t, QString>> out;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT 番号, データパス FROM 工事テーブル ORDER BY 番号"));
    while (q.next())
        out.emplace_back(static_cast<int32_t>(q.value(0).toLongLong()), q.value(1).toString());
    return out;
}

bool ProjectRegister::write(int32_t slotNo, const SlotWrite& w)
{
    // Column names come from this list only; values are always bound.
    QStringList sets;
    QVariantList params;
    // Adds column and value together, which keeps the placeholders and the bound values in the
    // same order.
    auto set = [&](const QString& column, const QVariant& value) {
        sets << column + QStringLiteral(" = ?");
        params << value;
    };
    if (w.name)
        set(QStringLiteral("工事名"), *w.name);
    if (w.longName)
        set(QStringLiteral("長い工事名"), *w.longName);
    if (w.split)
        set(QStringLiteral("工事名区切り文字数"), *w.split);
    if (w.customerCode)
        set(QStringLiteral("取引先コード"), *w.customerCode);
    // The grades are written all twelve or not at all.
    if (w.grades)
        for (int i = 0; i < 12; ++i)
            set(gradeColumn(i), (*w.grades)[static_cast<size_t>(i)]);
    if (w.supplyForm)
        set(QStringLiteral("支給形態"), *w.supplyForm);
    if (w.siteNo)
        set(QStringLiteral("現場番号"), *w.siteNo);
    if (w.foremanNo)
        set(QStringLiteral("職長番号"), *w.foremanNo);
    if (w.makerNo)
        set(QStringLiteral("メーカーNo"), *w.makerNo);
    if (w.shapePattern)
        set(QStringLiteral("形状パターン"), *w.shapePattern);

    // Checked before the empty case, so a missing slot gives false even when there is nothing to
    // write, and an existing one gives true without an UPDATE.
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM 工事テーブル WHERE 番号 = ?"), {slotNo}).toInt() == 0)
        return false;
    if (sets.isEmpty())
        return true;
    params << slotNo;
    m_db.exec(QStringLiteral("UPDATE 工事テーブル SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE 番号 = ?"),
              params);
    return true;
}

// `names` goes into the SQL as it stands, so it must be a fixed list of assignments without a
// trailing comma, never entered text. Every row with this path is reset; the path itself, site,
// foreman, maker, split and shape pattern stay.
void ProjectRegister::blank(const QString& dataPath, const QString& names)
{
    QString sql = QStringLiteral("UPDATE 工事テーブル SET ") + names + QStringLiteral(", 支給形態 = 0");
    for (int i = 0; i < 12; ++i)
        sql += QStringLiteral(", ") + gradeColumn(i) + QStringLiteral(" = 0");
    m_db.exec(sql + QStringLiteral(" WHERE TRIM(データパス) = ?"), {dataPath.trimmed()});
}

// The names become text, not NULL: an empty 工事名 and a single space in 長い工事名.
void ProjectRegister::blankOne(const QString& dataPath)
{
    blank(dataPath, QStringLiteral("工事名 = '', 長い工事名 = ' ', 取引先コード = 0"));
}

// Unlike blankOne, sets name and customer code to NULL and leaves 長い工事名 as it is.
void ProjectRegister::blankForAll(const QString& dataPath)
{
    blank(dataPath, QStringLiteral("工事名 = NULL, 取引先コード = NULL"));
}

} // namespace qmv::zoriri::project

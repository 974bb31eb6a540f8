#include "shared/list/ListLine.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <stdexcept>
#include <vector>

namespace qmv::shared::list {

namespace {

struct Field {
    QString name;
    std::function<QVariant(const ListLine&)> get;
    std::function<void(ListLine&, const QVariant&)> set;
};

QVariant ofInt(const OptInt& v) { return v ? QVariant(*v) : QVariant(); }
QVariant ofText(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

OptInt toInt(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return std::nullopt;
    try {
        return vb::CLng(v);
    } catch (const std::invalid_argument&) {
        // A text another program left in a number column reads as empty.
        return std::nullopt;
    } catch (const vb::OverflowError&) {
        return std::nullopt;
    }
}

QString toText(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
bool toBool(const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() != 0; }

Field intField(const QString& name, OptInt ListLine::*m)
{
    return {name, [m](const ListLine& l) { return ofInt(l.*m); }, [m](ListLine& l, const QVariant& v) { l.*m = toInt(v); }};
}

Field textField(const QString& name, QString ListLine::*m)
{
    return {name, [m](const ListLine& l) { return ofText(l.*m); },
            [m](ListLine& l, const QVariant& v) { l.*m = toText(v); }};
}

Field wholeField(const QString& name, int32_t ListLine::*m)
{
    return {name, [m](const ListLine& l) { return QVariant(l.*m); },
            [m](ListLine& l, const QVariant& v) { l.*m = toInt(v).value_or(0); }};
}

Field boolField(const QString& name, bool ListLine::*m)
{
    // Yes/No columns hold -1 for True.
    return {name, [m](const ListLine& l) { return QVariant(l.*m ? -1 : 0); },
            [m](ListLine& l, const QVariant& v) { l.*m = toBool(v); }};
}

const std::vector<Field>& fields()
{
    static const std::vector<Field> kFields = [] {
        std::vector<Field> f = {
            wholeField(QStringLiteral("行No"), &ListLine::gyoNo),
            wholeField(QStringLiteral("追加No"), &ListLine::tsuikaNo),
            wholeField(QStringLiteral("頁"), &ListLine::page),
            wholeField(QStringLiteral("行"), &ListLine::row),
            textField(QStringLiteral("頁行"), &ListLine::pageRow),
            boolField(QStringLiteral("頁ﾌﾗｸﾞ"), &ListLine::pageFlag),
            boolField(QStringLiteral("表示ﾌﾗｸﾞ"), &ListLine::shown),
            intField(QStringLiteral("部位"), &ListLine::bui),
            intField(QStringLiteral("階"), &ListLine::kai),
            textField(QStringLiteral("名称"), &ListLine::meisyo),
            textField(QStringLiteral("符号"), &ListLine::fugo),
            textField(QStringLiteral("通り"), &ListLine::tori),
            textField(QStringLiteral("通り1"), &ListLine::tori1),
            textField(QStringLiteral("通り2"), &ListLine::tori2),
            textField(QStringLiteral("通り3"), &ListLine::tori3),
            textField(QStringLiteral("部階名符"), &ListLine::buKaiMeiFu),
            intField(QStringLiteral("形状No"), &ListLine::keijoNo),
            intField(QStringLiteral("形状Cd"), &ListLine::keijoCd),
        };
        for (int i = 0; i < 10; ++i) {
            f.push_back({QStringLiteral("寸法%1").arg(i + 1), [i](const ListLine& l) { return ofInt(l.sunpo[i]); },
                         [i](ListLine& l, const QVariant& v) { l.sunpo[i] = toInt(v); }});
        }
        const std::vector<Field> rest = {
            intField(QStringLiteral("太さ"), &ListLine::futosa),
            intField(QStringLiteral("伸切寸"), &ListLine::kirisun),
            intField(QStringLiteral("本数"), &ListLine::honsu),
            intField(QStringLiteral("ヶ所"), &ListLine::kasho),
            intField(QStringLiteral("合計"), &ListLine::goukei),
            {QStringLiteral("伸定尺"),
             [](const ListLine& l) { return l.teijyaku ? QVariant(l.teijyaku->toDouble()) : QVariant(); },
             [](ListLine& l, const QVariant& v) {
                 l.teijyaku = v.isNull() || !v.isValid() ? std::nullopt
                                                         : std::optional<vb::Currency>(vb::Currency::fromVariant(v));
             }},
            intField(QStringLiteral("伸本定"), &ListLine::honTei),
            textField(QStringLiteral("定尺本"), &ListLine::teijyakuHon),
            intField(QStringLiteral("伸総計"), &ListLine::souKei),
            intField(QStringLiteral("圧接"), &ListLine::assetu),
            intField(QStringLiteral("登録名"), &ListLine::tourokuMei),
            intField(QStringLiteral("予備1"), &ListLine::yobi1),
            intField(QStringLiteral("予備2"), &ListLine::yobi2),
            intField(QStringLiteral("予備3"), &ListLine::yobi3),
            intField(QStringLiteral("予備4"), &ListLine::yobi4),
            textField(QStringLiteral("予備5"), &ListLine::yobi5),
            textField(QStringLiteral("予備6"), &ListLine::yobi6),
            textField(QStringLiteral("予備7"), &ListLine::yobi7),
            textField(QStringLiteral("転日付"), &ListLine::tenDate),
            textField(QStringLiteral("加工機ID"), &ListLine::kakoukiId),
            intField(QStringLiteral("名称Cd"), &ListLine::meisyoCd),
            intField(QStringLiteral("圧接太さ"), &ListLine::assetuFutosa),
            textField(QStringLiteral("行ステータス"), &ListLine::gyoStatus),
        };
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    }();
    return kFields;
}

int fieldIndex(const QString& column)
{
    static const QHash<QString, int> kByName = [] {
        QHash<QString, int> h;
        for (size_t i = 0; i < fields().size(); ++i)
            h.insert(fields()[i].name, static_cast<int>(i));
        return h;
    }();
    return kByName.value(column, -1);
}

const Field* findField(const QString& column)
{
    const int i = fieldIndex(column);
    return i < 0 ? nullptr : &fields()[static_cast<size_t>(i)];
}

constexpr int kOtherColumn = -1;
constexpr int kRowId = -2;

} // namespace

const QStringList& lineColumns()
{
    static const QStringList kNames = [] {
        QStringList n;
        for (const Field& f : fields())
            n << f.name;
        return n;
    }();
    return kNames;
}

QVariant lineValue(const ListLine& line, const QString& column)
{
    if (const Field* f = findField(column))
        return f->get(line);
    return line.other.value(column);
}

void setLineValue(ListLine& line, const QString& column, const QVariant& value)
{
    if (column == kRowIdColumn) {
        line.rowId = value.toLongLong();
        return;
    }
    if (const Field* f = findField(column)) {
        f->set(line, value);
        return;
    }
    line.other.insert(column, value);
}

LineReader::LineReader(const QStringList& columns) : m_columns(columns)
{
    for (const QString& c : columns)
        m_fields.push_back(c == kRowIdColumn ? kRowId : fieldIndex(c));
}

void LineReader::set(ListLine& line, int index, const QVariant& value) const
{
    const int f = m_fields[static_cast<size_t>(index)];
    if (f == kRowId)
        line.rowId = value.toLongLong();
    else if (f == kOtherColumn)
        line.other.insert(m_columns[index], value);
    else
        fields()[static_cast<size_t>(f)].set(line, value);
}

std::vector<ListLine> readLines(QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    const LineReader reader(names);
    std::vector<ListLine> out;
    while (query.next()) {
        ListLine line;
        for (int i = 0; i < names.size(); ++i)
            reader.set(line, i, query.value(i));
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace qmv::shared::list

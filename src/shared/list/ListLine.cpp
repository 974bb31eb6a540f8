/*
 * Maps the columns of the processing list to the members of ListLine and back. The table built by
 * fields() is the single source: lineColumns, lineValue, setLineValue and readLines all find a
 * column's member and its conversion there. Values come in by two paths, setField from a QVariant
 * and scanField straight from a row scan, and both must give the same result for the same stored
 * value. Columns without a member go to `other`. Get_CommaValue stands apart and picks one number
 * out of a comma-terminated text.
 */
#include "shared/list/ListLine.h"

#include "platform/db/RowScan.h"

#include <QHash>

#include <limits>
#include <stdexcept>
#include <vector>

namespace qmv::shared::list {

namespace {

// How a member holds its column.
enum class Held {
    Whole,   // int32_t, Null as 0
    Number,  // OptInt
    Text,    // QString, Null as ""
    Flag,    // Yes/No: -1 for True
    Amount,  // std::optional<Currency>
};

// Ties a column name to one member. `held` decides which of the pointers is used, and the others
// stay null; a 寸法 column sets `sunpo` instead of `number`, and the Amount column sets none,
// because the accessors go to teijyaku directly.
struct Field {
    QString name;
    Held held;
    int32_t ListLine::*whole = nullptr;
    OptInt ListLine::*number = nullptr;
    int sunpo = -1;  // 寸法1..10 by index, in place of `number`
    QString ListLine::*text = nullptr;
    bool ListLine::*flag = nullptr;
};

QVariant ofInt(const OptInt& v) { return v ? QVariant(*v) : QVariant(); }
// An empty text becomes Null here and toText turns Null back into an empty text, so the two can't
// be told apart after a round trip.
QVariant ofText(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Conversion never fails outward: Null, blank text, text that is no number and a value beyond 32
// bits all come back as nullopt, so one bad cell can't stop the reading of a whole list.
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
// Any nonzero number counts as True, not just -1; a text that is no whole number converts to 0 and
// so reads as False.
bool toBool(const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() != 0; }

std::optional<vb::Currency> toAmount(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    try {
        return vb::Currency::fromVariant(v);
    } catch (const std::invalid_argument&) {
        // As in a whole-number column: a text that is no amount reads as empty.
        return std::nullopt;
    } catch (const vb::OverflowError&) {
        return std::nullopt;
    }
}

// These helpers fill Field by position, with nullptr or -1 for the places they skip, so reordering
// the members of Field means changing them and the literal entries in fields() too.
Field wholeField(const QString& name, int32_t ListLine::*m) { return {name, Held::Whole, m}; }
Field intField(const QString& name, OptInt ListLine::*m) { return {name, Held::Number, nullptr, m}; }
Field textField(const QString& name, QString ListLine::*m) { return {name, Held::Text, nullptr, nullptr, -1, m}; }
Field boolField(const QString& name, bool ListLine::*m)
{
    return {name, Held::Flag, nullptr, nullptr, -1, nullptr, m};
}

// The sunpo test must come first: `number` is null for a 寸法 column, and going through a null
// member pointer is undefined behaviour.
OptInt& numberOf(ListLine& l, const Field& f) { return f.sunpo >= 0 ? l.sunpo[size_t(f.sunpo)] : l.*f.number; }
const OptInt& numberOf(const ListLine& l, const Field& f)
{
    return f.sunpo >= 0 ? l.sunpo[size_t(f.sunpo)] : l.*f.number;
}

// The value as it is to be stored. A Whole member gives 0 and never Null, so a Null that was read
// into one does not come back as Null; the Amount leaves as a double.
QVariant getField(const ListLine& l, const Field& f)
{
    switch (f.held) {
    case Held::Whole: return QVariant(l.*f.whole);
    case Held::Number: return ofInt(numberOf(l, f));
    case Held::Text: return ofText(l.*f.text);
    case Held::Flag: return QVariant(l.*f.flag ? -1 : 0);
    case Held::Amount: return l.teijyaku ? QVariant(l.teijyaku->toDouble()) : QVariant();
    }
    return {};
}

void setField(ListLine& l, const Field& f, const QVariant& v)
{
    switch (f.held) {
    // A Whole member has no empty state, so whatever toInt rejects becomes 0 here, while a Number
    // member keeps it as nullopt.
    case Held::Whole: l.*f.whole = toInt(v).value_or(0); return;
    case Held::Number: numberOf(l, f) = toInt(v); return;
    case Held::Text: l.*f.text = toText(v); return;
    case Held::Flag: l.*f.flag = toBool(v); return;
    case Held::Amount: l.teijyaku = toAmount(v); return;
    }
}

// Narrows a stored 64-bit integer without wrapping: 2147483648 gives nullopt, which a Number
// member keeps as empty and a Whole member turns into 0.
OptInt ofStored(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;  // as CLng's overflow reads
    return static_cast<int32_t>(v);
}

// The value of the scan's column as setField sets it from the query's
// value: Null, whole numbers and texts where they lie, the rarer kinds
// through the query's value.
void scanField(ListLine& l, const Field& f, const RowScan& scan, int col)
{
    int64_t v = 0;
    // Asks for the kind and the integer in one call; v is used below only where the kind is
    // Integer.
    const RowScan::Kind kind = scan.integer(col, v);
    switch (f.held) {
    case Held::Whole:
        if (kind == RowScan::Kind::Null || kind == RowScan::Kind::Integer) {
            l.*f.whole = kind == RowScan::Kind::Null ? 0 : ofStored(v).value_or(0);
            return;
        }
        break;
    case Held::Number:
        if (kind == RowScan::Kind::Null || kind == RowScan::Kind::Integer) {
            numberOf(l, f) = kind == RowScan::Kind::Null ? std::nullopt : ofStored(v);
            return;
        }
        // Leaving the switch by break hands the value to setField at the end, so a real or a text
        // in a number column gets the full conversion of toInt.
        break;
    case Held::Text:
        if (kind == RowScan::Kind::Null) {
            l.*f.text = QString();
            return;
        }
        if (kind == RowScan::Kind::Text) {
            l.*f.text = scan.string(col);
            return;
        }
        // A text column may hold an integer; 12 becomes "12", the same text that toText makes of
        // it.
        if (kind == RowScan::Kind::Integer) {
            l.*f.text = QString::number(v);
            return;
        }
        break;
    case Held::Flag:
        if (kind == RowScan::Kind::Null || kind == RowScan::Kind::Integer) {
            l.*f.flag = kind == RowScan::Kind::Integer && v != 0;
            return;
        }
        break;
    // Only Null is settled here; integers too go through toAmount, which keeps the conversion to
    // Currency in one place.
    case Held::Amount:
        if (kind == RowScan::Kind::Null) {
            l.teijyaku = std::nullopt;
            return;
        }
        break;
    }
    setField(l, f, scan.value(col));
}

// Built once, on first use. The position of an entry is what fieldIndex returns and readLines
// keeps for each column, and the order is also the one lineColumns gives out. 寸法1 to 寸法10 are put
// in between 形状Cd and 太さ, so 形状Cd is at 17, 寸法1 at 18, 寸法10 at 27 and 太さ at 28.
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
        // The column names count from 1 and the array from 0: i = 0 is 寸法1 and sunpo[0].
        for (int i = 0; i < 10; ++i)
            f.push_back({QStringLiteral("寸法%1").arg(i + 1), Held::Number, nullptr, nullptr, i});
        const std::vector<Field> rest = {
            intField(QStringLiteral("太さ"), &ListLine::futosa),
            intField(QStringLiteral("伸切寸"), &ListLine::kirisun),
            intField(QStringLiteral("本数"), &ListLine::honsu),
            intField(QStringLiteral("ヶ所"), &ListLine::kasho),
            intField(QStringLiteral("合計"), &ListLine::goukei),
            {QStringLiteral("伸定尺"), Held::Amount},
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

// Position of the column in fields(), or -1 for a column without a member. readLines compares that
// -1 with kOtherColumn, so the two must stay equal.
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

// The pointer stays valid for the rest of the run, as the vector behind it is constant and static.
const Field* findField(const QString& column)
{
    const int i = fieldIndex(column);
    return i < 0 ? nullptr : &fields()[static_cast<size_t>(i)];
}

constexpr int kOtherColumn = -1;
// Must be negative, to stay clear of the positions in fields(), and differ from kOtherColumn.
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

// A column that has no member and was not kept in `other` gives an invalid QVariant, which is also
// null.
QVariant lineValue(const ListLine& line, const QString& column)
{
    if (const Field* f = findField(column))
        return getField(line, *f);
    return line.other.value(column);
}

void setLineValue(ListLine& line, const QString& column, const QVariant& value)
{
    // The row key is not in fields(), so without this test it would land in `other` and rowId
    // would stay 0.
    if (column == kRowIdColumn) {
        line.rowId = value.toLongLong();
        return;
    }
    if (const Field* f = findField(column)) {
        setField(line, *f, value);
        return;
    }
    line.other.insert(column, value);
}

// Works in two passes: the columns of the statement are sorted out first, then each row is filled
// by position alone, with no lookup by name per cell. A member whose column the statement does not
// select keeps its default from ListLine.
std::vector<ListLine> readLines(Database& db, const QString& sql, const QVariantList& params,
                                const OtherColumns& other)
{
    RowScan scan(db, sql, params);
    // The statement's columns are matched to the members once; a column
    // nobody asked for is not read at all.
    struct Column {
        int col;
        int field;  // position among the members, kOtherColumn or kRowId
        QString name;
    };
    std::vector<Column> read;
    for (int c = 0; c < scan.columnCount(); ++c) {
        QString name = scan.columnName(c);
        const int field = name == kRowIdColumn ? kRowId : fieldIndex(name);
        // Dropped only if it has no member and the caller does not keep it; member columns are
        // read whatever `other` says.
        if (field == kOtherColumn && !other.keeps(name))
            continue;
        read.push_back({c, field, std::move(name)});
    }
    const std::vector<Field>& members = fields();
    std::vector<ListLine> out;
    while (scan.next()) {
        // The reference holds only until the next emplace_back, which may move the lines; it is
        // used within this one pass.
        ListLine& line = out.emplace_back();
        for (const Column& c : read) {
            if (c.field == kRowId)
                line.rowId = scan.toInt64(c.col);
            else if (c.field == kOtherColumn)
                line.other.insert(c.name, scan.value(c.col));
            else
                scanField(line, members[static_cast<size_t>(c.field)], scan, c.col);
        }
    }
    return out;
}

// Parses all ten values before picking one, so a fault in any of them gives 0, whatever index is
// asked for. With "100,250,0,0,0,0,0,0,0,0," and index 1, the commas at 3 and 7 enclose "250".
int16_t Get_CommaValue(const QString& text, int16_t index)
{
    // One slot more than the loop fills: index 10 passes the range test below and reads the 0 left
    // in the last slot.
    std::array<int16_t, 11> values{};
    qsizetype start = 0;
    try {
        for (int i = 0; i < 10; ++i) {
            // Each value needs its closing comma; ten values with no comma after the tenth count
            // as too few.
            const qsizetype comma = text.indexOf(u',', start);
            if (comma < 0)
                return 0; // fewer than ten values
            // Val takes the leading number and gives 0 for an empty piece, so ",," is a 0 and no
            // failure; CInt throws for a value outside 16 bits.
            values[static_cast<size_t>(i)] = vb::CInt(vb::Val(text.mid(start, comma - start)));
            start = comma + 1;
        }
    } catch (const vb::OverflowError&) {
        return 0;
    }
    if (index < 0 || index > 10)
        return 0;
    return values[static_cast<size_t>(index)];
}

} // namespace qmv::shared::list

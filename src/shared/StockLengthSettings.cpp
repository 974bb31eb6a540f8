/*
 * Checks typed minimum and maximum stock lengths and stores them in two databases and an INI file.
 * saveLimits does not check the texts itself, so checkLimits has to pass on the same two sets
 * first. Saving opens and inspects both databases before either is changed, then writes both rows
 * in one transaction. The INI keys follow only once that has succeeded, so a database failure
 * leaves them as they were.
 */
#include "shared/StockLengthSettings.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/CodeTables.h"
#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"

namespace qmv::shared {

namespace {

const QString kTable = QStringLiteral("鉄筋基本値");
const QString kTemplate = QStringLiteral("Hiroikhn.mdb");
const QString kZev = QStringLiteral("zev");
constexpr const char* kDiameters[] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                      "D29", "D32", "D35", "D38", "D41", "D51"};

// Fields come in threes per diameter: minimum, maximum and a third value that has no text here.
// D16 (index 2) has its minimum at 21 and its maximum at 22; five triples, fields 0 to 14, lie
// before D10.
int minField(size_t i) { return 15 + 3 * int(i); }

// Throws DbError naming what the file lacks.
void requireTable(Database& db)
{
    if (!db.tableExists(kTable))
        throw DbError("no table");
    // Fields are looked for by name, so extra columns or another column order do not matter here.
    const QStringList have = db.columns(kTable);
    for (int k = 0; k < schema::kBasicValueFields; ++k)
        if (!have.contains(schema::basicValueField(k)))
            throw DbError("missing field");
}

// The first row's 24 limit fields, or a new row of all 51 when there is none.
void writeRow(Database& db, const QString& alias, const LimitTexts& t)
{
    const QString table = Database::qualify(alias, kTable);
    // Ordering by rowid settles which row counts as the first; a null answer means the table is
    // empty.
    const QVariant first = db.scalar(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(table));
    if (first.isNull()) {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (int k = 0; k < schema::kBasicValueFields; ++k) {
            names << Database::quote(schema::basicValueField(k));
            marks << QStringLiteral("?");
            // Splits the field number into triple and place. Field 22 gives triple 7, place 1,
            // which is maxs[2], the D16 maximum. Triples 0 to 4 belong to no diameter of the texts
            // and get fixed limits.
            const int triple = k / 3;
            const int place = k % 3;
            if (place == 2)
                values << QStringLiteral("2");
            else if (triple < 5)
                values << (place == 0 ? QStringLiteral("3500") : QStringLiteral("7500"));
            else
                values << (place == 0 ? t.mins[size_t(triple - 5)] : t.maxs[size_t(triple - 5)]);
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), values);
        return;
    }
    QStringList sets;
    QVariantList values;
    // Only minimum and maximum are set, so the third value of each triple and the first 15 fields
    // of an existing row keep their contents.
    for (size_t i = 0; i < 12; ++i) {
        sets << Database::quote(schema::basicValueField(minField(i))) + QStringLiteral(" = ?")
             << Database::quote(schema::basicValueField(minField(i) + 1)) + QStringLiteral(" = ?");
        values << t.mins[i] << t.maxs[i];
    }
    // The rowid has to be bound last, since its placeholder comes after the 24 of the SET list.
    values << first;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QStringLiteral(", "))), values);
}

QString notSavedMessage(const QString& file)
{
    return file + QStringLiteral(" に定尺を登録できませんでした。") + QLatin1Char('\r')
           + QStringLiteral("定尺は何も登録されていません。");
}

} // namespace

// Asks the weight table in metres, so 4000 is looked up as 4.0; a negative index means the table
// has no such length.
bool Is_TeijyakuMm(double mm)
{
    // The standard lengths of the weight table, 3.5 .. 12.0 m.
    return Get_TeijyakuIndex(mm / 1000.0) >= 0;
}

std::optional<double> limitLength(const QString& text)
{
    try {
        return vb::Val(text);
    } catch (const vb::OverflowError&) {
        // Overflow becomes nullopt, which isLimitText refuses like any other unusable text.
        return std::nullopt;
    }
}

bool isLimitText(const QString& text)
{
    // Text with a thousands separator fails here: "4,000" reads as 4 mm, which is no stock length.
    const std::optional<double> v = limitLength(text);
    return v && Is_TeijyakuMm(*v);
}

QString teijyakuRangeMessage()
{
    return QStringLiteral("定尺は 3500 ～ 12000 mmです。");
}

// The index is not checked; it must be 0 to 11.
QString diameterName(size_t diameter)
{
    return QString::fromLatin1(kDiameters[diameter]);
}

QString minAboveMaxMessage(size_t diameter)
{
    return diameterName(diameter) + QStringLiteral("の最小寸法が最大寸法を超えています。");
}

std::optional<LimitProblem> checkLimits(const LimitTexts& project, const LimitTexts& initial)
{
    // The position in this array becomes LimitProblem::half.
    const LimitTexts* halves[] = {&project, &initial};
    for (int h = 0; h < 2; ++h)
        for (size_t i = 0; i < 12; ++i) {
            if (!isLimitText(halves[h]->mins[i]))
                return LimitProblem{h, i, false, teijyakuRangeMessage()};
            if (!isLimitText(halves[h]->maxs[i]))
                return LimitProblem{h, i, true, teijyakuRangeMessage()};
        }
    // Runs only after every text has passed the first loop, which the unchecked dereferences below
    // rely on. An unreadable text among the initial values is therefore reported before a project
    // minimum of 8000 over a maximum of 7500. Equal limits pass, and the minimum is the box named.
    for (int h = 0; h < 2; ++h)
        for (size_t i = 0; i < 12; ++i)
            if (*limitLength(halves[h]->mins[i]) > *limitLength(halves[h]->maxs[i]))
                return LimitProblem{h, i, false, minAboveMaxMessage(i)};
    return std::nullopt;
}

LimitSaveOutcome saveLimits(const Session& s, const LimitTexts& project, const LimitTexts& initial)
{
    // With no database name set, the message shows this pattern in its place.
    const QString projectName = s.HiroiDBMei.isEmpty() ? QStringLiteral("Hiroi???.mdb") : s.HiroiDBMei;
    // Names the file being worked on at each step, so that the catch below can tell the user which
    // one failed.
    QString failing = projectName;
    try {
        // The name is tested before it is joined to the folder, so a name that is not a plain file
        // name never reaches the file check.
        if (s.HiroiDBMei.isEmpty() || !DataRoot::isPlainFileName(s.HiroiDBMei)
            || !DataRoot::isFile(s.DataFolder + s.HiroiDBMei))
            throw DbError("missing");
        auto projectDb = DatabaseRegistry::open(s.DataFolder + s.HiroiDBMei, false);
        requireTable(*projectDb);
        failing = kTemplate;
        if (!DataRoot::isFile(s.DataFolder + kTemplate))
            throw DbError("missing");
        auto templateDb = DatabaseRegistry::open(s.DataFolder + kTemplate, false);
        requireTable(*templateDb);
        // Both files have passed their checks; a failure on entering the transaction is put down
        // to the project file, whose connection runs it.
        failing = projectName;
        // The alias "tpl" given here must match the one passed to writeRow, as both tables have
        // the same name and only the alias tells them apart.
        projectDb->inTransactionWith({{QStringLiteral("tpl"), templateDb.get()}}, [&](Database& db) {
            writeRow(db, QStringLiteral("main"), project);
            failing = kTemplate;
            writeRow(db, QStringLiteral("tpl"), initial);
            // Both rows are written by now, so a failure while the transaction finishes can't be
            // pinned on one file and both are named.
            failing = projectName + QStringLiteral(", ") + kTemplate;
        });
    } catch (const std::exception&) {
        return {LimitSave::NothingSaved, notSavedMessage(failing)};
    }

    // Only the project's limits go to the INI file; the initial ones live in the template alone.
    QList<Ini::KeyValue> keys;
    for (size_t i = 0; i < 12; ++i)
        keys.append({kZev, diameterName(i) + QStringLiteral("最小値"), project.mins[i]});
    for (size_t i = 0; i < 12; ++i)
        keys.append({kZev, diameterName(i) + QStringLiteral("最大値"), project.maxs[i]});
    // The databases keep the new limits when this write fails, hence a result of its own instead
    // of NothingSaved.
    if (!Ini::WritePrivateProfileStrings(keys, QString::fromLatin1(schema::kZavuvIni)))
        return {LimitSave::SettingsNotSaved,
                iniWriteFailureText(
                    QStringLiteral("定尺はデータベースに登録しましたが、設定ファイル ZAVUV.INI に書き込めませんでした。"))
                    + QLatin1Char('\r')
                    + QStringLiteral("この画面を次に開くと、データベースの値で書き直されます。")};
    return {};
}

} // namespace qmv::shared

#include "CreateDataFolder.h"

#include "BasicShapes.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <functional>

namespace qmv::qb {

namespace {

const QString kCustomerBlank = QStringLiteral(" ");  // a deleted or never used customer slot
// An empty text, not Null: a null QString would be stored as Null.
const QString kEmpty = QStringLiteral("");

// Grade names for the codes 1 to 11: the common deformed-bar grades, then the
// blank names the start-time completion of the grade table also writes.
const char* const kGrades[] = {"SD295A", "SD295B", "SD345", "SD390", "SD490", " ", " ", " ", " ", " ", " "};

QString data(const QString& fileName)
{
    return QString::fromLatin1(DataRoot::kDataFolder) + fileName;
}

class RootGuard {
public:
    explicit RootGuard(const QString& nativeRoot) : m_previous(DataRoot::root())
    {
        DataRoot::setRoot(nativeRoot);
    }
    ~RootGuard() { DataRoot::setRoot(m_previous); }
    RootGuard(const RootGuard&) = delete;
    RootGuard& operator=(const RootGuard&) = delete;

private:
    QString m_previous;
};

// Builds a database under a temporary name and renames it into place once it
// is complete, so a run that fails half way leaves no file the programs would
// take for a good one (and the next run makes it again).
void buildDatabase(const QString& windowsPath, const std::vector<TableDef>& tables,
                   const std::function<void(Database&)>& fill, CreateReport& report)
{
    if (DataRoot::exists(windowsPath)) {
        report.kept << windowsPath;
        return;
    }
    static std::atomic<int> counter{0};
    const QString target = DataRoot::resolve(windowsPath);
    const QString temp = target + QStringLiteral(".creating");
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    try {
        Database db(temp, QStringLiteral("qmv-createdb-%1:%2").arg(++counter).arg(temp));
        Transaction tx(db);
        schema::createMissing(db, tables);
        fill(db);
        tx.commit();
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw DbError(("cannot create " + target).toStdString());
    }
    report.created << windowsPath;
}

QString slotDataPath(int slot)
{
    return QStringLiteral("GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0'));
}

void fillCustomers(Database& db)
{
    std::vector<QVariantList> rows;
    for (int code = 1; code <= kCustomerSlots; ++code) {
        QVariantList r{code};
        for (int i = 0; i < 8; ++i)
            r << kCustomerBlank;
        rows.push_back(r);
    }
    db.execBatch(QStringLiteral("INSERT INTO T_取引先 (会社コード, フリガナ, 会社名, 郵便番号, 住所1, 住所2, "
                                "TEL1, TEL2, FAX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 rows);
}

// Numbered slots 0 to `last` of a name master, every name empty.
void fillNameSlots(Database& db, const QString& table, const QString& nameColumn, int last)
{
    std::vector<QVariantList> rows;
    for (int n = 0; n <= last; ++n)
        rows.push_back({n, kEmpty});
    db.execBatch(QStringLiteral("INSERT INTO %1 (番号, %2) VALUES (?, ?)")
                     .arg(Database::quote(table), Database::quote(nameColumn)),
                 rows);
}

void fillMaster(Database& db)
{
    std::vector<QVariantList> projects;
    for (int n = 1; n <= kProjectSlots; ++n)
        projects.push_back({n, kEmpty, slotDataPath(n), kEmpty, QStringLiteral(" ")});
    // A free slot: no name, no customer, no grades; the name prints on one line
    // (split 50) and the project uses shape pattern 0.
    db.execBatch(QStringLiteral(
                     "INSERT INTO 工事テーブル (番号, 工事名, データパス, 長い工事名, 予備, 取引先コード, "
                     "SD10, SD13, SD16, SD19, SD22, SD25, SD29, SD32, SD35, SD38, SD41, SD51, 支給形態, "
                     "工事名区切り文字数, 形状パターン) "
                     "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0)"),
                 projects);

    std::vector<QVariantList> grades;
    int code = 0;
    for (const char* g : kGrades)
        grades.push_back({++code, QString::fromLatin1(g)});
    db.execBatch(QStringLiteral("INSERT INTO T_SD (SDコード, SD名) VALUES (?, ?)"), grades);

    std::vector<QVariantList> members;
    for (int n = 0; n <= 10; ++n)
        members.push_back({n, kEmpty, kEmpty});
    db.execBatch(QStringLiteral("INSERT INTO 部位名テーブル (番号, 部位名, 記号) VALUES (?, ?, ?)"), members);
    fillNameSlots(db, QStringLiteral("名称名テーブル"), QStringLiteral("名称名"), 99);
    fillNameSlots(db, QStringLiteral("符号名テーブル"), QStringLiteral("符号名"), 999);

    std::vector<QVariantList> shapeRows;
    for (const ShapeRow& s : basicShapes())
        shapeRows.push_back({s.code, s.inner, s.command, s.formula});
    db.execBatch(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ, 計算式, 種類) "
                                "VALUES (?, ?, ?, ?, 0)"),
                 shapeRows);

    fillCustomers(db);
}

void fillSiteTemplate(Database& db)
{
    db.execBatch(QStringLiteral("INSERT INTO 材質記号テーブル (材質, 材質記号) VALUES (?, ?)"),
                 {{1, "D"}, {2, "U"}, {3, "T"}, {4, "D"}, {5, "D"}});
    // Above 0 (marks of eight characters), at most 6 (no successor program).
    db.exec(QStringLiteral("INSERT INTO データーベースバージョン (バージョン) VALUES (1)"));
}

void fillTakeOffTemplate(Database& db)
{
    // Five fixed triples, then minimum, maximum and "2" per diameter D10..D51.
    QStringList names;
    QVariantList values;
    QStringList marks;
    for (int k = 0; k < schema::kBasicValueFields; ++k) {
        names << Database::quote(schema::basicValueField(k));
        marks << QStringLiteral("?");
        const int inTriple = k % 3;
        const bool fixed = k < 15;
        if (inTriple == 0)
            values << QStringLiteral("3500");
        else if (inTriple == 1)
            values << (fixed ? QStringLiteral("7500") : QStringLiteral("12000"));
        else
            values << QStringLiteral("2");
    }
    db.exec(QStringLiteral("INSERT INTO 鉄筋基本値 (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

void fillStock(Database& db)
{
    // One stock-side project per register slot, unnamed until its first transfer.
    std::vector<QVariantList> rows;
    for (int n = 1; n <= kProjectSlots; ++n)
        rows.push_back({n});
    db.execBatch(QStringLiteral("INSERT INTO T_工事 (工事No, 取引先コード, 加工場コード) VALUES (?, 0, 0)"), rows);
}

void noRows(Database&) {}

// The processing-day database the processing-list form copies to DadorTM.MDB:
// the daily weights per processing date, and the projects they belong to.
std::vector<TableDef> processingDayTables()
{
    using namespace schema::build;
    return {
        table(QStringLiteral("zev集計"),
              {text(QStringLiteral("日付フラグ"), 1), text(QStringLiteral("日付"), 10), integer(QStringLiteral("ゼネコンCd")),
               integer(QStringLiteral("取引先No")), integer(QStringLiteral("工事No")), name(QStringLiteral("工事名"), 50),
               integer(QStringLiteral("職長No")), integer(QStringLiteral("部位")), integer(QStringLiteral("階")),
               integer(QStringLiteral("太さ")), integer(QStringLiteral("材質")), currency(QStringLiteral("重量")),
               currency(QStringLiteral("取り付け重量"))},
              {}),
        table(QStringLiteral("工事名"),
              {integer(QStringLiteral("工事No")), integer(QStringLiteral("ゼネコンCd")), integer(QStringLiteral("取引先No")),
               name(QStringLiteral("工事名"), 50), name(QStringLiteral("ゼネコン名"), 50), name(QStringLiteral("取引先名"), 50)},
              {}),
    };
}

// A settings file of the same layout as ZAVUV.INI, which every new project
// folder gets a copy of.
void writeSteelIni(CreateReport& report)
{
    const QString ini = data(QStringLiteral("steel.ini"));
    if (DataRoot::exists(ini)) {
        report.kept << ini;
        return;
    }
    if (!Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                        QString::fromLatin1(kFirstSiteDatabase), ini))
        throw PathError(("cannot write " + DataRoot::resolve(ini)).toStdString());
    report.created << ini;
}

} // namespace

CreateReport createDataFolder(const QString& nativeRoot)
{
    RootGuard guard(nativeRoot);
    return createDataFolder();
}

CreateReport createDataFolder()
{
    CreateReport report;
    const QString folder = QString::fromLatin1(DataRoot::kDataFolder);
    if (!DataRoot::makePath(folder))
        throw PathError(("cannot create the data folder " + DataRoot::resolve(folder)).toStdString());

    const auto path = [](const char* p) { return QString::fromUtf8(p); };
    buildDatabase(path(schema::kTorvel), schema::torvelTables(), fillMaster, report);
    buildDatabase(path(schema::kKyaku), schema::kyakuTables(), fillCustomers, report);
    buildDatabase(path(schema::kGenbaTemplate), schema::genbaTables(), fillSiteTemplate, report);
    buildDatabase(path(schema::kHiroiTemplate), schema::hiroiTables(), fillTakeOffTemplate, report);
    buildDatabase(path(schema::kTeijyakuTemplate), schema::teijyakuTables(), noRows, report);
    buildDatabase(path(schema::kSavedTallyTemplate), schema::savedTallyTables(), noRows, report);
    buildDatabase(path(schema::kEfuKakouTemplate), schema::efuKakouTables(), noRows, report);
    buildDatabase(path(schema::kPrintRequestsTemplate), schema::printRequestTables(), noRows, report);
    buildDatabase(path(schema::kZorez), schema::zorezTables(), fillStock, report);
    buildDatabase(data(QStringLiteral("kakoutmm.mdb")), processingDayTables(), noRows, report);
    writeSteelIni(report);

    const QString site = data(QString::fromLatin1(kFirstSiteDatabase));
    if (DataRoot::exists(site)) {
        report.kept << site;
    } else {
        if (!DataRoot::copyFile(path(schema::kGenbaTemplate), site, false))
            throw PathError(("cannot create " + DataRoot::resolve(site)).toStdString());
        report.created << site;
    }

    const QString ini = path(schema::kZavuvIni);
    if (DataRoot::exists(ini)) {
        report.kept << ini;
    } else {
        if (!Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                            QString::fromLatin1(kFirstSiteDatabase), ini))
            throw PathError(("cannot write " + DataRoot::resolve(ini)).toStdString());
        report.created << ini;
    }
    return report;
}

} // namespace qmv::qb

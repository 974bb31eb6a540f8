#include "shared/TeijyakuLimits.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"

#include <QSqlRecord>

#include <array>
#include <cmath>

namespace qmv::shared {

namespace {

const QString kZavuv = QString::fromLatin1(schema::kZavuvIni);
const QString kZev = QStringLiteral("zev");
const QString kTemplate = QStringLiteral("Hiroikhn.mdb");
const QString kTable = QStringLiteral("鉄筋基本値");

const std::array<const char*, 12> kSizes = {"D10", "D13", "D16", "D19", "D22", "D25",
                                            "D29", "D32", "D35", "D38", "D41", "D51"};

QString minKey(size_t i) { return QString::fromLatin1(kSizes[i]) + QStringLiteral("最小値"); }
QString maxKey(size_t i) { return QString::fromLatin1(kSizes[i]) + QStringLiteral("最大値"); }

QString defaultMax(size_t i)
{
    return QString::number(i < 2 ? kDefaultTeiMaxThin : kDefaultTeiMax);
}

// The data folder joined with a file name; empty when the name would not be a
// plain file of that folder.
QString dataPath(const Session& s, const QString& fileName)
{
    if (!DataRoot::isPlainFileName(fileName))
        return {};
    return s.DataFolder + fileName;
}

// What is said of a folder (or anything but a file) under the table's name.
QString notATableFileText()
{
    const QString native = DataRoot::resolve(QString::fromLatin1(schema::kTeijyaku));
    return fileProblemText(DbError(("not a file: " + native).toStdString(), native, DbError::Kind::NotAFile), Retry::Start);
}

// The hourglass up while this lives, unless taken down first.
class HourglassUp {
public:
    explicit HourglassUp(const Hourglass& hourglass) : m_hourglass(hourglass)
    {
        if (m_hourglass)
            m_hourglass(true);
    }
    ~HourglassUp() { release(); }
    HourglassUp(const HourglassUp&) = delete;
    HourglassUp& operator=(const HourglassUp&) = delete;
    void release()
    {
        if (m_hourglass && !m_released)
            m_hourglass(false);
        m_released = true;
    }

private:
    const Hourglass& m_hourglass;
    bool m_released = false;
};

// Reads the first row of 鉄筋基本値 of one database. Field positions 15 + 3i
// and 16 + 3i hold the minimum and maximum of diameter index i.
void readLimits(Session& s, const QString& fileName, std::array<QString, 12>& mins, std::array<QString, 12>& maxs,
                Retry retry, const Hourglass& hourglass)
{
    HourglassUp busy(hourglass);
    bool fellBack = false;
    // The file's problem, where a file kept the limits from being read.
    QString why;
    auto useDefaults = [&]() {
        for (size_t i = 0; i < 12; ++i) {
            mins[i] = QString::number(kDefaultTeiMin);
            maxs[i] = defaultMax(i);
        }
    };

    const QString path = dataPath(s, fileName);
    try {
        if (path.isEmpty())
            throw DbError("no take-off database named");
        if (!DataRoot::isFile(path)) {
            const QString native = DataRoot::resolve(path);
            throw DbError(("take-off database not there as a file: " + native).toStdString(), native,
                          DataRoot::exists(path) ? DbError::Kind::NotAFile : DbError::Kind::Missing);
        }
        auto db = DatabaseRegistry::open(path, false);
        QSqlQuery q = db->exec(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(Database::quote(kTable)));
        if (!q.next()) {
            useDefaults();
        } else {
            const QSqlRecord rec = q.record();
            // A surrogate key column, where the table has one, is not a data field.
            const int base = rec.count() > 0 && rec.fieldName(0) == QLatin1String("_rowid") ? 1 : 0;
            for (size_t i = 0; i < 12; ++i) {
                const int minPos = base + 15 + 3 * static_cast<int>(i);
                const int maxPos = minPos + 1;
                const QVariant mn = minPos < rec.count() ? q.value(minPos) : QVariant();
                const QVariant mx = maxPos < rec.count() ? q.value(maxPos) : QVariant();
                if (mn.isNull()) {
                    mins[i] = QString::number(kDefaultTeiMin);
                    fellBack = true;
                } else {
                    mins[i] = mn.toString();
                }
                if (mx.isNull()) {
                    maxs[i] = defaultMax(i);
                    fellBack = true;
                } else {
                    maxs[i] = mx.toString();
                }
            }
        }
    } catch (const std::exception& e) {
        useDefaults();
        fellBack = true;
        // A file that is not there is not named: the start makes it from
        // the template, and one it could not make is no file to restore.
        if (const auto* db = dynamic_cast<const DbError*>(&e);
            db && !db->file.isEmpty() && db->kind != DbError::Kind::Missing) {
            logFailure(QStringLiteral("鉄筋基本値"), e);
            why = fileProblemText(*db, retry);
        }
    }
    if (fellBack && !s.KihonchiFallbackShown) {
        s.KihonchiFallbackShown = true;
        busy.release();
        MsgBox(kihonchiFallbackMessage() + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why),
               Mb::OKOnly + Mb::Exclamation);
    }
}

} // namespace

QString kihonchiFallbackMessage()
{
    return QStringLiteral("定尺の最小値・最大値を読み込めませんでした。\r\n初期値（最小 3500、最大 D10・D13 7500、D16～D51 8500）を使います。");
}

QString hiroiDatabaseName(const QString& selectedDb)
{
    if (!isProjectDatabaseName(selectedDb))
        return {};
    return QStringLiteral("Hiroi") + trimmedProjectDatabaseName(selectedDb).mid(5, 3) + QStringLiteral(".mdb");
}

bool Copy_KihonchiDB(Session& s)
{
    const QString dbName = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                                        QString(), s.DataFolder + QStringLiteral("ZAVUV.INI"), 80);
    s.HiroiDBMei = hiroiDatabaseName(dbName);
    if (s.HiroiDBMei.isEmpty())
        return false;

    const QString templatePath = s.DataFolder + kTemplate;
    if (!DataRoot::isFile(templatePath))
        return true;
    const QString target = dataPath(s, s.HiroiDBMei);
    if (target.isEmpty())
        return false;
    if (DataRoot::isFile(target) && DataRoot::fileSize(target) > 0)
        return true;
    // The copy replaces an empty file; nothing else holds it open then.
    DatabaseRegistry::release(target);
    return DataRoot::copyFile(templatePath, target, true);
}

void DoKihonchiRead(Session& s, Retry retry, const Hourglass& hourglass)
{
    // Without a project (no take-off database name) the template's limits stand.
    readLimits(s, s.HiroiDBMei.isEmpty() ? kTemplate : s.HiroiDBMei, s.KihonTeiMin, s.KihonTeiMax, retry, hourglass);
}

void DoSyokiKihonchiRead(Session& s, const Hourglass& hourglass)
{
    readLimits(s, kTemplate, s.SyokiTeiMin, s.SyokiTeiMax, Retry::Operation, hourglass);
}

void Write_KakouchoIni(const Session& s)
{
    // One write for all 24 keys, and none when the limits are those of the
    // last activation, which is nearly always.
    QList<Ini::KeyValue> keys;
    for (size_t i = 0; i < 12; ++i)
        keys.append({kZev, minKey(i), s.KihonTeiMin[i]});
    for (size_t i = 0; i < 12; ++i)
        keys.append({kZev, maxKey(i), s.KihonTeiMax[i]});
    Ini::WritePrivateProfileStrings(keys, kZavuv);
}

void Read_KakouchoIni(Session& s)
{
    // A value too large for a whole number keeps the key's default instead of
    // stopping the caller.
    auto readLong = [](const QString& key, const QString& def) -> int32_t {
        const QString text = Ini::GetPrivateProfileString(kZev, key, def, kZavuv, 80);
        try {
            return vb::CLng(vb::Val(text));
        } catch (const vb::OverflowError&) {
            return vb::CLng(vb::Val(def));
        }
    };
    for (size_t i = 0; i < 12; ++i)
        s.IniTeiMin[i] = readLong(minKey(i), QStringLiteral("3500"));
    for (size_t i = 0; i < 12; ++i)
        s.IniTeiMax[i] = readLong(maxKey(i), QStringLiteral("12000"));
    s.IchiMarume = readLong(QStringLiteral("１の位まるめ"), QStringLiteral("2"));
}

QString ensureTeijyakuTable()
{
    const QString table = QString::fromLatin1(schema::kTeijyaku);
    const QString source = QString::fromLatin1(schema::kTeijyakuTemplate);
    if (DataRoot::isFile(table))
        return {};
    // Something else under the name is no missing file: nothing is copied
    // onto it, and it is said as what it is.
    if (DataRoot::exists(table))
        return QStringLiteral("定尺テーブル[MTTeijyaku.mdb]を作れませんでした。\n") + notATableFileText();
    if (!DataRoot::isFile(source))
        return QStringLiteral("定尺テーブルのひな形ファイル[MTTeijyaku_ORG.mdb]が見つかりません。\n"
                              "固定定尺テーブルを使わずに定尺を決めます。");
    try {
        copyDatabaseFile(DataRoot::resolve(source), DataRoot::resolve(table));
    } catch (const std::exception& e) {
        return handedOnText(QStringLiteral("定尺テーブル"), QStringLiteral("定尺テーブル[MTTeijyaku.mdb]を作れませんでした。"), e);
    }
    return {};
}

QString openTeijyakuTable(Session& s)
{
    s.dbTeijyaku.reset();
    const QString table = QString::fromLatin1(schema::kTeijyaku);
    if (!DataRoot::isFile(table))
        return DataRoot::exists(table) ? QStringLiteral("定尺テーブル[MTTeijyaku.mdb]を開けません。\n") + notATableFileText()
                                       : QString();
    try {
        // Checked as a whole, as the starts check their other files: bytes
        // of no database open without a word and would fail only at the
        // first lookup, which answers 0 unheard.
        if (std::optional<DbError> problem = checkDatabaseFile(DataRoot::resolve(table), {QStringLiteral("固定定尺テーブル")}))
            throw *problem;
        s.dbTeijyaku = DatabaseRegistry::open(table);
    } catch (const std::exception& e) {
        s.dbTeijyaku.reset();
        return handedOnText(QStringLiteral("定尺テーブル"), QStringLiteral("定尺テーブル[MTTeijyaku.mdb]を開けません。"), e,
                            Retry::Start);
    }
    return {};
}

QString withoutTeijyakuTableText()
{
    return QStringLiteral("固定定尺テーブルを使わずに定尺を決めます。");
}

int32_t Get_KoteiTeijyaku(const Session& s, int32_t cutLength, int32_t diameter)
{
    if (!s.dbTeijyaku)
        return 0;
    static const QString kExact = QStringLiteral(
        "SELECT 定尺 FROM 固定定尺テーブル WHERE 材質 = 1 AND 太さ = ? AND 開始切り寸 = ? AND 終了切り寸 = 0");
    static const QString kRange = QStringLiteral(
        "SELECT 定尺 FROM 固定定尺テーブル WHERE 材質 = 1 AND 太さ = ? AND 開始切り寸 <= ? AND 終了切り寸 >= ?");
    struct Try {
        const QString& sql;
        int32_t futosa;
        bool range;
    };
    const Try tries[] = {{kExact, diameter, false}, {kRange, diameter, true}, {kExact, 0, false}, {kRange, 0, true}};

    int32_t answer = -1;
    bool first = true;
    for (const Try& t : tries) {
        QSqlQuery q;
        try {
            q = t.range ? s.dbTeijyaku->exec(t.sql, {t.futosa, cutLength, cutLength})
                        : s.dbTeijyaku->exec(t.sql, {t.futosa, cutLength});
        } catch (const DbError&) {
            if (first)
                return 0;  // the table cannot be queried at all
            continue;
        }
        first = false;
        if (!q.next())
            continue;
        const QVariant v = q.value(0);
        if (!v.isNull()) {
            try {
                answer = vb::CLng(v);
            } catch (const std::exception&) {
                // An unreadable 定尺 leaves the answer at -1.
            }
        }
        break;
    }
    return answer;
}

QString Get_HonTei(int32_t cutLength, int32_t standardLength)
{
    if (cutLength <= 0)
        return QStringLiteral("0");
    const double pieces = std::floor(static_cast<double>(standardLength) / static_cast<double>(cutLength));
    return QString::number(static_cast<qint64>(pieces));
}

} // namespace qmv::shared

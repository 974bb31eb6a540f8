#include "shared/tally/Transfer.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "shared/CodeTables.h"
#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/list/LineDerived.h"
#include "shared/schema/Schema.h"
#include "shared/tally/Tally.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <map>
#include <stdexcept>
#include <tuple>

namespace qmv::shared::tally {

namespace {

// A refusal whose text is the outcome's message.
struct Refused : std::runtime_error {
    explicit Refused(const QString& m, bool changed = false) : std::runtime_error(m.toStdString()), rowsChanged(changed) {}
    bool rowsChanged = false;
};

constexpr int kNameChars = 15;   // the names as the system call gives them
constexpr int32_t kFiveDigits = 99999;

const char* const kSdColumns[12] = {"SD10", "SD13", "SD16", "SD19", "SD22", "SD25",
                                    "SD29", "SD32", "SD35", "SD38", "SD41", "SD51"};

QString stockPath(const QString& drive, const char* file)
{
    return drive + QString::fromUtf8(file);
}

int32_t toInt(const QVariant& v) { return v.isNull() ? 0 : static_cast<int32_t>(v.toLongLong()); }

// The rows a transfer stamps: " WHERE …" over 加工テーブル, its values
// appended to params.
QString selectionWhere(const TransferRequest& req, std::optional<GyoRange> range, QVariantList& params)
{
    QString sql = QStringLiteral(" WHERE 太さ IS NOT NULL AND 伸定尺 IS NOT NULL AND 本数 IS NOT NULL");
    if (req.kind == TransferKind::First)
        sql += QStringLiteral(" AND 転日付 IS NULL");
    list::RowScope scope = req.scope;
    if (req.registeredName) {
        scope = list::RowScope::registeredName(req.registeredName->tourokuMei);
        if (req.registeredName->floor) {
            sql += QStringLiteral(" AND 階 = ?");
            params << *req.registeredName->floor;
        }
    }
    return sql + rangeCondition(range, scope, params);
}

// What a transfer posts a line's figures from (postedColumns), and where
// each value stands in the selection: 0 _rowid, 1 行No, 2 頁, 3 行, 4 予備1,
// 5 転日付, then the posted columns in their order, then the dimension list
// the shape-wise transfers group by (Null for the others).
const char* const kPostedColumns[] = {"太さ", "伸定尺", "本数",   "伸総計", "伸切寸", "合計",   "圧接",
                                      "予備2", "部位",   "階",     "形状No", "寸法1",  "寸法2",  "寸法3",
                                      "寸法4", "寸法5",  "寸法6",  "寸法7",  "寸法8",  "寸法9",  "寸法10"};
enum Column {
    ColRowId, ColGyoNo, ColPage, ColRow, ColYobi1, ColTenDate,
    ColFutosa, ColNobiTei, ColHonsu, ColSoukei, ColKirisun, ColGoukei, ColAssetu, ColYobi2, ColBui, ColKai,
    ColKeijoNo, ColDim1, ColDimList = ColDim1 + 10, kSelectionColumns
};
static_assert(int(std::size(kPostedColumns)) == ColDimList - ColFutosa, "every posted column has its place");

QString selection(const TransferRequest& req, std::optional<GyoRange> range, QVariantList& params)
{
    QString dims = QStringLiteral("NULL");
    if (req.byShape) {
        QStringList parts;
        for (int i = 1; i <= 10; ++i)
            parts << QStringLiteral("IFNULL(寸法%1, '') || ','").arg(i);
        dims = parts.join(QStringLiteral(" || "));
    }
    return QStringLiteral("SELECT _rowid, 行No, 頁, 行, 予備1, 転日付, %1, %2")
               .arg(postedColumns().join(QStringLiteral(", ")), dims)
           + QStringLiteral(" FROM 加工テーブル") + selectionWhere(req, range, params) + QStringLiteral(" ORDER BY 行No, 追加No, _rowid");
}

void hashRow(const QSqlQuery& q, QCryptographicHash& h)
{
    // Typed bytes: a change of any value, or of its Null-ness, changes the hash.
    for (int i = 0; i < kSelectionColumns; ++i) {
        const QVariant v = q.value(i);
        if (v.isNull()) {
            h.addData(QByteArrayView("\x01", 1));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int: {
            const qint64 n = v.toLongLong();
            h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
            break;
        }
        case QMetaType::Double: {
            const double d = v.toDouble();
            h.addData(QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d));
            break;
        }
        default: {
            const QString t = v.toString();
            h.addData(QByteArrayView(reinterpret_cast<const char*>(t.constData()), t.size() * 2));
            break;
        }
        }
        h.addData(QByteArrayView("\x1f", 1));
    }
}

std::optional<NotPostedReason> steelClassReason(const QVariant& yobi2, bool threadedIncluded)
{
    if (yobi2.isNull() || yobi2.toLongLong() < 2)
        return std::nullopt;
    switch (yobi2.toLongLong()) {
    case 2: return NotPostedReason::Urubon;
    case 3: return NotPostedReason::Nxw;
    case 4: return threadedIncluded ? std::nullopt : std::optional(NotPostedReason::ThreadedExcluded);
    case 5: return NotPostedReason::Slit;
    default: return NotPostedReason::OtherClass;
    }
}

struct PostedFigures {
    int d = 0, t = 0;
    int64_t bars = 0;
    QVariant bui, kai;
    size_t row = 0;
};

} // namespace

const QStringList& postedColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const char* c : kPostedColumns)
            out << QString::fromUtf8(c);
        return out;
    }();
    return columns;
}

QString notPostedText(NotPostedReason reason)
{
    switch (reason) {
    case NotPostedReason::Urubon: return QStringLiteral("ウルボンは転送しません");
    case NotPostedReason::Nxw: return QStringLiteral("NXWは転送しません");
    case NotPostedReason::Slit: return QStringLiteral("スリットは転送しません");
    case NotPostedReason::OtherClass: return QStringLiteral("転送しない材質です");
    case NotPostedReason::ThreadedExcluded: return QStringLiteral("ネジ鉄筋は転送しない設定です");
    case NotPostedReason::NoDiameterIndex: return QStringLiteral("異形鉄筋の太さではありません");
    case NotPostedReason::NoStandardLength: return QStringLiteral("定尺がありません");
    case NotPostedReason::LengthWithoutSlot: return QStringLiteral("定尺が3.5～12.0mの外です");
    case NotPostedReason::NullBars: return QStringLiteral("総計がありません");
    case NotPostedReason::NullTotal: return QStringLiteral("合計がありません");
    case NotPostedReason::NullCutLength: return QStringLiteral("切寸法がありません");
    case NotPostedReason::NoMember: return QStringLiteral("部位がありません");
    case NotPostedReason::FloorOutside: return QStringLiteral("階が転送できる範囲(-3～78)の外です");
    }
    return {};
}

std::vector<const PlannedRow*> TransferPlan::notPosted() const
{
    std::vector<const PlannedRow*> out;
    for (const PlannedRow& r : rows)
        if (!r.posted)
            out.push_back(&r);
    return out;
}

namespace {

int16_t shippingModeSetting()
{
    try {
        return vb::CInt(vb::Val(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"),
                                                     QStringLiteral("出荷日"), QStringLiteral("0"))));
    } catch (const vb::OverflowError&) {
        return 0;
    }
}

Outcome<TransferPlan> planRows(Session& s, TransferPlan plan);

} // namespace

Outcome<TransferPlan> planTransferFigures(Session& s, const TransferRequest& request)
{
    if (!s.dbGenba)
        return Outcome<TransferPlan>::fail(QStringLiteral("工事が選択されていません。"));
    TransferPlan plan;
    plan.request = request;
    plan.ShukkabiMode = shippingModeSetting();
    return planRows(s, std::move(plan));
}

Outcome<ShippingDestination> shippingDestination(Session& s)
{
    using Fail = Outcome<ShippingDestination>;
    if (!s.dbTorvel)
        return Fail::fail(QStringLiteral("工事が選択されていません。"));
    const auto rows = s.dbTorvel->rows(QStringLiteral("SELECT 現場番号, 職長番号 FROM 工事テーブル WHERE 番号 = ?"),
                                       {s.CurKojNo});
    if (rows.empty())
        return Fail::fail(QStringLiteral("現在の工事が工事テーブルに登録されていません。"));
    const QVariant site = rows.front().value(QStringLiteral("現場番号"));
    const QVariant yard = rows.front().value(QStringLiteral("職長番号"));
    if (site.isNull() || yard.isNull())
        return Fail::fail(QStringLiteral("工事名登録で、出荷先の現場番号と職長番号を登録して下さい。"));
    return {ShippingDestination{toInt(site), toInt(yard)}, {}};
}

namespace {

// The header part of a plan: the date, the register row and the stock side
// checked and written into the plan; the reason when one fails.
Outcome<bool> applyHeader(Session& s, TransferPlan& plan)
{
    using Fail = Outcome<bool>;
    const TransferRequest& request = plan.request;
    const bool shipping = plan.ShukkabiMode == 1;

    const QString dateText = request.date.trimmed();
    if (dateText.isEmpty())
        return Fail::fail(shipping ? QStringLiteral("出荷年月日が入力されていません。")
                                   : QStringLiteral("転送年月日を入力して下さい。"));
    const auto date = vb::ParseDate(dateText);
    if (!date)
        return Fail::fail(QStringLiteral("転送年月日が正しくありません。") + QLatin1Char('\r') + dateText);
    plan.date = *date;
    plan.dateText = date->toString(QStringLiteral("yyyy/MM/dd"));

    if (!s.dbGenba || !s.dbTorvel)
        return Fail::fail(QStringLiteral("工事が選択されていません。"));

    // The current project's register row.
    {
        QStringList cols{QStringLiteral("工事名"), QStringLiteral("取引先コード"), QStringLiteral("支給形態")};
        for (const char* c : kSdColumns)
            cols << QString::fromLatin1(c);
        const auto rows = s.dbTorvel->rows(
            QStringLiteral("SELECT %1 FROM 工事テーブル WHERE 番号 = ?").arg(cols.join(QStringLiteral(", "))),
            {s.CurKojNo});
        if (rows.empty() || rows.front().value(QStringLiteral("工事名")).toString().trimmed().isEmpty())
            return Fail::fail(QStringLiteral("現在の工事が工事テーブルに登録されていません。"));
        const QVariantMap& r = rows.front();
        plan.registerName = r.value(QStringLiteral("工事名")).toString();
        plan.customerCode = toInt(r.value(QStringLiteral("取引先コード")));
        plan.supplyClass = toInt(r.value(QStringLiteral("支給形態")));
        for (size_t i = 0; i < 12; ++i)
            plan.sdCodes[i] = toInt(r.value(QString::fromLatin1(kSdColumns[i])));
    }

    if (request.stockSide) {
        static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:$"));
        const QString drv = request.switches.ZorezDrvName;
        if (!drv.isEmpty() && !drive.match(drv).hasMatch())
            return Fail::fail(QStringLiteral("在庫転送先のドライブ名が正しくありません。") + QLatin1Char('\r') + drv);
        if (!DataRoot::exists(stockPath(drv, schema::kZorez)))
            return Fail::fail(QStringLiteral("在庫データベース（ZOREZ.MDB）が見つかりません。"));
        if (request.switches.ZorezKanriFlg == 1 && !DataRoot::exists(stockPath(drv, schema::kZorezKanri)))
            return Fail::fail(QStringLiteral("在庫転送管理データベース（ZOREZ_KANRI.mdb）が見つかりません。"));
        auto zorez = DatabaseRegistry::open(stockPath(drv, schema::kZorez));
        if (zorez->scalar(QStringLiteral("SELECT COUNT(*) FROM T_工事 WHERE 工事No = ?"), {request.targetProject})
                .toLongLong()
            == 0)
            return Fail::fail(QStringLiteral("在庫側に工事No %1 の工事がありません。").arg(request.targetProject));
        if (s.CurTorihikiCd < 0 || s.CurTorihikiCd > kFiveDigits || request.targetProject < 0
            || request.targetProject > kFiveDigits)
            return Fail::fail(QStringLiteral("得意先番号と工事番号は5桁までです。転送先工事番号を作れません。"));
        plan.transferNumber = QStringLiteral("%1%2%3")
                                  .arg(s.CurTorihikiCd, 5, 10, QLatin1Char('0'))
                                  .arg(request.targetProject, 5, 10, QLatin1Char('0'))
                                  .arg(1, 4, 10, QLatin1Char('0'));
    }
    return {true, {}};
}

} // namespace

Outcome<TransferPlan> planTransfer(Session& s, const TransferRequest& request)
{
    TransferPlan plan;
    plan.request = request;
    plan.ShukkabiMode = shippingModeSetting();
    const auto header = applyHeader(s, plan);
    if (!header.ok())
        return Outcome<TransferPlan>::fail(header.message);
    return planRows(s, std::move(plan));
}

Outcome<TransferPlan> completePlan(Session& s, const TransferPlan& figures, int32_t project, int32_t yard,
                                   const QString& date)
{
    TransferPlan plan = figures;
    plan.request.targetProject = project;
    plan.request.yard = yard;
    plan.request.date = date;
    plan.spent = false;
    const auto header = applyHeader(s, plan);
    if (!header.ok())
        return Outcome<TransferPlan>::fail(header.message);
    return {std::move(plan), {}};
}

namespace {

// The rows part of a plan: the selection, the sums, the floor block and the
// list of rows that post nothing.
Outcome<TransferPlan> planRows(Session& s, TransferPlan plan)
{
    using Fail = Outcome<TransferPlan>;
    const TransferRequest& request = plan.request;
    const bool shipping = plan.ShukkabiMode == 1;
    std::optional<GyoRange> range;
    if (request.range) {
        const list::RowScope scope = request.registeredName
                                         ? list::RowScope::registeredName(request.registeredName->tourokuMei)
                                         : request.scope;
        const auto r = resolveRowRange(*s.dbGenba, request.range->first, request.range->second, scope);
        if (!r.ok())
            return Fail::fail(r.message);
        range = r.value;
    }

    const bool threadedIncluded = request.switches.NejiTensoFlg == 1;
    std::optional<list::StandardLengthRules> rules;
    if (request.byShape) {
        rules = tallyRules(s);
        // The shape sums leave every row's dimension list (予備5) as they
        // group by it, transferred rows and rows outside the range too.
        auto tx = s.dbGenba->transaction();
        rewriteDimensionListsIn(*s.dbGenba);
        tx.commit();
    }

    TallyResult& sums = plan.sums;
    sums.provenance.kind = TallyKind::Transfer;
    sums.provenance.database = s.dbGenba->path();
    sums.provenance.ranged = range.has_value();
    if (range) {
        sums.provenance.firstGyoNo = range->first;
        sums.provenance.lastGyoNo = range->last;
    }

    Arr<Arr<int64_t, kLen>, kDia> fitted{};
    std::vector<PostedFigures> posted;
    // Shape groups: (太さ, 形状No, 伸切寸, dimension list, 伸定尺, 予備2) →
    // pieces and rows. The stored length and the steel class count as text,
    // so 0 and 1 (and Null) stay apart.
    using ShapeKey = std::tuple<int64_t, QString, int64_t, QString, QString, QString>;
    struct ShapeGroup {
        int64_t pieces = 0;
        std::vector<size_t> figures;
    };
    std::map<ShapeKey, ShapeGroup> groups;

    QVariantList params;
    const QString sql = selection(request, range, params);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    {
        QSqlQuery q = s.dbGenba->exec(sql, params);
        while (q.next()) {
            hashRow(q, hash);
            PlannedRow row;
            row.rowId = q.value(ColRowId).toLongLong();
            row.gyoNo = toInt(q.value(ColGyoNo));
            row.page = toInt(q.value(ColPage));
            row.row = toInt(q.value(ColRow));
            if (!q.value(ColYobi1).isNull())
                row.yobi1 = toInt(q.value(ColYobi1));
            row.threaded = !q.value(ColYobi2).isNull() && q.value(ColYobi2).toLongLong() == 4;
            row.transferredBefore = request.kind == TransferKind::Again && list::isTransferred(q.value(ColTenDate).toString());
            if (row.transferredBefore)
                ++plan.transferredBefore;

            const int d = Get_FutosaIndex(static_cast<int16_t>(q.value(ColFutosa).toLongLong()));
            const int t = Get_TeijyakuIndex(q.value(ColNobiTei).toDouble());
            if (auto why = steelClassReason(q.value(ColYobi2), threadedIncluded))
                row.reason = why;
            else if (d < 0)
                row.reason = NotPostedReason::NoDiameterIndex;
            else if (t < 0)
                row.reason = NotPostedReason::NoStandardLength;
            else if (q.value(ColSoukei).isNull())
                row.reason = NotPostedReason::NullBars;
            else if (q.value(ColGoukei).isNull())
                row.reason = NotPostedReason::NullTotal;
            else if (q.value(ColKirisun).isNull())
                row.reason = NotPostedReason::NullCutLength;
            else if (shipping && memberSlot(q.value(ColBui)) == 0)
                row.reason = NotPostedReason::NoMember;
            else if (shipping && !FloorAccumulator::floorTallied(q.value(ColKai)))
                row.reason = NotPostedReason::FloorOutside;

            row.posted = !row.reason;
            const size_t index = plan.rows.size();
            plan.rows.push_back(row);
            if (!row.posted)
                continue;

            const int64_t bars = q.value(ColSoukei).toLongLong();
            const int64_t cut = q.value(ColKirisun).toLongLong();
            const int64_t pieces = q.value(ColGoukei).toLongLong();
            sums.Syu_Assetu[d] += q.value(ColAssetu).isNull() ? 0 : q.value(ColAssetu).toLongLong();
            posted.push_back({d, t, bars, q.value(ColBui), q.value(ColKai), index});
            if (request.byShape) {
                ShapeGroup& g = groups[{q.value(ColFutosa).toLongLong(), q.value(ColKeijoNo).toString(), cut,
                                        q.value(ColDimList).toString(), q.value(ColNobiTei).toString(),
                                        q.value(ColYobi2).toString()}];
                g.pieces += pieces;
                g.figures.push_back(posted.size() - 1);
            } else {
                sums.Syu_TeiHonsu[d][t] += bars;
                sums.Syu_TeiJyuuryo[d][t] += Currency::fromLong(bars) * Get_TeijyakuZoriri(d, t);
                fitted[d][t] += cut * pieces;
            }
        }
    }
    plan.fingerprint = hash.result();

    for (const auto& [key, g] : groups) {
        const auto& [futosa, shape, cut, dims, stored, steelClass] = key;
        const int d = Get_FutosaIndex(static_cast<int16_t>(futosa));
        const TeiChoice c = Teijyaku_Keisan(static_cast<int32_t>(cut), Currency::fromLong(g.pieces),
                                            static_cast<int32_t>(futosa), *rules);
        const int t = c.chosen ? Get_TeijyakuIndex(c.Tei_Nagasa.toDouble()) : -1;
        if (t < 0) {
            for (size_t f : g.figures) {
                PostedFigures& pf = posted[f];
                PlannedRow& row = plan.rows[pf.row];
                row.posted = false;
                row.reason = c.chosen ? NotPostedReason::LengthWithoutSlot : NotPostedReason::NoStandardLength;
                pf.bars = 0;
            }
            continue;
        }
        sums.Syu_TeiHonsu[d][t] += c.Tei_Honsu;
        sums.Syu_TeiJyuuryo[d][t] += Currency::fromLong(c.Tei_Honsu) * Get_TeijyakuZoriri(d, t);
        fitted[d][t] += cut * g.pieces;
    }

    FloorAccumulator floors;
    for (const PostedFigures& pf : posted) {
        const PlannedRow& row = plan.rows[pf.row];
        if (!row.posted)
            continue;
        ++plan.postedRows;
        floors.add(pf.d, pf.t, pf.bui, pf.kai, pf.bars);
    }
    plan.floors = floors.finish();

    for (int d = 0; d < kFutosaCount; ++d)
        for (int t = 0; t < kLen; ++t)
            if (fitted[d][t] != 0)
                sums.Syu_ToriJyuuryo[d][t] = fittedWeight(fitted[d][t], d);
    // pellun posts a registered name's standard-length weight exact.
    sums.wholeKgPerLength = !request.registeredName;
    sums.computeTotals();
    setGradeNames(s, sums);
    return {std::move(plan), {}};
}

// ------------------------------------------------------------ the commit

// The log row goes to ZOREZ_KANRI.mdb when the menu asks for it; pellun's
// transfers write none.
bool writesLog(const TransferRequest& req)
{
    return req.stockSide && req.switches.ZorezKanriFlg == 1 && !req.registeredName;
}

// The range of a ranged plan as the 行No it was resolved to, so the commit
// reads and stamps the rows the plan summed even when pages moved since.
std::optional<GyoRange> plannedRange(const TransferPlan& plan)
{
    if (!plan.request.range)
        return std::nullopt;
    return GyoRange{plan.sums.provenance.firstGyoNo, plan.sums.provenance.lastGyoNo};
}

// Why a plan cannot be committed at all; empty when it can.
QString commitRefusal(const Session& s, const TransferPlan& plan)
{
    if (plan.spent)
        return QStringLiteral("この転送は既に終了しています。もう一度転送するには計画し直して下さい。");
    if (!s.dbGenba || !s.dbTorvel)
        return QStringLiteral("工事が選択されていません。");
    return {};
}

// The files a commit attaches to the project database, held open until it
// returned.
struct AttachedFiles {
    std::shared_ptr<Database> zorez, kanri;
    std::vector<std::pair<QString, Database*>> list;
};

// TORVEL.MDB always; on the stock side ZOREZ.MDB and, with the log,
// ZOREZ_KANRI.mdb. Throws when a stock file cannot be opened.
AttachedFiles attachedFiles(Session& s, const TransferRequest& req)
{
    AttachedFiles files;
    files.list.push_back({QStringLiteral("torvel"), s.dbTorvel.get()});
    if (!req.stockSide)
        return files;
    files.zorez = DatabaseRegistry::open(stockPath(req.switches.ZorezDrvName, schema::kZorez));
    files.list.push_back({QStringLiteral("zorez"), files.zorez.get()});
    if (writesLog(req)) {
        files.kanri = DatabaseRegistry::open(stockPath(req.switches.ZorezDrvName, schema::kZorezKanri));
        files.list.push_back({QStringLiteral("kanri"), files.kanri.get()});
    }
    return files;
}

// What the steps of one commit share: the plan and the user's corrections,
// the open transaction, and the outcome the steps count into.
struct CommitContext {
    CommitContext(Session& session, TransferPlan& committed, const WeightCorrections& corrections,
                  const CommitOptions& commitOptions, TransferOutcome& outcome)
        : s(session), plan(committed), options(commitOptions), out(outcome)
    {
        for (size_t d = 0; d < 12; ++d) {
            tei[d] = corrections.Syu_TeiJyuuryoKei[d].value_or(plan.sums.Syu_TeiJyuuryoKei[d]);
            tori[d] = corrections.Syu_ToriJyuuryoKei[d].value_or(plan.sums.Syu_ToriJyuuryoKei[d]);
        }
    }

    Session& s;
    TransferPlan& plan;
    const CommitOptions& options;
    TransferOutcome& out;
    const TransferRequest& req = plan.request;
    const bool shipping = plan.ShukkabiMode == 1;
    const bool posts = plan.postsAnything();
    const bool withLog = writesLog(req);
    // Weights per diameter as posted: the plan's, or the user's corrections.
    Arr<Currency, 12> tei{}, tori{};
    const QString daily = Database::qualify(QStringLiteral("torvel"), QStringLiteral("T_日報月報"));
    const QVariant dateValue = QVariant(plan.date);
    const QDateTime now = SystemInfo::now();
    Database* db = nullptr;    // the transaction over every file, once open

    // The hook before each write (a test makes one fail there).
    void step(TransferStep st) const
    {
        if (options.beforeStep)
            options.beforeStep(st);
    }
};

// The planned rows read again inside the transaction: when another program
// changed them since the plan, nothing is written.
void checkRowsUnchanged(const CommitContext& c)
{
    c.step(TransferStep::Check);
    QVariantList params;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QSqlQuery q = c.db->exec(selection(c.req, plannedRange(c.plan), params), params);
    while (q.next())
        hashRow(q, hash);
    if (hash.result() != c.plan.fingerprint)
        throw Refused(QStringLiteral("転送する行が他で変更されました。何も書き込んでいません。") + QLatin1Char('\r')
                          + QStringLiteral("もう一度集計してから転送して下さい。"),
                      true);
}

// The log row of a transfer that posts.
void writeLog(const CommitContext& c)
{
    if (!c.posts || !c.withLog)
        return;
    c.step(TransferStep::Log);
    c.db->exec(QStringLiteral("INSERT INTO %1 (登録日時, 工事番号, 得意先番号, 工区番号, 転送先工事番号, 初期登録日時, "
                              "初期登録PC, 初期登録USER) VALUES (?, ?, ?, 1, ?, ?, ?, ?)")
                   .arg(Database::qualify(QStringLiteral("kanri"), QStringLiteral("在庫転送管理テーブル"))),
               {c.now, c.req.targetProject, c.s.CurTorihikiCd, c.plan.transferNumber, c.now,
                SystemInfo::computerName().left(kNameChars), SystemInfo::userName().left(kNameChars)});
}

// What the stock side's project row decides for the writes after it.
struct StockProject {
    bool isNew = false;    // unnamed until this transfer: it gets its contracts
    int32_t supply = 0;    // 自社支給区分 of the stock rows
};

// Marking the project: an unnamed stock project takes the register row's
// name, customer and yard; a named one keeps the supply class of its first
// contract.
StockProject markProject(const CommitContext& c)
{
    StockProject stock{false, c.plan.supplyClass};
    if (!c.posts || !c.req.stockSide)
        return stock;
    c.step(TransferStep::Project);
    const QString project = Database::qualify(QStringLiteral("zorez"), QStringLiteral("T_工事"));
    QSqlQuery q = c.db->exec(QStringLiteral("SELECT 工事名 FROM %1 WHERE 工事No = ?").arg(project), {c.req.targetProject});
    if (!q.next())
        throw Refused(QStringLiteral("在庫側に工事No %1 の工事がありません。").arg(c.req.targetProject));
    stock.isNew = q.value(0).toString().isEmpty();
    q.finish();
    if (stock.isNew) {
        c.db->exec(QStringLiteral("UPDATE %1 SET 工事名 = ?, 取引先コード = ?, 加工場コード = ? WHERE 工事No = ?").arg(project),
                   {c.plan.registerName, c.plan.customerCode, c.req.yard, c.req.targetProject});
        return stock;
    }
    const QVariant first =
        c.db->scalar(QStringLiteral("SELECT 自社支給区分 FROM %1 WHERE 工事No = ? ORDER BY rowid LIMIT 1")
                         .arg(Database::qualify(QStringLiteral("zorez"), QStringLiteral("T_契約"))),
                     {c.req.targetProject});
    if (first.isValid())
        stock.supply = toInt(first);
    return stock;
}

// Stamping the rows with the transfer date (and the threaded ones with their
// own), posted or not.
void stampRows(const CommitContext& c)
{
    c.step(TransferStep::Stamps);
    // The rows are those of the plan (checked above), so one statement stamps
    // them all.
    QVariantList params{c.plan.dateText};
    const list::SqlExpression label = list::ListRepository::pageRowLabelExpression();
    params << label.params << QStringLiteral("済");
    const QString where = selectionWhere(c.req, plannedRange(c.plan), params);
    c.db->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = ?, 頁行 = %1 || ?").arg(label.sql) + where, params);
    if (c.req.switches.NejiTensoFlg == 1) {
        // The stamp above took the rows out of a first transfer's selection;
        // the threaded ones are found by row id.
        std::vector<QVariantList> threads;
        for (const PlannedRow& r : c.plan.rows)
            if (r.threaded)
                threads.push_back({c.plan.dateText, qint64(r.rowId)});
        c.db->execBatch(QStringLiteral("UPDATE 加工テーブル SET ネジ転日付 = ? WHERE _rowid = ?"), threads);
    }
    c.out.stampedRows = static_cast<int>(c.plan.rows.size());
}

// One daily entry's figures: a diameter's weights, on a shipping-date
// (member, floor) cell or on none.
struct DailyFigures {
    int32_t futosa = 0;
    Currency weight, fitted;
    std::optional<std::pair<int, int>> cell;
};

// The day's entry the figures are added to; none where the transfer always
// adds (the entry form's posting and pellun's transfers).
QVariant dailyEntryToAddTo(const CommitContext& c, const DailyFigures& f)
{
    if (!c.req.stockSide || c.req.registeredName)
        return {};
    const QString where = f.cell ? QStringLiteral("頁 = ? AND 行 = ?") : QStringLiteral("頁 IS NULL AND 行 IS NULL");
    QVariantList p{c.req.targetProject, c.req.yard, f.futosa, c.dateValue};
    if (f.cell)
        p << f.cell->first << f.cell->second;
    return c.db->scalar(QStringLiteral("SELECT rowid FROM %1 WHERE 工事No = ? AND 加工場コード = ? AND 太さ = ? "
                                       "AND 転日付 = ? AND %2 ORDER BY rowid LIMIT 1")
                            .arg(c.daily, where),
                        p);
}

void addToDailyEntry(const CommitContext& c, const DailyFigures& f, const QVariant& id)
{
    if (f.cell)
        c.db->exec(QStringLiteral("UPDATE %1 SET 重量 = IFNULL(重量, 0) + ?, 取付重量 = IFNULL(取付重量, 0) + ?, "
                                  "備考 = ?, 本数 = 0 WHERE rowid = ?")
                       .arg(c.daily),
                   {qint64(f.weight.raw()), qint64(f.fitted.raw()), c.req.switches.ShukkaMemo, id});
    else
        c.db->exec(QStringLiteral("UPDATE %1 SET 重量 = IFNULL(重量, 0) + ?, 取付重量 = IFNULL(取付重量, 0) + ? "
                                  "WHERE rowid = ?")
                       .arg(c.daily),
                   {qint64(f.weight.raw()), qint64(f.fitted.raw()), id});
}

void addDailyEntry(const CommitContext& c, const DailyFigures& f)
{
    const TransferRequest& req = c.req;
    const qint64 w = f.weight.raw(), fittedW = f.fitted.raw();
    if (f.cell) {
        // pellun's shipping entries name the registered number and its name,
        // which the shipping-date correction finds them by.
        const QVariant count = req.registeredName ? req.registeredName->dailyCount : QVariant(0);
        const QVariant memo =
            req.registeredName ? QVariant(req.registeredName->dailyMemo) : QVariant(req.switches.ShukkaMemo);
        c.db->exec(QStringLiteral("INSERT INTO %1 (頁, 行, 工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量, 備考, 本数) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(c.daily),
                   {f.cell->first, f.cell->second, req.targetProject, req.yard, c.dateValue, f.futosa, w, fittedW,
                    memo, count});
    } else if (req.registeredName) {
        c.db->exec(QStringLiteral("INSERT INTO %1 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量, 本数, 備考) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(c.daily),
                   {req.targetProject, req.yard, c.dateValue, f.futosa, w, fittedW, req.registeredName->dailyCount,
                    req.registeredName->dailyMemo});
    } else {
        c.db->exec(QStringLiteral("INSERT INTO %1 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量) "
                                  "VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(c.daily),
                   {req.targetProject, req.yard, c.dateValue, f.futosa, w, fittedW});
    }
}

void postDaily(const CommitContext& c, const DailyFigures& f)
{
    const QVariant id = dailyEntryToAddTo(c, f);
    if (id.isValid() && !id.isNull())
        addToDailyEntry(c, f, id);
    else
        addDailyEntry(c, f);
    ++c.out.dailyEntriesWritten;
}

// The daily entries: one per diameter, or in shipping-date mode one per
// member and floor the floor block holds a weight for.
void writeDailyEntries(const CommitContext& c)
{
    c.step(TransferStep::DailyEntries);
    for (int d = 0; d < kFutosaCount; ++d) {
        const int32_t futosa = Get_Futosa(static_cast<int16_t>(d));
        if (!c.shipping) {
            postDaily(c, {futosa, c.tei[d], c.tori[d], std::nullopt});
            continue;
        }
        for (int m = 1; m <= FloorBlock::kMembers; ++m)
            for (int f = FloorBlock::kFirstTalliedFloor; f <= FloorBlock::kHighestFloor; ++f) {
                const int64_t w = c.plan.floors.at(d, m, f);
                if (w != 0)
                    postDaily(c, {futosa, Currency::fromLong(w), Currency::fromLong(w), std::pair{m, f}});
            }
    }
}

// The stock side's rows per diameter and standard length.
struct StockRows {
    std::vector<QVariantList> issues, totals, contracts;
};

// An issue and a total row for every length the plan posts bars of, and a
// contract row for every length of a project new to the stock side. These
// are the 216 steps of the progress.
StockRows stockRows(const CommitContext& c, const StockProject& stock)
{
    const TransferRequest& req = c.req;
    // pellun's page transfers issue under supply class 0; their totals and
    // contracts keep the project's class.
    const bool issueSupplyZero = req.registeredName.has_value() && req.range.has_value();
    StockRows rows;
    int done = 0;
    for (int d = 0; d < kFutosaCount; ++d) {
        const int32_t futosa = Get_Futosa(static_cast<int16_t>(d));
        for (int t = 0; t < kTeijyakuCount; ++t) {
            const double metres = Get_Teijyaku(static_cast<int16_t>(t));
            const int64_t n = c.plan.sums.Syu_TeiHonsu[d][t];
            if (n > 0) {
                rows.issues.push_back(
                    {req.targetProject, issueSupplyZero ? 0 : stock.supply, c.dateValue, futosa, metres, qint64(n)});
                rows.totals.push_back({req.yard, stock.supply, c.plan.sdCodes[d], c.dateValue, futosa, metres,
                                       qint64(n), qint64(-n)});
            }
            if (stock.isNew)
                rows.contracts.push_back(
                    {req.targetProject, stock.supply, c.plan.sdCodes[d], c.dateValue, futosa, metres});
            if (c.options.progress)
                c.options.progress(++done, kFutosaCount * kTeijyakuCount);
        }
    }
    return rows;
}

// A batch of stock rows into the table of ZOREZ.MDB that `insert` names %1.
void insertStockRows(const CommitContext& c, const QString& insert, const QString& table,
                     const std::vector<QVariantList>& rows)
{
    c.db->execBatch(insert.arg(Database::qualify(QStringLiteral("zorez"), table)), rows);
}

void writeIssues(const CommitContext& c, const StockRows& rows)
{
    c.step(TransferStep::Issues);
    insertStockRows(c, QStringLiteral("INSERT INTO %1 (工事No, 自社支給区分, 出庫年月日, 太さ, 定尺, 本数) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                    QStringLiteral("T_出庫"), rows.issues);
    c.out.issues = static_cast<int>(rows.issues.size());
}

void writeTotals(const CommitContext& c, const StockRows& rows)
{
    c.step(TransferStep::Totals);
    insertStockRows(c, QStringLiteral("INSERT INTO %1 (加工場コード, 自社支給区分, SDコード, トータル年月日, 太さ, 定尺, "
                                      "総出庫本数, 総在庫本数) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    QStringLiteral("T_トータル"), rows.totals);
}

void writeContracts(const CommitContext& c, const StockProject& stock, const StockRows& rows)
{
    if (!stock.isNew)
        return;
    c.step(TransferStep::Contracts);
    insertStockRows(c, QStringLiteral("INSERT INTO %1 (工事No, 自社支給区分, SDコード, 契約年月日, 太さ, 定尺, 本数) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                    QStringLiteral("T_契約"), rows.contracts);
    c.out.contracts = static_cast<int>(rows.contracts.size());
}

// The writes of a commit in order, each step after its hook.
void writeAll(const CommitContext& c)
{
    checkRowsUnchanged(c);
    writeLog(c);
    const StockProject stock = markProject(c);
    stampRows(c);
    if (!c.posts)
        return;    // nothing to post: the rows are only marked transferred
    writeDailyEntries(c);
    if (!c.req.stockSide)
        return;    // the entry form's posting: daily entries only
    const StockRows rows = stockRows(c, stock);
    writeIssues(c, rows);
    writeTotals(c, rows);
    writeContracts(c, stock, rows);
}

// What a commit that went through says.
QString committedMessage(const TransferPlan& plan)
{
    if (plan.postsAnything())
        return QStringLiteral("転送終了");
    if (plan.rows.empty())
        return QStringLiteral("転送できる行がありません。");
    return QStringLiteral("転送できる行がありません。行に転送済みの印だけを付けました。");
}

} // namespace

TransferOutcome commitTransfer(const StampingHold& hold, Session& s, TransferPlan& plan,
                               const WeightCorrections& corrections, const CommitOptions& options)
{
    TransferOutcome out;
    out.message = commitRefusal(s, plan);
    if (!out.message.isEmpty())
        return out;
    // The list alone from before the rows are read again until the commit
    // returned: a correction an open entry holds is stored after it, on a
    // row this transfer has stamped with the figures it had before.
    out.message = hold.whyNotHolding(StampingStep::Transfer, currentListDatabase(s));
    if (!out.message.isEmpty())
        return out;
    AttachedFiles files;
    try {
        files = attachedFiles(s, plan.request);
    } catch (const std::exception&) {
        out.message = QStringLiteral("在庫データベースが開けません。何も書き込んでいません。");
        return out;
    }
    CommitContext c(s, plan, corrections, options, out);
    try {
        s.dbGenba->inTransactionWith(files.list, [&](Database& db) {
            c.db = &db;
            writeAll(c);
            // The last hook runs inside the transaction, just before it commits.
            c.step(TransferStep::Commit);
        });
    } catch (const Refused& e) {
        TransferOutcome refused{false, QString::fromStdString(e.what())};
        refused.rowsChanged = e.rowsChanged;
        return refused;
    } catch (const std::exception& e) {
        // The file that failed and what to do; the driver's own words go to
        // the day log.
        shared::logFailure(QStringLiteral("転送"), e);
        return TransferOutcome{false, QStringLiteral("転送できませんでした。何も書き込んでいません。") + QLatin1Char('\r')
                                          + shared::failureText(e)};
    }
    plan.spent = true;
    out.committed = true;
    out.message = committedMessage(plan);
    return out;
}

namespace {

Outcome<TransferPlan> plan(Session& s, TransferKind kind, int32_t project, int32_t yard, const QString& date,
                           std::optional<std::pair<PagePosition, PagePosition>> range, const TransferSwitches& sw,
                           bool byShape)
{
    TransferRequest r;
    r.kind = kind;
    r.range = range;
    r.targetProject = project;
    r.yard = yard;
    r.date = date;
    r.switches = sw;
    r.byShape = byShape;
    return planTransfer(s, r);
}

} // namespace

Outcome<TransferPlan> Do_Tenso(Session& s, int32_t project, int32_t yard, const QString& date,
                               const TransferSwitches& sw, bool byShape)
{
    return plan(s, TransferKind::First, project, yard, date, std::nullopt, sw, byShape);
}

Outcome<TransferPlan> Do_STenso(Session& s, int32_t project, int32_t yard, const QString& date,
                                const TransferSwitches& sw, bool byShape)
{
    return plan(s, TransferKind::Again, project, yard, date, std::nullopt, sw, byShape);
}

Outcome<TransferPlan> Do_Tenso_Page(Session& s, int32_t project, int32_t yard, const QString& date,
                                    PagePosition start, PagePosition end, const TransferSwitches& sw, bool byShape)
{
    return plan(s, TransferKind::First, project, yard, date, std::pair{start, end}, sw, byShape);
}

Outcome<TransferPlan> Do_STenso_Page(Session& s, int32_t project, int32_t yard, const QString& date,
                                     PagePosition start, PagePosition end, const TransferSwitches& sw, bool byShape)
{
    return plan(s, TransferKind::Again, project, yard, date, std::pair{start, end}, sw, byShape);
}

TransferOutcome Dador_Tenso(const StampingHold& hold, Session& s, int32_t project, const QString& date,
                            const TransferSwitches& sw)
{
    TransferRequest r;
    r.kind = TransferKind::First;
    r.targetProject = project;
    r.yard = 1;
    r.date = date;
    r.switches = sw;
    r.stockSide = false;
    auto p = planTransfer(s, r);
    if (!p.ok())
        return TransferOutcome{false, p.message};
    return commitTransfer(hold, s, *p.value);
}

} // namespace qmv::shared::tally

/*
 * Prepares the weight entry for its form: the grid's columns and colours, the standard-length
 * rules, the opening of the current project and the screen to return to. The opening is the part
 * with a strict order: check the name, ask for refusals, make and open the database, take the
 * list's locks, complete the columns, then take the opening's own lock. Only after that do the
 * session's database name and connection change. A step that refuses returns at once with ok still
 * false and its message set.
 */
#include "zoriri/engine/entry/WeightEntry.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/HandOff.h"
#include "shared/HandWrittenFlag.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/entry/EntryLoad.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListColumnsUpgrade.h"
#include "shared/list/ListLookups.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/project/SiteDatabase.h"

namespace qmv::zoriri::entry {

using namespace shared::list;

// Builds the layout in two passes: every position first gets its number and field name, then the
// displayed ones get a caption, alignment and width. Field and caption can differ: position 41 is
// bound to 予備2 but is headed 材質.
std::vector<shared::entry::DadorColumn> weightEntryColumns()
{
    std::vector<shared::entry::DadorColumn> cols(JrColumnCount);
    // An entry's index is its grid position, so the order must agree with JrCol: index 6 is 伸切寸
    // for JrKirisun. Inserting a name in the middle would shift every later column to the wrong
    // field.
    static const char* const hidden[JrColumnCount] = {
        "", "頁行", "部階名符", "通り", "太さ", "形状Cd", "伸切寸", "本数", "ヶ所", "合計", "定尺本", "伸総計", "圧接",
        "転日付", "部位", "階", "名称", "符号", "通り1", "通り2", "通り3", "形状No", "寸法1", "寸法2", "寸法3", "寸法4",
        "寸法5", "寸法6", "寸法7", "寸法8", "寸法9", "寸法10", "伸本定", "伸定尺", "行No", "追加No", "頁", "行",
        "頁ﾌﾗｸﾞ", "表示ﾌﾗｸﾞ", "予備1", "予備2", "登録名",
    };
    for (int i = 0; i < JrColumnCount; ++i) {
        cols[size_t(i)].position = i;
        cols[size_t(i)].field = QString::fromUtf8(hidden[i]);
    }
    struct Shown {
        int position;
        const char* caption;
        GridAlign align;
        int width;
        bool formatEvent;
    };
    static const Shown shown[] = {
        {JrPageRow, "頁／行", GridAlign::Center, 1000, false},
        {JrLabel, "部位、階\r名称、符号", GridAlign::Left, 1500, false},
        {JrTori, "通り", GridAlign::Left, 1400, false},
        {JrFutosa, "Ｄ", GridAlign::Center, 650, false},
        {JrKirisun, "切寸法", GridAlign::Right, 1000, true},
        {JrHonsu, "本数", GridAlign::Right, 900, true},
        {JrKasho, "ヶ所", GridAlign::Right, 900, true},
        {JrGoukei, "合計", GridAlign::Right, 1100, true},
        {JrTeiHon, "本／定", GridAlign::Center, 1100, true},
        {JrSouKei, "総合計", GridAlign::Right, 1100, true},
        {JrAssetu, "圧\r接", GridAlign::Right, 700, true},
        {JrYobi2, "材質", GridAlign::Center, 700, true},
    };
    // Positions not listed in `shown` keep the defaults of DadorColumn for everything but position
    // and field.
    for (const Shown& s : shown) {
        shared::entry::DadorColumn& c = cols[size_t(s.position)];
        c.caption = QString::fromUtf8(s.caption);
        c.align = s.align;
        c.width = s.width;
        c.visible = true;
        c.format = s.formatEvent ? FormatTextEvent : QString();
    }
    return cols;
}

// The colour at index i belongs to the diameter at index i of kColourDiameters. Both must keep the
// same order, and the diameters may not outnumber the twelve colours.
std::vector<shared::entry::DadorColourRule> weightEntryColourRules(const std::array<quint32, 12>& keiColors)
{
    std::vector<shared::entry::DadorColourRule> rules;
    for (size_t i = 0; i < shared::entry::kColourDiameters.size(); ++i) {
        CellStyle s;
        s.bold = true;
        s.foreColor = vbColor(keiColors[i]);
        rules.push_back({QStringLiteral("太さ"), QString::number(shared::entry::kColourDiameters[i]), s});
    }
    CellStyle transferred;
    // The value is in blue-green-red order: blue FF, green FF, red 00, which is cyan.
    transferred.backColor = vbColor(0x00FFFF00);
    rules.push_back({QStringLiteral("頁行"), QStringLiteral("済"), transferred});
    return rules;
}

// The limits come from the session, while allowance and priority come from the settings handed in,
// so a caller that reads the settings again gets new rules without reloading the limits.
StandardLengthRules weightEntryRules(const Session& s, const StandardLengthSettings& settings)
{
    StandardLengthRules r;
    r.limits = StandardLengthLimits::fromIni(s.IniTeiMin, s.IniTeiMax);
    r.allowance = settings.PlusNagasa;
    // Only the value 1 puts loss first; every other value leaves it off.
    r.lossFirst = settings.LossYuusen == 1;
    r.absoluteQuantity = false;
    r.examinedSlotsOnly = true;
    return r;
}

// The caller must look at ok before using genba or opening, which are set only for a completed
// opening.
WeightEntryOpen openWeightEntry(Session& s, const QDate& today)
{
    WeightEntryOpen out;
    // The trimmed name is used from here on, but the refusal message receives the name as the
    // session holds it.
    const QString name = shared::trimmedProjectDatabaseName(s.SentakuDBMei);
    if (!shared::isProjectDatabaseName(name)) {
        out.message = shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei);
        return out;
    }
    // A step that has the list in hand is said at once, before its files
    // are read and waited for.
    out.message = shared::OpeningHold::refusalNow(shared::entry::projectFolder(name), name);
    if (!out.message.isEmpty())
        return out;
    const QString path = shared::projectDatabasePath(name);
    // A missing project file is no obstacle while the template exists, since ensureSiteDatabase
    // can then make it. Only when both are missing is there nothing to open.
    if (!DataRoot::isFile(path) && !DataRoot::isFile(QString::fromLatin1(schema::kGenbaTemplate))) {
        out.message = QStringLiteral("zevオリジナルファイルがありません！！");
        return out;
    }
    // As the processing-list entry: a list that cannot take a write is not
    // opened.
    const auto refusedList = [&name](Database& db) {
        if (!db.tableExists(kListTable))
            throw DbError("加工テーブル がありません。");
        return shared::entry::unwritableListMessage(name, db.path(), db.writeAccess());
    };
    // Declared outside the try block because the hold has to outlive it: takeOwn is called on it
    // further down.
    std::shared_ptr<shared::OpeningHold> opening;
    try {
        // Has to come before the open, which expects the file to be there.
        project::ensureSiteDatabase(name);
        out.genba = DatabaseRegistry::open(path, false);
        // As the processing-list entry: under the list's locks.
        opening = shared::entry::holdListForEntry(name, out.genba, refusedList, &out.message);
        // No hold means the list was refused. The connection is dropped so that a refused result
        // carries no database.
        if (!opening) {
            out.genba.reset();
            return out;
        }
        // Done only once the hold is in place, because it can change the list's table.
        addMissingListColumns(*out.genba, entryListColumns());
        // The guards of the rows read the flag of hand-written lines: one
        // the menu could not read beside another program's commit is read
        // now, the list held.
        shared::settleHandWrittenFlag(s, *out.genba);
    } catch (const std::exception& e) {
        out.genba.reset();
        shared::logFailure(name, e);
        out.message = QStringLiteral("データベース %1 を開けませんでした。").arg(name) + QLatin1Char('\r')
                      + shared::failureText(e);
        return out;
    }
    shared::entry::ensureProjectFolder(name);
    // The last step that can refuse. The session's name and connection are still the old ones
    // here, so returning needs no undoing of them.
    if (!opening->takeOwn(&out.message)) {
        out.genba.reset();
        return out;
    }
    out.opening = opening;
    // From here the opening has succeeded. The session gets the trimmed name together with its
    // connection, before the day log is opened from that session.
    s.SentakuDBMei = name;
    s.dbGenba = out.genba;
    shared::entry::openDayLog(s, today);
    // Project 7 gives "0007" and so "007"; 1234 gives "0001234" and so "234", only its last three
    // digits.
    out.lblKojNo = (QStringLiteral("000") + QString::number(s.CurKojNo)).right(3);
    out.lblKojNa = s.CurKojNa;
    out.ok = true;
    return out;
}

QString weightEntryReturnForm()
{
    // The letter is compared exactly, case included: a value of "K" is not "k" and ends at
    // MAINMENU.
    const QString caller = shared::handoff::readZivarir(shared::handoff::kJyuuryoSyuukei, 10);
    if (caller == shared::handoff::kFromSecondMenu)
        return QStringLiteral("SUBMENU");
    if (caller == shared::handoff::kFromProjectSelection)
        return QStringLiteral("KOJSENTK");
    return QStringLiteral("MAINMENU");
}

// The target floor goes in twice, as the text Search_Kai finds for it and as its number. The
// source line supplies only name and mark, so its own floor never reaches the label.
QString floorCopyLabel(const QString& memberName, int32_t floor, const ListLine& source)
{
    const QString floorText = Search_Kai(floor);
    return Make_BuKaiMeiFu(memberName, floorText, QString(), QString::number(floor), source.meisyo, source.fugo)
        .buKaiMeiFu;
}

} // namespace qmv::zoriri::entry

/*
 * Builds the column lists and colour rules of the processing-list grid as plain values, which the
 * caller applies. A layout is chosen from two switches, then made by taking the standard list and
 * patching the slots that differ; the registered-name list is made in turn from that result by
 * inserting one column. The patches address columns by vector index, so index and position have to
 * stay equal throughout. Colours take a separate path: numbers are read from the settings, cut
 * down to three colour bytes, and paired with the diameters by array index when the rules are
 * built.
 */
#include "shared/entry/DadorLayouts.h"

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "shared/schema/Schema.h"

#include <cmath>
#include <limits>

namespace qmv::shared::entry {

namespace {

const QString CR = QStringLiteral("\r");

// `formatEvent` decides what the cell shows: true has the grid ask its text event for the text,
// false shows the stored value. The position is taken as given, so the caller must push the column
// into the slot of the same number.
DadorColumn shown(int pos, const char* field, const QString& caption, int width, GridAlign align, bool formatEvent)
{
    return {pos, QString::fromUtf8(field), caption, width, align, true, formatEvent ? FormatTextEvent : QString()};
}

DadorColumn hidden(int pos, const char* field)
{
    return {pos, QString::fromUtf8(field), QString(), 0, GridAlign::General, false, QString()};
}

// The standard layout; the others are written as their differences from it.
std::vector<DadorColumn> standardColumns()
{
    using A = GridAlign;
    std::vector<DadorColumn> c;
    // The unbound columns at 0, 13 and 47 hold their places: dropping one would shift every later
    // index, and the patches in dadorColumns would hit the wrong columns.
    c.push_back(hidden(0, ""));
    c.push_back(shown(1, "頁行", QStringLiteral("頁/行"), 750, A::Center, false));
    c.push_back(shown(2, "部階名符", QStringLiteral("部位、階") + CR + QStringLiteral("名称、符号"), 1350, A::Left, false));
    c.push_back(shown(3, "通り", QStringLiteral("通り"), 1200, A::Left, false));
    c.push_back(shown(4, "太さ", QStringLiteral("Ｄ"), 500, A::Center, false));
    c.push_back(shown(5, "形状Cd", QStringLiteral("形状"), 2000, A::Center, false));
    c.push_back(shown(6, "伸切寸", QStringLiteral("切寸法"), 800, A::Right, true));
    c.push_back(shown(7, "本数", QStringLiteral("本数"), 600, A::Right, true));
    c.push_back(shown(8, "ヶ所", QStringLiteral("ヶ") + CR + QStringLiteral("所"), 500, A::Right, true));
    c.push_back(shown(9, "合計", QStringLiteral("合計"), 900, A::Right, true));
    c.push_back(shown(10, "定尺本", QStringLiteral("本/定"), 700, A::Center, true));
    c.push_back(shown(11, "伸総計", QStringLiteral("総合計"), 900, A::Right, true));
    c.push_back(shown(12, "圧接", QStringLiteral("圧") + CR + QStringLiteral("接"), 400, A::Right, true));
    c.push_back(hidden(13, ""));
    const char* const hiddenFields[] = {"部位",  "階",    "名称",   "符号",   "通り1",  "通り2",  "通り3",
                                        "形状No", "寸法1", "寸法2",  "寸法3",  "寸法4",  "寸法5",  "寸法6",
                                        "寸法7", "寸法8", "寸法9",  "寸法10", "伸本定", "伸定尺", "行No",
                                        "追加No", "頁",    "行",     "頁ﾌﾗｸﾞ", "表示ﾌﾗｸﾞ", "予備1"};
    // The 27 hidden fields fill positions 14 to 40, so the next column pushed must be 41. A field
    // added to or taken from the list moves all that follow.
    int pos = 14;
    for (const char* f : hiddenFields)
        c.push_back(hidden(pos++, f));
    c.push_back(shown(41, "圧接太さ", QStringLiteral("接Ｄ"), 400, A::Center, true));
    c.push_back(shown(42, "予備2", QStringLiteral("材質"), 400, A::Center, true));
    c.push_back(hidden(43, "登録名"));
    c.push_back(hidden(44, "予備6"));
    c.push_back(hidden(45, "予備4"));
    c.push_back(hidden(46, "予備7"));
    c.push_back(hidden(47, ""));
    c.push_back(shown(48, "転日付", QStringLiteral("出荷日"), 1050, A::Center, true));
    c.push_back(shown(49, "名称Cd", QStringLiteral("手書き") + CR + QStringLiteral("名称"), 900, A::Center, true));
    c.push_back(hidden(50, "行ステータス"));
    return c;
}

} // namespace

// Only the value 1 counts as having the machine, while every mode from 2 up counts as dated: (1,
// 3) gives MachineProcessingDate, (2, 1) gives Standard.
DadorLayout chooseDadorLayout(int autoDadorUmu, int shukkabiMode)
{
    const bool dates = shukkabiMode >= 2;
    if (autoDadorUmu == 1)
        return dates ? DadorLayout::MachineProcessingDate : DadorLayout::Machine;
    return dates ? DadorLayout::ProcessingDate : DadorLayout::Standard;
}

std::vector<DadorColumn> dadorColumns(DadorLayout layout, int readerLayout)
{
    using A = GridAlign;
    std::vector<DadorColumn> c = standardColumns();
    const QString setsuD = QStringLiteral("接") + CR + QStringLiteral("Ｄ");
    const QString zaiShitsu = QStringLiteral("材") + CR + QStringLiteral("質");
    const QString tegaki = QStringLiteral("手書き") + CR + QStringLiteral("名称");
    switch (layout) {
    case DadorLayout::Standard:
        break;
    case DadorLayout::ProcessingDate:
        c[41].caption = setsuD;
        c[42].caption = zaiShitsu;
        // 予備7 and 予備4 trade places here as they become visible. 転日付, 名称Cd and 行ステータス each move
        // down one, to 47, 48 and 49, into the room of the unbound column 47.
        c[45] = shown(45, "予備7", QStringLiteral("加工日"), 1050, A::Right, true);
        c[46] = shown(46, "予備4", QStringLiteral("職長No"), 550, A::Right, true);
        c[47] = shown(47, "転日付", QStringLiteral("出荷日"), 1050, A::Right, true);
        c[48] = shown(48, "名称Cd", tegaki, 800, A::Center, false);
        c[49] = hidden(49, "行ステータス");
        // 行ステータス now sits at 49, so the standard copy at 50 would bind it twice; removing it
        // leaves 50 columns.
        c.pop_back();
        break;
    case DadorLayout::Machine:
        c[8].caption = QStringLiteral("ヶ所");
        c[41].caption = setsuD;
        // The machine column takes over the unbound slot 47, so nothing after it moves.
        c[47] = shown(47, "加工機ID", QStringLiteral("加工機ID"), 800, A::Center, true);
        c[48].align = A::Right;
        c[49].width = 800;
        c[49].format.clear();
        break;
    case DadorLayout::MachineProcessingDate: {
        const std::pair<int, int> widths[] = {{1, 690}, {2, 1550}, {3, 1150}, {9, 840}, {10, 900}, {11, 850}};
        for (const auto& [pos, w] : widths)
            c[size_t(pos)].width = w;
        c[41].caption = setsuD;
        c[42].caption = zaiShitsu;
        // With 47 used for the machine, 転日付, 名称Cd and 行ステータス keep their standard positions and no
        // column is dropped, unlike in ProcessingDate.
        c[45] = shown(45, "予備7", QStringLiteral("加工日"), 1100, A::Right, true);
        c[46] = shown(46, "予備4", QStringLiteral("職長No"), 550, A::Right, true);
        c[47] = shown(47, "加工機ID", QStringLiteral("加工機ID"), 800, A::Center, true);
        c[48] = shown(48, "転日付", QStringLiteral("出荷日"), 1050, A::Right, true);
        c[49] = shown(49, "名称Cd", tegaki, 800, A::Center, false);
        break;
    }
    }
    // Without a hand-written sheet reader the name column would only ever be empty.
    for (DadorColumn& col : c)
        if (col.field == QStringLiteral("名称Cd"))
            col.visible = readerLayout != 0;
    return c;
}

std::vector<DadorColumn> registeredNameColumns(DadorLayout layout, int readerLayout)
{
    std::vector<DadorColumn> c;
    c.reserve(52);
    // Each column is copied, since its position and format are changed before it is stored.
    for (DadorColumn col : dadorColumns(layout, readerLayout)) {
        // This test must come before the renumbering below. At old column 42 the cut count goes in
        // first as 42, then the old column follows as 43, and the last of a 51-column layout goes
        // from 50 to 51.
        if (col.position == 42) {
            const QString caption = layout == DadorLayout::Standard ? QStringLiteral("切断")
                                                                    : QStringLiteral("切") + CR + QStringLiteral("断");
            c.push_back(shown(42, "切断", caption, 400, GridAlign::Center, true));
        }
        if (col.position >= 42)
            ++col.position;
        // Matched by field because the name column's position depends on the layout: 48 in
        // ProcessingDate, 49 in the others.
        if (col.field == QStringLiteral("名称Cd"))
            col.format.clear();
        c.push_back(col);
    }
    // Slots 2 and 13 lie before the inserted column, so their indexes are the same as in the
    // source layout.
    c[2].width = 1550;
    c[13] = hidden(13, "転日付");
    // The processing-date layout ends one column short: its last is unbound.
    if (c.size() < 52)
        c.push_back(hidden(51, ""));
    return c;
}

QString diameterColourKey(int diameter)
{
    return QStringLiteral("径%1の色").arg(diameter);
}

quint32 colourValue(const QString& iniText)
{
    const double v = vb::Val(iniText);
    // The range is tested before the cast because converting a double that does not fit the
    // integer type is undefined in C++. Fractions are cut towards zero (255.9 gives 255), and a
    // negative number keeps its low three bytes, so -1 becomes 0x00FFFFFF, white.
    if (!std::isfinite(v) || v < double(std::numeric_limits<int32_t>::min())
        || v > double(std::numeric_limits<int32_t>::max()))
        return 0;
    // &H00BBGGRR: only the three colour bytes carry a colour.
    return quint32(int32_t(std::trunc(v))) & 0x00FFFFFFu;
}

// Slot i belongs to kColourDiameters[i], so slot 0 is diameter 10 and slot 11 is diameter 51.
// dadorColourRules relies on the same order.
std::array<quint32, 12> readDiameterColours()
{
    std::array<quint32, 12> out{};
    const QString ini = QString::fromUtf8(schema::kZavuvIni);
    for (size_t i = 0; i < kColourDiameters.size(); ++i)
        out[i] = colourValue(
            Ini::GetPrivateProfileString(QStringLiteral("zev"), diameterColourKey(kColourDiameters[i]), QString(), ini, 80));
    return out;
}

std::vector<DadorColourRule> dadorColourRules(const std::array<quint32, 12>& keiColors, int autoDadorUmu)
{
    std::vector<DadorColourRule> rules;
    // All the diameters have two digits, so the text of one cannot contain another's and a plain
    // number serves as pattern. A colour of 0 still makes a rule, giving bold black text.
    for (size_t i = 0; i < kColourDiameters.size(); ++i) {
        CellStyle s;
        s.bold = true;
        s.fontSize = 12;
        s.foreColor = vbColor(keiColors[i]);
        rules.push_back({QStringLiteral("太さ"), QString::number(kColourDiameters[i]), s});
    }
    // Takes blue, green, red from the high byte down: 0x000000FF is red and 0x00FFFF00 is cyan.
    const auto back = [](quint32 bgr) {
        CellStyle s;
        s.backColor = vbColor(bgr);
        return s;
    };
    rules.push_back({QStringLiteral("頁行"), QStringLiteral("済"), back(0x00FFFF00)});  // transferred
    rules.push_back({QStringLiteral("予備2"), QStringLiteral("2"), back(0x00C0C0FF)});  // ウルボン
    rules.push_back({QStringLiteral("予備2"), QStringLiteral("3"), back(0x00FFFF00)});  // NXW bar
    rules.push_back({QStringLiteral("予備2"), QStringLiteral("4"), back(0x0000FFFF)});  // threaded bar
    rules.push_back({QStringLiteral("予備2"), QStringLiteral("5"), back(0x0000C000)});  // slit bar
    if (autoDadorUmu == 1)
        rules.push_back({QStringLiteral("加工機ID"), QStringLiteral("[A-Z]"), back(0x000000FF)});
    // The S and E rules come after the 済 rule on the same column, so a cell that shows both takes
    // the tag range's background.
    rules.push_back({QStringLiteral("頁行"), QStringLiteral("S"), back(0x00C00000)});  // start of the tag range
    rules.push_back({QStringLiteral("頁行"), QStringLiteral("E"), back(0x00000080)});  // end of the tag range
    return rules;
}

} // namespace qmv::shared::entry

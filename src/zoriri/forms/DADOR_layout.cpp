// The column layouts of dbgDador and its colour rules.

#include "zoriri/forms/DADOR.h"

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"

#include <QLabel>

namespace qmv::zoriri {

namespace {

// One grid column as data. layoutFor patches a list of these by index, and applyLayout turns each
// into a GridColumn at the same position. Caption, width, alignment and formatText count only when
// shown is true.
struct ColSpec {
    QString field;
    QString caption;
    int width = 0;
    GridAlign align = GridAlign::Left;
    bool formatText = false;
    bool shown = false;
};

QString cr(const char* a, const char* b)
{
    return QString::fromUtf8(a) + QLatin1Char('\r') + QString::fromUtf8(b);
}

ColSpec shown(const char* field, const QString& caption, int width, GridAlign a, bool fmt)
{
    return {QString::fromUtf8(field), caption, width, a, fmt, true};
}

// A hidden column keeps its place in the index order and is still bound when the list has the
// field, so columnByField can reach its value. An empty field name makes a bare placeholder.
ColSpec hidden(const char* field)
{
    return {QString::fromUtf8(field), {}, 0, GridAlign::Left, false, false};
}

// The standard layout: 51 columns, positions 0 to 44 the same in every layout.
std::vector<ColSpec> standardLayout(bool reader)
{
    using A = GridAlign;
    std::vector<ColSpec> c = {
        hidden(""),
        shown("頁行", QStringLiteral("頁/行"), 750, A::Center, false),
        shown("部階名符", cr("部位、階", "名称、符号"), 1350, A::Left, false),
        shown("通り", QStringLiteral("通り"), 1200, A::Left, false),
        shown("太さ", QStringLiteral("Ｄ"), 500, A::Center, false),
        shown("形状Cd", QStringLiteral("形状"), 2000, A::Center, false),
        shown("伸切寸", QStringLiteral("切寸法"), 800, A::Right, true),
        shown("本数", QStringLiteral("本数"), 600, A::Right, true),
        shown("ヶ所", cr("ヶ", "所"), 500, A::Right, true),
        shown("合計", QStringLiteral("合計"), 900, A::Right, true),
        shown("定尺本", QStringLiteral("本/定"), 700, A::Center, true),
        shown("伸総計", QStringLiteral("総合計"), 900, A::Right, true),
        shown("圧接", cr("圧", "接"), 400, A::Right, true),
        hidden(""),
    };
    // These 27 names follow the 14 entries above and fill positions 14 to 40. Adding or removing
    // one shifts the later columns, which layoutFor addresses by fixed numbers.
    for (const char* f : {"部位", "階", "名称", "符号", "通り1", "通り2", "通り3", "形状No", "寸法1", "寸法2", "寸法3",
                          "寸法4", "寸法5", "寸法6", "寸法7", "寸法8", "寸法9", "寸法10", "伸本定", "伸定尺", "行No",
                          "追加No", "頁", "行", "頁ﾌﾗｸﾞ", "表示ﾌﾗｸﾞ", "予備1"})
        c.push_back(hidden(f));
    c.push_back(shown("圧接太さ", QStringLiteral("接Ｄ"), 400, A::Center, true));   // 41
    c.push_back(shown("予備2", QStringLiteral("材質"), 400, A::Center, true));      // 42
    c.push_back(hidden("登録名"));
    c.push_back(hidden("予備6"));
    c.push_back(hidden("予備4"));  // 45
    c.push_back(hidden("予備7"));  // 46
    c.push_back(hidden(""));       // 47
    c.push_back(shown("転日付", QStringLiteral("出荷日"), 1050, A::Center, true));
    ColSpec name = shown("名称Cd", cr("手書き", "名称"), 900, A::Center, true);
    name.shown = reader;
    c.push_back(name);
    c.push_back(hidden("行ステータス"));  // 50
    return c;
}

// Starts from the standard list and patches it. With autoDadorUmu 1 the result has 51 columns,
// whether or not dates are on; with only shukkabiMode above 1 it has 50; with neither, the
// standard list is returned as it is.
std::vector<ColSpec> layoutFor(int16_t autoDadorUmu, int16_t shukkabiMode, bool reader)
{
    using A = GridAlign;
    std::vector<ColSpec> c = standardLayout(reader);
    const bool machine = autoDadorUmu == 1;
    const bool dates = shukkabiMode > 1;
    if (!machine && !dates)
        return c;
    c[41].caption = cr("接", "Ｄ");
    ColSpec name = shown("名称Cd", cr("手書き", "名称"), 800, A::Center, false);
    name.shown = reader;
    if (dates) {
        c[42].caption = cr("材", "質");
        // The two fields trade places here: the standard list has 予備4 at 45 and 予備7 at 46. Code
        // that needs either must look it up by field name, not by position.
        c[45] = shown("予備7", QStringLiteral("加工日"), machine ? 1100 : 1050, A::Right, true);
        c[46] = shown("予備4", QStringLiteral("職長No"), 550, A::Right, true);
    }
    if (machine) {
        if (!dates)
            c[8].caption = QStringLiteral("ヶ所");
        // Takes over the unbound placeholder at 47, so 転日付 can stay at 48 and the column count
        // does not change.
        c[47] = shown("加工機ID", QStringLiteral("加工機ID"), 800, A::Center, true);
        c[48].align = A::Right;
        c[49] = name;
        if (dates) {
            const int widths[][2] = {{1, 690}, {2, 1550}, {3, 1150}, {9, 840}, {10, 900}, {11, 850}};
            for (const auto& w : widths)
                c[static_cast<size_t>(w[0])].width = w[1];
        }
        return c;
    }
    // The processing-date layout has 50 columns.
    c[47] = shown("転日付", QStringLiteral("出荷日"), 1050, A::Right, true);
    // With 転日付 moved up to 47, the name and the row status each move up one as well. The old
    // status column at 50 is then dropped, or the field would be bound twice.
    c[48] = name;
    c[49] = hidden("行ステータス");
    c.pop_back();
    return c;
}

} // namespace

// Rebuilds the grid's columns from the layout the settings select. The data control must already
// know its fields, since fieldIndex decides the binding, and Set_dbgDadorStyle has to run
// afterwards because its rules sit on the column objects replaced here.
void DADOR::applyLayout()
{
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    m_grid->clearColumns();
    const auto specs = layoutFor(m_app.AutoDadorUmu, m_app.session.ShukkabiMode, m_app.ReaderLayout != 0);
    for (const ColSpec& s : specs) {
        GridColumn& col = m_grid->addColumn();
        // A field the list does not have (an older file) leaves the column unbound.
        if (!s.field.isEmpty() && m_dc->fieldIndex(s.field) >= 0)
            col.setDataField(s.field);
        col.setVisible(s.shown);
        if (!s.shown)
            continue;
        col.setCaption(s.caption);
        col.setWidth(s.width);
        col.setAlignment(s.align);
        col.setHeadAlignment(GridAlign::Center);
        col.setDataWidth(0);
        if (s.formatText)
            col.setNumberFormat(FormatTextEvent);
    }
    QFont cell(QStringLiteral("IPAGothic"));
    cell.setPointSize(11);
    m_grid->setCellFont(cell);
    QFont head = cell;
    head.setBold(true);
    m_grid->setHeadFont(head);
    m_grid->setHeadLines(2.5);
    m_grid->setRowHeight(728);
    auto* pic = control<QLabel>(QStringLiteral("picDador"));
    // Has to follow the loop, because it reads the width of a column just built. The label's width
    // comes from the row height and its height from the column width, each divided by 1.1: 728
    // becomes 661 once the cast drops the fraction.
    pic->resize(px(static_cast<int>(728 / 1.1)), px(static_cast<int>(m_grid->Columns(PosShape).Width() / 1.1)));
}

// Finds its columns by field, since positions differ between layouts. A column the current layout
// lacks, such as 加工機ID without the machine setting, comes back null and its rules are skipped.
void DADOR::Set_dbgDadorStyle()
{
    static const int kDiameters[12] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
    const QString ini = QString::fromLatin1(schema::kZavuvIni);
    GridColumn* futosa = m_grid->columnByField(QStringLiteral("太さ"));
    GridColumn* pageRow = m_grid->columnByField(QStringLiteral("頁行"));
    GridColumn* yobi2 = m_grid->columnByField(QStringLiteral("予備2"));
    GridColumn* machine = m_grid->columnByField(QStringLiteral("加工機ID"));
    // Running again replaces the rules rather than stacking copies.
    for (GridColumn* c : {futosa, pageRow, yobi2, machine})
        if (c)
            c->ClearRegexCellStyles();
    for (int i = 0; i < 12; ++i) {
        const QString key = QStringLiteral("径%1の色").arg(kDiameters[i]);
        const QString text = Ini::GetPrivateProfileString(QStringLiteral("zev"), key, QString(), ini);
        // Stored before the column check below, so KeiColor is filled for all twelve diameters
        // even when 太さ is not bound.
        KeiColor[static_cast<size_t>(i)] = static_cast<int32_t>(vb::Val(text));
        if (!futosa)
            continue;
        CellStyle s;
        s.bold = true;
        s.fontSize = 12;
        s.foreColor = vbColor(static_cast<quint32>(KeiColor[static_cast<size_t>(i)]));
        futosa->AddRegexCellStyle(QString::number(kDiameters[i]), s);
    }
    // The numbers hold blue, green and red from high byte to low: 0x0000FFFF is yellow and
    // 0x000000FF is red.
    auto back = [](quint32 bgr) {
        CellStyle s;
        s.backColor = vbColor(bgr);
        return s;
    };
    if (pageRow)
        pageRow->AddRegexCellStyle(QStringLiteral("済"), back(0x00FFFF00));
    if (yobi2) {
        yobi2->AddRegexCellStyle(QStringLiteral("2"), back(0x00C0C0FF));
        yobi2->AddRegexCellStyle(QStringLiteral("3"), back(0x00FFFF00));
        yobi2->AddRegexCellStyle(QStringLiteral("4"), back(0x0000FFFF));
        yobi2->AddRegexCellStyle(QStringLiteral("5"), back(0x0000C000));
    }
    if (machine && m_app.AutoDadorUmu == 1)
        machine->AddRegexCellStyle(QStringLiteral("[A-Z]"), back(0x000000FF));
    if (pageRow) {
        pageRow->AddRegexCellStyle(QStringLiteral("S"), back(0x00C00000));
        pageRow->AddRegexCellStyle(QStringLiteral("E"), back(0x00000080));
    }
}

} // namespace qmv::zoriri

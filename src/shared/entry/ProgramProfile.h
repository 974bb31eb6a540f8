#pragma once
// What the processing-list entry form does differently in the two programs
// that carry it. zoriri and Dador open the same DADOR form; the few places
// where Dador behaves otherwise read this profile instead of asking which
// program is running.

#include "shared/list/StandardLength.h"
#include "shared/entry/DadorLayouts.h"

#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>

namespace qmv::shared::entry {

// Help texts of the entry form that differ between the programs.
struct EntryTexts {
    // lblMsg2 when the processing-date frame opens on F9.
    QString dateFrameHint = QStringLiteral("加工日は西暦ですか？和暦ですか？(W:和暦　D:西暦)　変更しないときは　Enter を押す");
    // lblMsg2 when the grid-line box takes the focus in the page/row column.
    QString rowSelectHint = QStringLiteral("【全体行】行挿入(Insert)、  行選択(↑・↓)、  [F12]=新規入力行、    [ESC]=zev終了");
    // lblMsg2 when the frame's era box DadorG takes the focus: the western
    // year first in Dador and pellun, the Japanese era in zoriri.
    QString eraBoxPrompt = QStringLiteral("加工日は西暦ですか和暦ですか（D:西暦 H:平成 R:令和）　変更しない時はそのまま Enter ");
};

struct ProgramProfile {
    // Program name as the settings and messages spell it.
    QString program;
    // Key codes (as the key handlers number them) of the form's key handler
    // that, after their command has run, still reach the control with the
    // focus (not consumed).
    QList<int> passThroughCommandKeys;
    // Default of the registry value Dador/ルクソン設定/定義体 (ReaderLayout).
    int16_t readerLayoutDefault = 0;
    // The start form fills the shape class table KeijoSyurui from 形状テーブル.種類
    // (empty in a program that does not: every shape keeps its typed class).
    bool fillsKeijoSyurui = false;
    // A take-off template of version 4 or more keeps the shapes in the project
    // database's own 形状テーブル (HiroikhnVer >= 4); otherwise the master's.
    bool projectShapeTableFromVersion4 = false;
    // The fixed standard-length table MTTeijyaku.mdb is opened at start when
    // テーブル有無 is 1.
    bool opensFixedStandardLengthTable = false;
    // The start form widens the 符号 column (FugoSize 5 → 8) of a project
    // database whose take-off template is of version 4 or more.
    bool widensMarkColumn = false;
    // The form works on the lines of one registered name (EntryState's
    // TourokuAN): it lists them, a new line joins that name, and its end
    // tidies only that name's lines. 行No stays project-wide.
    bool oneRegisteredName = false;
    // F3 and F4 (range delete and copy) are refused while the project holds
    // lines read from hand-written sheets.
    bool handWrittenRefusesRanges = false;
    // F7 and F8 mark the tag range (with EfuGyou 1); otherwise they do nothing.
    bool tagMarkKeys = true;
    // Delete in the page/row column asks whether the line becomes an empty
    // line (Yes) or goes with the list closing up (No), and empties it
    // without asking while 合算有無 is 1 or the project holds hand-written
    // sheet lines; otherwise it asks only whether to delete.
    bool deleteCanKeepBlankLine = false;
    // A line deleted with the list closing up is noted "行削除完了" in the
    // result line pnlDelMes, as a range delete is.
    bool closedUpDeletionNoted = false;
    // The standard-length choice of a line reports the pieces one bar gives,
    // even above the line's quantity, and takes the quantity as it is.
    bool barGivesAllItsPieces = false;
    // Editing stored lines, the page/row column offers its page/row pop-up.
    bool pageRowPopUp = true;
    // Each activation of the entry starts the stamps of confirmed lines again
    // from the processing date and foreman handed over at start.
    bool stampsRestartAtActivation = false;
    // Shipping-date mode 1 asks for a remark after the date.
    bool asksShippingRemark = true;
    // Shipping-date mode 1 shows the project's 現場番号 as Str gives a
    // number: a blank where the sign of a negative one would stand.
    bool siteNumberSignBlank = false;
    // A cut length from the shape window that the units rounding would bring
    // below 13 mm is taken unrounded.
    bool unroundedCutBelow13 = false;
    // Line pictures draw the master's shapes whatever the project holds.
    bool masterShapesOnly = false;
    // Each shape picture the grid takes is noted in the deletion log
    // ("行No n 形状cd c"), so a log shows which lines were drawn.
    bool logsShapePictures = false;
    // The opening pass goes on after a line whose picture failed.
    bool picturePassGoesOn = false;
    EntryTexts texts;
    // The entry grid's column set.
    DadorColumnsFn columns = &dadorColumns;

    bool consumes(int vbKey) const { return !passThroughCommandKeys.contains(vbKey); }
    // ReaderLayout as stored, with this program's default.
    int16_t readReaderLayout() const;
    // The entry grid's standard-length rules under this profile.
    void adjust(shared::list::StandardLengthRules& rules) const;
};

// The main program.
const ProgramProfile& zoririProfile();
// The processing-list program.
const ProgramProfile& dadorProfile();
// The registered-name program: the entry over one registered name's lines.
const ProgramProfile& pellunProfile();

} // namespace qmv::shared::entry

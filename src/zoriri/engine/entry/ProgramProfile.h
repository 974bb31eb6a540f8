#pragma once
// What the processing-list entry form does differently in the two programs
// that carry it. zoriri and Dador open the same DADOR form; the few places
// where Dador behaves otherwise read this profile instead of asking which
// program is running.

#include "shared/list/StandardLength.h"

#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>

namespace qmv::zoriri::entry {

struct ProgramProfile {
    // Program name as the settings and messages spell it.
    QString program;
    // Key codes (as the key handlers number them) of the form's key handler
    // that, after their command has run, still reach the control with the
    // focus (not consumed).
    QList<int> passThroughCommandKeys;
    // The letter the era box offers for the first choice of its prompt
    // (W: the Japanese era in zoriri, D: the western year in Dador).
    QChar eraPromptLetter;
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
    // The form works on the lines of one registered name (DadorState's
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
    // The standard-length choice of a line reports the pieces one bar gives,
    // even above the line's quantity, and takes the quantity as it is.
    bool barGivesAllItsPieces = false;
    // Editing stored lines, the page/row column offers its page/row pop-up.
    bool pageRowPopUp = true;

    bool consumes(int vbKey) const { return !passThroughCommandKeys.contains(vbKey); }
    // The prompt of the era box DadorG.
    QString eraPrompt() const;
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

} // namespace qmv::zoriri::entry

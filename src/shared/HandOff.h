#pragma once
// The two settings files the suite's programs pass facts through:
// ZAVUV.INI [データ] 選択ＤＢ名 (the current project database) and the hand-off
// file ZIVARIR.INI (which menu a shared form returns to, who started the
// clear-all program, what to open after the customer-wise selection, the page
// range of the cut-length tally). Readers use the suite's 80-character buffer.

#include <QString>

namespace qmv {
struct Session;
}

namespace qmv::shared::handoff {

inline const QString kDataSection = QStringLiteral("データ");

// ZIVARIR.INI [データ] keys.
inline const QString kJyuuryoSyuukei = QStringLiteral("重量集計");       // "j", "k", "s"
inline const QString kHiroiKakouSwitch = QStringLiteral("ひろい・加工スイッチ");
inline const QString kKojNo = QStringLiteral("KOJNO");
inline const QString kPrgNo = QStringLiteral("PrgNo");
inline const QString kCallPrg = QStringLiteral("CALL PRG");
inline const QString kZairyouMeisai = QStringLiteral("材料明細");

// ZIVARIR.INI [切り寸集計] (cut-length tally of the detail-sheet print).
inline const QString kKirisunSection = QStringLiteral("切り寸集計");

// ZAVUV.INI [データ] 選択ＤＢ名.
inline const QString kSentakuDBMeiKey = QStringLiteral("選択ＤＢ名");
inline const QString kDefaultSentakuDBMei = QStringLiteral("GENBA001.MDB");

// Values of 重量集計.
inline const QString kFromMainMenu = QStringLiteral("j");
inline const QString kFromSecondMenu = QStringLiteral("k");
inline const QString kFromProjectSelection = QStringLiteral("s");

QString readZivarir(const QString& key, int bufferSize = 80);
void writeZivarir(const QString& key, const QString& value);
QString readZivarir(const QString& section, const QString& key, int bufferSize);

// The cut-length tally's range: all rows (flag "0"), or the page/row range
// given (flag "1" and the four numbers).
void writeKirisunAll();
void writeKirisunRange(int startPage, int startRow, int endPage, int endRow);
// The same with the four range boxes' texts, trimmed, as the user typed them.
void writeKirisunRange(const QString& startPage, const QString& startRow, const QString& endPage,
                       const QString& endRow);

// 選択ＤＢ名 as stored (empty when missing).
QString readSentakuDBMei();
// False when the file could not be written.
bool writeSentakuDBMei(const QString& name);
// Creates ZAVUV.INI with 選択ＤＢ名 = "GENBA001.MDB" when the file is missing.
void ensureZavuvIni();

// A 選択ＤＢ名 is used only when it names a project database (GENBA, three
// digits, .mdb, any case, blanks at both ends ignored) or is empty, which
// simply matches no project. The next forms that take a project from
// ZAVUV.INI check it here.
bool isUsableSentakuDBMei(const QString& name);
// The project database a 選択ＤＢ名 names, as a Windows-style path of the data
// folder; empty when it names none. Every menu opens the project through this.
QString projectDatabasePath(const QString& name);
// The message shown when it is not usable (or, where a project database must
// be opened, when it is empty).
QString unusableSentakuDBMeiMessage(const QString& name);
// Opens the session's current project database (選択ＤＢ名) into dbGenba, as
// the transfer screens do when they open; false, after saying why, when it
// cannot be opened.
bool openCurrentProjectDatabase(Session& s);

} // namespace qmv::shared::handoff

#pragma once
// The project search: the slots whose name holds a text.

#include "zoriri/engine/project/ProjectRegister.h"

#include <QString>
#include <vector>

namespace qmv::dador {

// The slots (in number order) whose 工事名 holds the trimmed text, literally
// and without regard to case; an empty text lists every slot in use.
std::vector<zoriri::project::ProjectSlot> searchProjects(Database& torvel, const QString& text);

inline const QString kSearchHint = QStringLiteral("検索 工事名を入力後 F1 キー（マウスクリックでも可）ESC：終了");
inline const QString kSearchEmpty = QStringLiteral("工事名の検索文字が入力されていません");
inline const QString kSearchNone = QStringLiteral("！！　検索文字を含む工事名がありません　！！");
inline const QString kSearchDone = QStringLiteral("検索完了！　ＮＯをダブルクリックして、Enter を押せば工事選択");

} // namespace qmv::dador

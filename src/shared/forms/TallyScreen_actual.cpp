// The actual-weight reports of the whole-list screen in the processing-date
// mode: the questions (processing-date window, foreman), the run over this
// project or every marked project, and the project pick. A report is a value
// of its own: the grid, the prints and 明細表示 keep the screen's tally.

#include "shared/forms/TallyScreen.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "shared/Session.h"
#include "shared/reports/ActualWeightPrint.h"
#include "shared/tally/ActualWeightRun.h"

#include <cmath>

namespace qmv::shared {

using namespace tally;

namespace {
QString datePrompt(const char* which)
{
    return QStringLiteral("集計する%1加工年月日をいれてください。年2ｹﾀ月2ｹﾀ日2ｹﾀ　例２００３年6月4日なら 03/06/04")
        .arg(QString::fromUtf8(which));
}
} // namespace

std::optional<QString> TallyScreen::askDate(const QString& prompt, const QString& title)
{
    // Asked until an answer makes a real date; an empty answer (Cancel too)
    // keeps its meaning.
    for (;;) {
        const auto answer = InputBox(prompt, title, processingDateProposal());
        if (!answer || answer->trimmed().isEmpty())
            return QString();
        if (const auto date = processingDate(*answer))
            return date;
    }
}

void TallyScreen::Command3_Click()
{
    runActual(true);
}

void TallyScreen::Command4_Click()
{
    runActual(false);
}

void TallyScreen::Command5_Click()
{
    navigator().show(m_ctx.projectPick);
}

void TallyScreen::runActual(bool foreman)
{
    // The reports carry the print date as the paper prints do.
    if (!printDateReady())
        return;
    ActualWeightAsk ask;
    ask.start = *askDate(datePrompt("開始"), QStringLiteral("集計開始加工年月日"));
    ask.end = *askDate(datePrompt("終了"), QStringLiteral("集計終了加工年月日"));
    if (foreman) {
        const auto answer = InputBox(QStringLiteral("職長IDをいれてください。すべての場合９９９"),
                                     QStringLiteral("職長ID"), QStringLiteral("1"));
        const double v = answer ? vb::Val(*answer) : 0.0;
        ask.foreman = std::fabs(v) < 2147483647.0 ? static_cast<int32_t>(std::lround(v)) : 0;
    }
    rebindGrid();
    const reports::HeaderTexts texts = headerTexts();
    const reports::ReportSettings settings = reportSettings();
    const bool allMarked = MsgBox(QStringLiteral("この現場だけの集計ですか？　はい＝この現場だけ　いいえ＝選択した現場全部"),
                                  Mb::YesNo | Mb::Question)
                           == Mb::No;
    const auto outcome = runActualWeight(
        m_s, foreman ? ActualWeightKind::Foreman : ActualWeightKind::ProcessingDate, ask, allMarked,
        [&](const ActualWeightReport& report, const QString& projectName) {
            reports::HeaderTexts t = texts;
            t.shortName = projectName;
            if (allMarked)
                t.longName.clear();
            printGuarded([&] { reports::Print_JituJyuuryo(m_s, report, t, settings); });
        });
    for (int32_t slot : outcome.skipped)
        MsgBox(QStringLiteral("工事No.%1 の工事データベースを開けませんでした。この工事は集計していません。").arg(slot),
               Mb::OKOnly | Mb::Exclamation);
}

} // namespace qmv::shared

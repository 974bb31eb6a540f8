/*
 * Fills in the context that adapts the shared material table to this program: where its figures
 * come from, how it calculates, what it shows, and what printing and leaving do. The callbacks and
 * pointers refer to the app itself, so the app must outlive the screen.
 */
#include "vosterk1/forms/Vosterk1Zaimei.h"

#include "shared/CodeTables.h"
#include "vosterk1/forms/Vosterk1Prints.h"

namespace qmv::vosterk1 {

shared::ZaimeiContext vosterk1ZaimeiContext(Vosterk1App& app)
{
    shared::ZaimeiContext c;
    c.session = &app.session;
    c.tally = [&app] { return app.tally; };
    c.policy = [] {
        shared::tally::MaterialPolicy p;
        p.lengths = 18;
        p.barWeight = [](int d, int t) {
            return shared::Get_TeijyakuZoriri(static_cast<int16_t>(d), static_cast<int16_t>(t));
        };
        p.tallyArithmetic = true;
        p.tallyRows = true;
        p.extraRows = true;
        p.totalsRounded = true;
        return p;
    };
    // Evaluated at each call, so a changed setting is seen by an open screen; the row colour below
    // is fixed when the context is built.
    c.weightColumns = [&app] { return app.Meisai_JyuuryoHyouji == 1; };
    c.Hizuke_Hyouki = &app.Hizuke_Hyouki;
    c.hints.yearFollowsDateStyle = true;
    c.hints.memoPosition =
        QStringLiteral("メモ印刷位置の指定（Ａ４ヨコのみ）　0:下（１５文字以内）　1:上　を入力して下さい");
    c.hints.firstMemo =
        QStringLiteral("メモを入力（省略可）Ａ４タテは１５文字以内　F1～F5 を押すかボタンをクリックして下さい");
    c.eraChecks = true;
    c.ToriJyuuryo_Insatu = &app.ToriJyuuryo_Inji;
    c.datePlaceOptions = true;
    c.leftScrollColumns = 2;
    c.rightReleasesCaption = true;
    c.printOptions.clear();
    c.revertNoForgetsTyped = true;
    if (app.Ichigyou_Irowake == 1)
        c.alternateRowColour = app.Gyou_HaikeiIro;
    c.listUnplaced = true;
    c.print = [&app](const shared::ZaimeiPrint& job) { printZaimei(app, job); };
    c.exit = [&app](Navigator&) { app.endProgram(); };
    return c;
}

} // namespace qmv::vosterk1

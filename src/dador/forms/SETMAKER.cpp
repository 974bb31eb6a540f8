#include "dador/forms/SETMAKER.h"

#include "dador/engine/Makers.h"

namespace qmv::dador {

zoriri::MasterDescription makerMaster()
{
    zoriri::MasterDescription d{};
    d.formName = "SETMAKER";
    d.caption = "メーカー名登録";
    d.title = "メ ー カ ー 名 登 録";
    d.designMessage = "登録ＮＯを指定し、メーカー名入力して下さい。";
    d.list = {QStringLiteral("メーカー名テーブル"), QStringLiteral("メーカー名"), QStringLiteral("メーカーNo")};
    d.dataName = "datMaker";
    d.gridName = "dbgMaker";
    d.gridNumberCaption = "No";
    d.gridNameCaption = "メーカー名";
    d.numberBox = "txtMakNo";
    d.numberDigits = 2;
    d.nameBox = "txtMakNa";
    d.nameLabel = "メーカー名";
    // メーカー名 holds 40 characters of either width; the box is as wide
    // as 40 full-width ones.
    d.nameBytes = 80;
    d.nameChars = 40;
    d.nameIme = ImeMode::Hiragana;
    d.numberHint = "メーカーＮＯを選択して下さい。     [PageUp・PageDown・↑・↓]=部位選択";
    d.nameHint = "メーカー名を入力して下さい。        [↑]=部位選択へ戻る";
    d.blankEmptyNumber = true;
    d.selectName = true;
    d.pageRows = 10;
    d.pageDownGap = 10;
    d.pageUpLimit = 10;
    d.downGap = 0;
    d.upLimit = 1;
    d.registerLimit = 100;
    d.zeroRefusal = "";
    d.addMissing = true;
    d.deleteValue = " ";
    d.showDeleteValue = false;
    d.enterMissing = zoriri::MasterDescription::Missing::StayInNumber;
    d.zeroPicksOne = false;
    // The form stays open after the missing slots are added.
    d.fill = [](Database& db) { seedMakers(db); };
    d.zeroNeverWritten = true;
    return d;
}

Form* makeMakerMaster(Navigator& nav, zoriri::ZoririApp& app)
{
    return new zoriri::MasterForm(nav, app, makerMaster());
}

} // namespace qmv::dador

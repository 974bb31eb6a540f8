/*
 * Builds one table of behaviour differences per program, which the entry form reads instead of
 * testing which program runs. Each profile function fills its table in a lambda the first time it
 * is called and hands out the same const object from then on. A field not assigned there keeps the
 * default of its declaration, so changing a default changes each program that doesn't set the
 * field.
 */
#include "shared/entry/ProgramProfile.h"

#include "platform/core/SettingsStore.h"

namespace qmv::shared::entry {

int16_t ProgramProfile::readReaderLayout() const
{
    // The programs share one stored value and differ only in the default passed here; the result
    // is narrowed to 16 bits.
    return int16_t(Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"),
                                           readerLayoutDefault));
}

void ProgramProfile::adjust(shared::list::StandardLengthRules& rules) const
{
    // Without the flag the caller's rules stay untouched; with it both limits are only ever
    // switched off, never on.
    if (!barGivesAllItsPieces)
        return;
    rules.limitPiecesToQuantity = false;
    rules.absoluteQuantity = false;
}

const ProgramProfile& zoririProfile()
{
    static const ProgramProfile p = [] {
        ProgramProfile z;
        z.program = QStringLiteral("zoriri");
        z.readerLayoutDefault = 5;
        z.texts.eraBoxPrompt =
            QStringLiteral("加工日は西暦ですか和暦ですか（W:和暦 H:平成 R:令和）　変更しない時はそのまま Enter ");
        return z;
    }();
    return p;
}

const ProgramProfile& dadorProfile()
{
    static const ProgramProfile p = [] {
        ProgramProfile d;
        // consumes() returns false for these codes, so the focused control still receives the key.
        d.program = QStringLiteral("Dador");
        // Insert, then F5 to F11.
        d.passThroughCommandKeys = {45, 116, 117, 118, 119, 120, 121, 122};
        d.readerLayoutDefault = 0;
        d.fillsKeijoSyurui = true;
        d.projectShapeTableFromVersion4 = true;
        d.opensFixedStandardLengthTable = true;
        d.widensMarkColumn = true;
        return d;
    }();
    return p;
}

const ProgramProfile& pellunProfile()
{
    static const ProgramProfile p = [] {
        ProgramProfile e;
        e.program = QStringLiteral("pellun");
        e.readerLayoutDefault = 0;
        e.oneRegisteredName = true;
        e.handWrittenRefusesRanges = true;
        e.tagMarkKeys = false;
        e.deleteCanKeepBlankLine = true;
        e.closedUpDeletionNoted = true;
        e.barGivesAllItsPieces = true;
        e.pageRowPopUp = false;
        // Replaces the default dadorColumns; the pointer refers to a function, so the profile owns
        // nothing here.
        e.columns = &registeredNameColumns;
        e.stampsRestartAtActivation = true;
        e.asksShippingRemark = false;
        e.siteNumberSignBlank = true;
        e.unroundedCutBelow13 = true;
        e.masterShapesOnly = true;
        e.logsShapePictures = true;
        e.picturePassGoesOn = true;
        e.texts.dateFrameHint =
            QStringLiteral("加工日は西暦ですか？和暦ですか？(D:西暦 H:平成 R:令和)　変更しないときは　Enter を押す");
        e.texts.rowSelectHint =
            QStringLiteral("【全体行】[Insert]=行間挿入、  [↑・↓]＝行選択、  [F12]=新規入力行、    [ESC]=zev終了");
        return e;
    }();
    return p;
}

} // namespace qmv::shared::entry

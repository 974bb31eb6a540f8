/*
 * Keeps one table of switches and does the reading, checking and storing through its rows. A name
 * is resolved to its row by switchDef, and that row supplies the store location, the default and
 * the rule. Reading and saving apply no rule, so a form has to pass a number through
 * normaliseSwitch, or a text through acceptsSwitchText, before saveSwitch.
 */
#include "shared/SwitchSet.h"

#include "platform/core/SettingsStore.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace qmv::shared {

namespace {
using R = SwitchRule;
} // namespace

const std::vector<SwitchDef>& switchSet()
{
    // Built once on first use and never changed, so references handed out by switchDef stay valid
    // while the program runs.
    static const std::vector<SwitchDef> set = {
        {"AutoDadorUmu", nullptr, "JidouKikaiUmu", "Dador", "zev", "自動加工機有無", "0", R::OnlyZeroToTwo},
        {"DadorCenterUmu", nullptr, nullptr, "Dador", "zev", "加工センター有無", "0", R::Clamp02},
        {"ZoririSyukeiMeisai", nullptr, nullptr, "Dador", "zev", "重量集計明細", "1", R::Clamp01},
        {"EfuKeijoSyosai", "EfuKeijouSyousai", "EfuKeijouShosai", "Dador", "zev", "エフ形状詳細寸法", "2", R::TagShape},
        {"GassanUmu", nullptr, nullptr, "Dador", "zev", "合算有無", "0", R::Clamp01},
        {"HanchiUmu", nullptr, "HaunchUmu", "Dador", "zev", "土木ハンチ有無", "0", R::Clamp01},
        {"NouhinUchiwakeUmu", nullptr, "KNPrintFlag", "Dador", "zev", "納品・受領・内訳書", "0", R::Clamp01},
        {"EfuHouhou", nullptr, nullptr, "Dador", "エフ方法", "エフ方法", "0", R::Clamp01},
        {"DotUmu", nullptr, nullptr, "Dador", "エフ方法", "ドット有無", "0", R::Flag},
        {"EfuGyo", "EfuGyou", nullptr, "Dador", "エフ印字行", "エフ行", "0", R::TagLines},
        {"TeijyakuTableUmu", nullptr, nullptr, "Dador", "定尺", "テーブル有無", "0", R::Clamp01},
        {"Teijyaku13Umu", nullptr, nullptr, "Zoriri", "定尺", "定尺13有無", "0", R::Clamp01},
        {"TeijyakuToriKakikae", nullptr, nullptr, "Dador", "重量集計", "定尺取付書換", "0", R::Clamp01},
        {"KakoubiSyukeiKubun", "TeijyakuToritsuke", "KakoubiTeiTori", "Dador", "加工日集計", "定尺／取付", "0", R::Clamp01},
        {"PlusNagasa", nullptr, nullptr, "Dador", "プラス", "長さ", "0", R::Millimetres},
        {"LossYuusen", nullptr, nullptr, "Dador", "定尺計算", "ロス優先", "0", R::Flag},
        {"KaiPageInch", nullptr, nullptr, "Dador", "改ページ補正", "インチ", "0", R::Inch},
        {"PlanLinkUmu", nullptr, "PlanViewUmu", "Dador", "平面", "平面", "0", R::NotNegative},
        {"TeijyakuCheck", nullptr, nullptr, "Dador", "定尺チェック", "定尺", "0", R::Clamp01},
        {"ShukkabiMode", nullptr, nullptr, "Dador", "出荷日設定", "出荷日", "0", R::Clamp02},
        {"ToriKaiInji", "TooriKaiInji", nullptr, "Dador", "通り階印字", "通り階", "0", R::Clamp01},
        {"KakouchoZoriri", "KakouchoJyuuryo", nullptr, "Dador", "zev重量", "重量", "0", R::Clamp02},
        {"ReaderLayout", nullptr, nullptr, "Dador", "ルクソン設定", "定義体", "5", R::ReaderLayout},
        {"ReaderGamen", nullptr, nullptr, "Dador", "ルクソン設定", "画面", "0", R::Clamp01},
        {"ZorezDrvName", nullptr, nullptr, "Dador", "在庫転送先", "ドライブ名", "c:", R::DriveName},
        // The tally print options (SETJS writes them; every program reads them).
        {"Hizuke_Hyouki", nullptr, nullptr, "Dador", "重量集計", "日付表記", "1", R::NotNegative},
        {"Taihi_Koumoku", nullptr, nullptr, "Dador", "重量集計", "対比表項目", "1", R::NotNegative},
        {"Suuryou_Title", nullptr, nullptr, "Dador", "重量集計", "数量表タイトル", "1", R::NotNegative},
    };
    return set;
}

const SwitchDef& switchDef(const QString& name)
{
    const auto& set = switchSet();
    // The null test matters: without it an empty name would equal the missing alias of some row.
    const auto is = [&name](const char* s) { return s && name == QLatin1String(s); };
    // The first matching row wins, so a name added to the table must not already stand in another
    // row under any of its three names.
    const auto it = std::find_if(set.begin(), set.end(),
                                 [&](const SwitchDef& d) { return is(d.member) || is(d.alias) || is(d.dador); });
    if (it == set.end())
        throw std::out_of_range("no such switch: " + name.toStdString());
    return *it;
}

std::optional<int16_t> switchNumber(const QString& text)
{
    // Ten digits at most keep the conversion below from overflowing. "+5", "1.5" and an empty text
    // fail here, while "40000" passes and is refused by the range test.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,10}$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    const qlonglong v = t.toLongLong();
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int16_t>(v);
}

int16_t readSwitch(const SwitchDef& def)
{
    const QString stored = Settings::GetSetting(def.appName(), def.sectionName(), def.keyName(), def.defaultValue());
    // The stored number is returned even when it lies outside the switch's rule: a stored 7 reads
    // as 7 for a Clamp01 switch too.
    if (const auto n = switchNumber(stored))
        return *n;
    // A default that is itself no number, such as a drive name, ends up as 0.
    return switchNumber(def.defaultValue()).value_or(0);
}

QString readSwitchText(const SwitchDef& def)
{
    return Settings::GetSetting(def.appName(), def.sectionName(), def.keyName(), def.defaultValue());
}

// Stores the text exactly as given, without looking at def.rule.
bool saveSwitch(const SwitchDef& def, const QString& value)
{
    return Settings::SaveSetting(def.appName(), def.sectionName(), def.keyName(), value);
}

// OnlyZeroToTwo is the one rule that can refuse; the others always give a number to store.
std::optional<int16_t> normaliseSwitch(SwitchRule rule, int16_t v)
{
    switch (rule) {
    case R::Clamp01: return std::clamp<int16_t>(v, 0, 1);
    case R::Clamp02: return std::clamp<int16_t>(v, 0, 2);
    case R::Inch: return std::clamp<int16_t>(v, -30, 30);
    case R::NotNegative: return v < 0 ? int16_t(0) : v;
    // A negative number becomes 1 here, not 0 as with the clamping rules.
    case R::TagShape: return v < 0 ? int16_t(1) : v > 2 ? int16_t(2) : v;
    case R::OnlyZeroToTwo:
        if (v < 0 || v > 2)
            return std::nullopt;
        return v;
    case R::ReaderLayout:
        if (v < 0)
            return int16_t(5);
        if (v <= 9)
            return v;
        // Reached only for 10 and above: 12 becomes 10, 14 becomes 7.
        return v <= 13 ? int16_t(10) : int16_t(7);
    case R::TagLines: return v < 0 ? int16_t(0) : v >= 2 ? int16_t(1) : v;
    // Any nonzero value counts as set, so -1 gives 1, where Clamp01 would give 0.
    case R::Flag: return v != 0 ? int16_t(1) : int16_t(0);
    // The rules for text switches change nothing here; acceptsSwitchText is their check.
    case R::Millimetres:
    case R::DriveName: return v;
    }
    return v;
}

bool acceptsSwitchText(SwitchRule rule, const QString& t)
{
    if (rule == R::Millimetres) {
        // An empty text is refused here, as at least one digit is needed, whereas a drive name may
        // be empty.
        const auto n = switchNumber(t);
        return n && *n >= 0;
    }
    if (rule == R::DriveName) {
        // Exactly one letter and a colon: "c:" passes, a path such as "c:/data" does not.
        static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:$"));
        return t.isEmpty() || drive.match(t).hasMatch();
    }
    // Number rules land here and are refused, since their values go through normaliseSwitch
    // instead.
    return false;
}

} // namespace qmv::shared

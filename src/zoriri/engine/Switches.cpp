/*
 * Finds the variable behind a switch by the member name in its definition, so that code working
 * from the shared switch table can read and set the running value without knowing the field.
 */
#include "zoriri/engine/Switches.h"

#include <QString>

namespace qmv::zoriri {

// The pointer leads into `app` or its session, so a write through it takes effect at once and it
// must not outlive `app`. Callers have to test for nullptr before using it.
int16_t* switchValue(ZoririApp& app, const shared::SwitchDef& def)
{
    Session& s = app.session;
    const QLatin1String m(def.member);
    // Built anew on each call because the addresses depend on the `app` passed in. The names on
    // the left must match SwitchDef::member exactly, including case; where the field is spelled
    // differently, as with EfuGyo and EfuGyou, the left side follows the switch table.
    const std::pair<const char*, int16_t*> members[] = {
        {"AutoDadorUmu", &app.AutoDadorUmu},
        {"DadorCenterUmu", &s.DadorCenterUmu},
        {"ZoririSyukeiMeisai", &app.ZoririSyukeiMeisai},
        {"EfuKeijoSyosai", &app.EfuKeijouSyousai},
        {"GassanUmu", &app.GassanUmu},
        {"HanchiUmu", &app.HanchiUmu},
        {"NouhinUchiwakeUmu", &app.NouhinUchiwakeUmu},
        {"EfuHouhou", &app.EfuHouhou},
        {"DotUmu", &s.DotUmu},
        {"EfuGyo", &app.EfuGyou},
        {"TeijyakuTableUmu", &s.TeijyakuTableUmu},
        {"Teijyaku13Umu", &app.Teijyaku13Umu},
        {"TeijyakuToriKakikae", &app.TeijyakuToriKakikae},
        {"KakoubiSyukeiKubun", &app.TeijyakuToritsuke},
        {"LossYuusen", &app.LossYuusen},
        {"KaiPageInch", &app.KaiPageInch},
        {"PlanLinkUmu", &app.PlanLinkUmu},
        {"TeijyakuCheck", &app.TeijyakuCheck},
        {"ShukkabiMode", &s.ShukkabiMode},
        {"ToriKaiInji", &app.TooriKaiInji},
        {"KakouchoZoriri", &app.KakouchoJyuuryo},
        {"ReaderLayout", &app.ReaderLayout},
        {"ReaderGamen", &app.ReaderGamen},
    };
    for (const auto& [name, value] : members)
        if (m == QLatin1String(name))
            return value;
    return nullptr;
}

} // namespace qmv::zoriri

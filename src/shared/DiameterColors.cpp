/*
 * Keeps the bar colours in the settings file: reading and writing build the same key from the
 * array index, and each text read passes through diameterColorFromText, so a bad entry turns black
 * instead of failing.
 */
#include "shared/DiameterColors.h"

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "shared/schema/Schema.h"

#include <cmath>

namespace qmv::shared {

namespace {
const QString kZev = QStringLiteral("zev");
// The position here is the index into DiameterColors and into the key names, so order and count
// must match that array.
constexpr const char* kDiameters[] = {"10", "13", "16", "19", "22", "25", "29", "32", "35", "38", "41", "51"};
constexpr double kWhite = 16777215.0;
} // namespace

QString diameterColorKey(size_t index)
{
    return QStringLiteral("径") + QString::fromLatin1(kDiameters[index]) + QStringLiteral("の色");
}

int32_t diameterColorFromText(const QString& text)
{
    double v = 0;
    try {
        v = vb::Val(text);
    } catch (const vb::OverflowError&) {
        return 0;
    }
    // Written as a negated range so that a value that is not a number is refused too; the floor
    // test refuses fractions, which makes the cast below exact.
    if (!(v >= 0 && v <= kWhite) || v != std::floor(v))
        return 0;
    return static_cast<int32_t>(v);
}

DiameterColors readDiameterColors()
{
    const QString ini = QString::fromLatin1(schema::kZavuvIni);
    DiameterColors out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = diameterColorFromText(Ini::GetPrivateProfileString(kZev, diameterColorKey(i), QString(), ini, 50));
    return out;
}

bool writeDiameterColors(const DiameterColors& colors)
{
    QList<Ini::KeyValue> keys;
    for (size_t i = 0; i < colors.size(); ++i)
        keys.append({kZev, diameterColorKey(i), QString::number(colors[i])});
    return Ini::WritePrivateProfileStrings(keys, QString::fromLatin1(schema::kZavuvIni));
}

} // namespace qmv::shared

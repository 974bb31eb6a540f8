/*
 * Moves the own-company values between the INI section [自社名] and an array whose slots follow one
 * key table, so that reading, registering and clearing agree on which slot belongs to which key.
 * The two print switches are kept apart from them, in the settings store, as "0" or "1".
 * Registration writes the INI values first and goes on to the switches only when that succeeded.
 * The functions that write return an empty string on success and a message for the user otherwise.
 */
#include "shared/JisyaSettings.h"

#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Vb.h"
#include "shared/FileProblems.h"
#include "shared/schema/Schema.h"

namespace qmv::shared {

namespace {
const QString kSection = QStringLiteral("自社名");
const QString kApp = QStringLiteral("Dador");
const QString kSwitchSection = QStringLiteral("自社名登録");
// The order is fixed: kJisyaMail1 (8) and kJisyaMail2 (14) index this table, so moving an entry
// would make clearJisya keep the wrong keys.
constexpr const char* kKeys[kJisyaKeyCount] = {"名称1", "郵便番号1", "会社名", "住所1", "住所2",
                                               "TEL1",  "TEL2",      "FAX1",   "MAIL1", "名称2",
                                               "郵便番号2", "住所3", "TEL3",   "FAX2",  "MAIL2"};

QString zavuv()
{
    return QString::fromLatin1(schema::kZavuvIni);
}

QString notWrittenMessage()
{
    return iniWriteFailureText(QStringLiteral("自社名を設定ファイル ZAVUV.INI に書き込めませんでした。")) + QLatin1Char('\r')
           + QStringLiteral("登録は変更されていません。");
}
} // namespace

// There is no range check; index must be below kJisyaKeyCount.
QString jisyaKey(size_t index)
{
    return QString::fromUtf8(kKeys[index]);
}

QString jisyaValue(const QString& key, int bufferBytes)
{
    return Ini::GetPrivateProfileString(kSection, key, QString(), zavuv(), bufferBytes);
}

JisyaValues readJisya()
{
    JisyaValues out;
    for (size_t i = 0; i < kJisyaKeyCount; ++i)
        out[i] = jisyaValue(jisyaKey(i));
    return out;
}

QString jisyaNamePrintKey()
{
    return QStringLiteral("自社名印刷");
}

QString jisyaAddress2PrintKey()
{
    return QStringLiteral("住所２印刷");
}

bool jisyaSwitchLeft(const QString& key)
{
    const QString v = Settings::GetSetting(kApp, kSwitchSection, key, QStringLiteral("0"));
    try {
        return vb::Val(v) != 0;
    } catch (const vb::OverflowError&) {
        return true;  // a number too large for a double is still not zero
    }
}

QString writeJisya(const JisyaValues& values, bool address2Left, bool nameLeft)
{
    QList<Ini::KeyValue> keys;
    for (size_t i = 0; i < kJisyaKeyCount; ++i)
        keys.append({kSection, jisyaKey(i), values[i]});
    if (!Ini::WritePrivateProfileStrings(keys, zavuv()))
        return notWrittenMessage();
    // The && stops at the first failure, so the name switch is not tried when the address switch
    // could not be saved. The INI values are already stored by then, hence the separate message
    // below.
    const bool switches = Settings::SaveSetting(kApp, kSwitchSection, jisyaAddress2PrintKey(),
                                                address2Left ? QStringLiteral("1") : QStringLiteral("0"))
                          && Settings::SaveSetting(kApp, kSwitchSection, jisyaNamePrintKey(),
                                                   nameLeft ? QStringLiteral("1") : QStringLiteral("0"));
    if (!switches)
        return iniWriteFailureText(QStringLiteral("自社名は登録しましたが、印刷形式を保存できませんでした。"));
    return {};
}

QString clearJisya()
{
    QList<Ini::KeyValue> keys;
    // Leaving out slots 8 and 14 puts 13 of the 15 keys into the rewrite.
    for (size_t i = 0; i < kJisyaKeyCount; ++i)
        if (i != kJisyaMail1 && i != kJisyaMail2)
            keys.append({kSection, jisyaKey(i), QString()});
    if (!Ini::WritePrivateProfileStrings(keys, zavuv()))
        return notWrittenMessage();
    return {};
}

} // namespace qmv::shared

#include "platform/core/Cp932Text.h"

#include "platform/core/Vb.h"

namespace qmv::cp932 {

bool holdsAll(const QString& text, const QByteArray& encoded)
{
    // Each character CP932 lacks comes out as one "?", and no two-byte
    // character has "?" in it.
    return encoded.count('?') == text.count(u'?');
}

QString firstUnheld(const QString& text)
{
    // Most texts are settled by one conversion.
    if (holdsAll(text, vb::ToCp932(text)))
        return {};
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n;
        if (ch != QLatin1String("?") && vb::ToCp932(ch) == "?")
            return ch;
    }
    return {};
}

QString refusal(const QString& file, const QString& text)
{
    const QString ch = firstUnheld(text);
    if (ch.isEmpty())
        return {};
    return QStringLiteral("%1 に書けない文字「%2」があります：%3").arg(file, ch, text) + QLatin1Char('\r')
           + QStringLiteral("何も書き込んでいません。この文字を別の文字に直してから、もう一度操作して下さい。");
}

QString refusal(const QString& file, const QStringList& texts)
{
    for (const QString& t : texts)
        if (const QString said = refusal(file, t); !said.isEmpty())
            return said;
    return {};
}

} // namespace qmv::cp932

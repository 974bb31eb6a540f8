/*
 * Folds a Windows font name to one canonical key and looks that key up in a small fixed table of
 * free families.
 */
#include "platform/core/FontNames.h"

namespace qmv {

namespace {

struct Substitute {
    const char16_t* key;
    const char* family;
};

// Keys as a name reads once widths and case are folded and blanks dropped.
constexpr Substitute kSubstitutes[] = {
    {u"MS明朝", "IPAMincho"},       {u"MSMINCHO", "IPAMincho"},   {u"MSゴシック", "IPAGothic"},
    {u"MSGOTHIC", "IPAGothic"},     {u"MSP明朝", "IPAPMincho"},   {u"MSPMINCHO", "IPAPMincho"},
    {u"MSPゴシック", "IPAPGothic"}, {u"MSPGOTHIC", "IPAPGothic"}, {u"MSUIGOTHIC", "IPAPGothic"},
};

} // namespace

QString substituteFamily(const QString& windowsFontName)
{
    // Compatibility normalization comes first: it turns full-width letters, half-width kana and
    // the ideographic space into their ordinary forms, so removing the plain space is enough. "ms
    // pｺﾞｼｯｸ" becomes "MSPゴシック" and finds IPAPGothic.
    QString key = windowsFontName.normalized(QString::NormalizationForm_KC).toUpper();
    key.remove(QLatin1Char(' '));
    for (const Substitute& s : kSubstitutes)
        if (key == QStringView(s.key))
            return QString::fromLatin1(s.family);
    return QString();
}

QStringList windowsFontSpellings()
{
    // Each spelling here folds to a key in the table, so substituteFamily has an answer for it; a
    // new one may need its key added there.
    return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS ゴシック"),   QStringLiteral("MS Gothic"),
            QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS Pゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("ＭＳ 明朝"),     QStringLiteral("MS 明朝"),       QStringLiteral("MS Mincho"),
            QStringLiteral("ＭＳ Ｐ明朝"),   QStringLiteral("MS P明朝"),      QStringLiteral("MS PMincho"),
            QStringLiteral("MS UI Gothic")};
}

} // namespace qmv

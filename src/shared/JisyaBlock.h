#pragma once
// The shop's own block on reports: company name, up to two offices with
// label, address lines, telephone, fax and e-mail, read from ZAVUV.INI
// [自社名] at every call and drawn from a given top-left corner. Lines are
// fitted to fixed widths by choosing a font size and spreading the characters
// evenly. The printer's font and position are left as the last line set
// them; callers set their own again before printing on.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared {

// x, y and lineGap in twips. boldText is converted to a truth value (every
// caller passes 2); a value that is neither a number nor a truth value raises
// std::invalid_argument. The seventh argument is 0 at every call. Always 0.
int16_t Print_Jisya(Session& s, PrintContext& p, float x, float y, const QString& nameFont,
                    const QString& textFont, const QString& labelFont, const QVariant& boldText,
                    int16_t seventh, float lineGap);

// The gap between characters that spreads the text over the width; a text of
// one character shows the input error and gives 0.
float Get_MojiKankaku(PrintContext& p, const QString& fontName, const QString& fontSize, float width,
                      const QString& text);
// The company line; the font size used, as text.
QString Print_JisyaMei(PrintContext& p, float x, float y, const QString& name, const QString& label1,
                       const QString& label2, const QString& font, const QVariant& boldText);
// An address line with its office label; size "0" chooses one. The size used.
QString Print_JisyaJyusyo(PrintContext& p, float x, float y, const QString& label, const QString& text,
                          const QString& textFont, const QString& labelFont, const QString& size);
void Print_JisyaTelFax(PrintContext& p, float x, float y, const QString& label, const QString& number,
                       const QString& textFont, const QString& labelFont);
void Print_JisyaMail(PrintContext& p, float x, float y, const QString& label, const QString& address,
                     const QString& textFont, const QString& labelFont);

QString mojiKankakuMessage();

} // namespace qmv::shared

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

// How a program lays its block out. The default is the main program's block;
// `forTallies()` is the tally programs' block, which adds both offices' postal
// codes, honours the 自社名印刷 switch, sizes address lines by their length,
// keeps a labelled left-aligned second address line, moves the block by its
// line count and can draw a rule under it.
struct JisyaVariant {
    bool postalCodes = false;      // 〒 codes of both offices
    bool nameSwitch = false;       // 自社名印刷 non-zero prints the name plainly
    bool sizeByLength = false;     // address size from its character count
    bool shiftByLineCount = false; // y + 100 × (8 − lines), else 200 up from 9 lines
    QString mailLabel = QStringLiteral("e-mail: ");
    int mailChars = 0;             // read limit of MAIL1/2 in characters (0: 39 bytes)
    float mail1Drop = 0;           // the first e-mail line below its advance
    float office2Extra = 0;        // office 2's advance unless TEL1, TEL2 and FAX1 all print
    float fax2Drop = 0;            // the second fax line below its advance
    float mail2Extra = 0;          // added to the second e-mail line's advance
    // dorvan's block: postal codes as "〒" + code in 10 points 100 left of x,
    // the first one on the TEL1 line when the address line had no room for
    // it, and the telephone, fax and e-mail lines in normal weight.
    bool markedPostalCodes = true;
    bool zip1OnTel1Line = true;
    bool plainNumbers = true;
    int mailBytes = 0;             // MAIL1/2 cut to the longest start within this many bytes (0: no cut)
    bool oneCharAtLeft = false;    // a one-character text stands at the left of its span, no message
    // The office labels 名称1/2 keep their first LenB ÷ 2 characters (an
    // exact half to the even one): whole in full-width, halved in half-width.
    bool labelsByHalfBytes = false;

    static JisyaVariant forTallies();
    // vosterk1's block: dorvan's without the 自社名印刷 switch, the postal
    // codes as stored in the font the line left, the first one only on the
    // 住所1 line, the numbers keeping the name's weight when no address line
    // came between, mail addresses cut to 40 bytes, the second fax line on its
    // advance and the second mail line 10 lower.
    static JisyaVariant forVosterk1();
};

// x, y and lineGap in twips. boldText is converted to a truth value (every
// caller passes 2); a value that is neither a number nor a truth value raises
// std::invalid_argument. The seventh argument is 0 at every call. Always 0.
int16_t Print_Jisya(Session& s, PrintContext& p, float x, float y, const QString& nameFont,
                    const QString& textFont, const QString& labelFont, const QVariant& boldText,
                    int16_t seventh, float lineGap);
// The same block laid out by `variant`; ruleWidth other than 0 draws a rule
// of that width under it (the tally programs' block only).
int16_t Print_Jisya(Session& s, PrintContext& p, const JisyaVariant& variant, float x, float y,
                    const QString& nameFont, const QString& textFont, const QString& labelFont,
                    const QVariant& boldText, int16_t ruleWidth, float lineGap);

// The gap between characters that spreads the text over the width; a text of
// one character shows the input error and gives 0.
float Get_MojiKankaku(PrintContext& p, const QString& fontName, const QString& fontSize, float width,
                      const QString& text);
// The company line; the font size used, as text. `plain` prints the name as
// it stands instead of spread over the line; with `quietOneChar` a name of
// one character stands at the left without the input error.
QString Print_JisyaMei(PrintContext& p, float x, float y, const QString& name, const QString& label1,
                       const QString& label2, const QString& font, const QVariant& boldText, bool plain = false,
                       bool quietOneChar = false);
// An address line with its office label; size "0" chooses one. The size used.
QString Print_JisyaJyusyo(PrintContext& p, float x, float y, const QString& label, const QString& text,
                          const QString& textFont, const QString& labelFont, const QString& size);
void Print_JisyaTelFax(PrintContext& p, float x, float y, const QString& label, const QString& number,
                       const QString& textFont, const QString& labelFont);
void Print_JisyaMail(PrintContext& p, float x, float y, const QString& label, const QString& address,
                     const QString& textFont, const QString& labelFont);

// The tally programs' address size by the number of characters: up to 13
// gives 12, 14–15 11, 16 10, 17–18 9, more 8.
int addressSizeByLength(const QString& text);

QString mojiKankakuMessage();

} // namespace qmv::shared

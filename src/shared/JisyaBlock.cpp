#include "shared/JisyaBlock.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/print/PrintContext.h"
#include "shared/JisyaSettings.h"
#include "shared/Session.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qmv::shared {

namespace {

bool toBold(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return v.toDouble() != 0;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d != 0;
        break;
    }
    default:
        break;
    }
    throw std::invalid_argument("bold text of the own-company block is not a number");
}

// Prints an empty line where the position is, then puts the position back.
void lineOpening(PrintContext& p)
{
    const double x = p.CurrentX, y = p.CurrentY;
    p.Print(QString());
    p.CurrentX = x;
    p.CurrentY = y;
}

// Each character on its own: the first at the column, each next one after the
// one before it plus the gap.
void spread(PrintContext& p, const QString& text, float column, float y, float gap)
{
    float pos = column;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString ch = text.mid(i, 1);
        p.CurrentX = pos;
        p.CurrentY = y;
        p.Print(ch);
        pos = static_cast<float>(pos + p.TextWidth(ch) + gap);
    }
}

// One value of [自社名], cut to its field width in bytes.
QString iniValue(const QString& key, int widthBytes)
{
    return jisyaValue(key, widthBytes + 1);
}

template <typename F>
void tryStep(F&& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // A failing step of a telephone, fax or e-mail line is left out alone.
    }
}

} // namespace

JisyaVariant JisyaVariant::forTallies()
{
    JisyaVariant v;
    v.postalCodes = true;
    v.nameSwitch = true;
    v.sizeByLength = true;
    v.shiftByLineCount = true;
    v.mailLabel = QStringLiteral("E-mail: ");
    v.mailChars = 40;
    v.mail1Drop = 20;
    v.office2Extra = 40;
    v.fax2Drop = 30;
    v.mail2Extra = 50;
    return v;
}

JisyaVariant JisyaVariant::forVosterk1()
{
    JisyaVariant v = forTallies();
    v.nameSwitch = false;
    v.mailChars = 0;
    v.mailBytes = 40;
    v.fax2Drop = 0;
    v.mail2Extra = 10;
    v.markedPostalCodes = false;
    v.zip1OnTel1Line = false;
    v.plainNumbers = false;
    v.oneCharAtLeft = true;
    v.labelsByHalfBytes = true;
    return v;
}

int addressSizeByLength(const QString& text)
{
    const qsizetype n = text.size();
    if (n <= 13)
        return 12;
    if (n <= 15)
        return 11;
    if (n == 16)
        return 10;
    if (n <= 18)
        return 9;
    return 8;
}

QString mojiKankakuMessage()
{
    return QStringLiteral("会社名・住所など自社名情報を全角で２文字以上入れてください");
}

float Get_MojiKankaku(PrintContext& p, const QString& fontName, const QString& fontSize, float width,
                      const QString& text)
{
    p.setFontName(fontName);
    p.setFontSize(vb::Val(fontSize));
    if (text.size() == 1) {
        MsgBox(mojiKankakuMessage(), Mb::OKOnly, QStringLiteral("入力エラー"));
        return 0;
    }
    return static_cast<float>((width - p.TextWidth(text)) / static_cast<double>(text.size() - 1));
}

namespace {

// The gap that spreads `text` over `width`; with `quietOneChar` a text of one
// character (or none) gets no gap and stands at the left of its span.
float spreadGap(PrintContext& p, const QString& font, const QString& size, float width, const QString& text,
                bool quietOneChar)
{
    if (quietOneChar && text.size() <= 1) {
        p.setFontName(font);
        p.setFontSize(vb::Val(size));
        return 0;
    }
    return Get_MojiKankaku(p, font, size, width, text);
}

} // namespace

QString Print_JisyaMei(PrintContext& p, float x, float y, const QString& name, const QString& label1,
                       const QString& label2, const QString& font, const QVariant& boldText, bool plain,
                       bool quietOneChar)
{
    lineOpening(p);
    const bool noLabel = label1.isEmpty() && label2.isEmpty();
    const float width = noLabel ? 3360.0f : 4320.0f;
    const float column = noLabel ? x + 960.0f : x;
    p.setFontName(font);
    p.setFontBold(toBold(boldText));
    int size = 10;
    for (int candidate : {14, 13, 12, 11}) {
        p.setFontSize(candidate);
        if (p.TextWidth(name) <= width) {
            size = candidate;
            break;
        }
    }
    const QString sizeText = QString::number(size);
    if (plain) {
        p.setFontSize(size);
        p.CurrentX = column;
        p.CurrentY = y;
        p.Print(name);
        return sizeText;
    }
    const float gap = spreadGap(p, font, sizeText, width, name, quietOneChar);
    spread(p, name, column, y, gap);
    return sizeText;
}

QString Print_JisyaJyusyo(PrintContext& p, float x, float y, const QString& label, const QString& text,
                          const QString& textFont, const QString& labelFont, const QString& size)
{
    lineOpening(p);
    p.setFontName(textFont);
    QString sizeText = size;
    if (vb::Val(size) == 0) {
        int reached = 10;
        for (int candidate : {12, 11, 10}) {
            p.setFontSize(candidate);
            reached = candidate;
            if (p.TextWidth(text) <= 3360)
                break;
        }
        sizeText = QString::number(reached);
    }
    p.setFontName(labelFont);
    p.setFontBold(false);
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(label);
    const float gap = Get_MojiKankaku(p, textFont, sizeText, 3360.0f, text);
    p.setFontName(textFont);
    spread(p, text, x + 960.0f, y, gap);
    return sizeText;
}

void Print_JisyaTelFax(PrintContext& p, float x, float y, const QString& label, const QString& number,
                       const QString& textFont, const QString& labelFont)
{
    tryStep([&] { lineOpening(p); });
    tryStep([&] { p.setFontName(labelFont); });
    tryStep([&] { p.setFontSize(10); });
    tryStep([&] {
        p.CurrentX = x + 1560.0f;
        p.CurrentY = y;
        p.Print(label);
    });
    tryStep([&] { p.setFontName(textFont); });
    float gap = 0;
    tryStep([&] { gap = Get_MojiKankaku(p, textFont, QStringLiteral("10"), 2260.0f, number); });
    tryStep([&] { spread(p, number, x + 2060.0f, y, gap); });
}

void Print_JisyaMail(PrintContext& p, float x, float y, const QString& label, const QString& address,
                     const QString& textFont, const QString& labelFont)
{
    Q_UNUSED(textFont);  // the address is printed in the label font
    int16_t remembered = 0;
    tryStep([&] { remembered = vb::CInt(p.FontSize()); });
    tryStep([&] { lineOpening(p); });
    tryStep([&] {
        p.setFontName(labelFont);
        p.setFontSize(8);
    });
    tryStep([&] {
        p.CurrentX = x + 1560.0f;
        p.CurrentY = y;
        p.Print(label);
    });
    tryStep([&] {
        p.CurrentX = x + 2210.0f;
        p.CurrentY = y;
        p.Print(address);
    });
    tryStep([&] { p.setFontSize(remembered); });
}

int16_t Print_Jisya(Session& s, PrintContext& p, float x, float y, const QString& nameFont,
                    const QString& textFont, const QString& labelFont, const QVariant& boldText,
                    int16_t seventh, float lineGap)
{
    Q_UNUSED(seventh);  // 0 at every call: nothing further is drawn
    return Print_Jisya(s, p, JisyaVariant{}, x, y, nameFont, textFont, labelFont, boldText, 0, lineGap);
}

namespace {

// An office label in normal weight at the line's size.
void officeLabel(PrintContext& p, float x, float y, const QString& label, const QString& labelFont, int size)
{
    p.setFontName(labelFont);
    p.setFontBold(false);
    p.setFontSize(size);
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(label);
}

// A labelled address line sized by its length, spread over 3360 from x + 960.
int sizedAddressLine(PrintContext& p, float x, float y, const QString& label, const QString& text,
                     const QString& textFont, const QString& labelFont, bool quietOneChar)
{
    lineOpening(p);
    const int size = addressSizeByLength(text);
    officeLabel(p, x, y, label, labelFont, size);
    const float gap = spreadGap(p, textFont, QString::number(size), 3360.0f, text, quietOneChar);
    spread(p, text, x + 960.0f, y, gap);
    return size;
}

// The second address line from the left, labelled, in the smaller of the
// first line's size and its own.
void leftAddressLine(PrintContext& p, float x, float y, const QString& label, const QString& text,
                     const QString& textFont, const QString& labelFont, int firstSize)
{
    lineOpening(p);
    const int own = addressSizeByLength(text);
    const int size = firstSize > 0 ? std::min(firstSize, own) : own;
    officeLabel(p, x, y, label, labelFont, size);
    p.setFontName(textFont);
    p.CurrentX = x + 960.0f;
    p.CurrentY = y;
    p.Print(text);
}

// What a line of the block holds, for the space the next line keeps.
enum class LineKind { Name, Address, Number, Mail };

// The least advance, in units of the spacing size, from a line of the kind
// `before` to one of the kind `next`: what a full block puts below the name
// and below an address line (20 to an address line, 18 to a telephone line).
// A block with lines left out keeps it, so that a smaller line never comes up
// into the glyphs of the name or an address above it; the full block's own
// advances are never smaller.
int leastFactor(LineKind before, LineKind next)
{
    if (before == LineKind::Name || before == LineKind::Address)
        return next == LineKind::Address ? 20 : 18;
    return 0;
}

// Where the texts of a line begin, blanks not counted (nowhere: the
// largest float).
float inkStart(float at, const QString& text)
{
    return text.trimmed().isEmpty() ? std::numeric_limits<float>::max() : at;
}

// An address line: its label at x, its address from x + 960.
float addressStart(float x, const QString& label, const QString& address)
{
    return std::min(inkStart(x, label), inkStart(x + 960.0f, address));
}

// A postal code where it is printed and how wide it is.
struct PostalText {
    QString text;
    float x = 0;
    double width = 0;
};

// vosterk1's postal code: as stored at x, in what the line before left set.
PostalText plainPostalCode(PrintContext& p, float x, const QString& code, bool boldOff)
{
    if (boldOff)
        p.setFontBold(false);
    return {code, x, p.TextWidth(code)};
}

// dorvan's postal code: "〒" and the code in 10 points, 100 left of x.
PostalText markedPostalCode(PrintContext& p, float x, const QString& code, const QString& textFont)
{
    p.setFontName(textFont);
    p.setFontSize(10);
    p.setFontBold(false);
    const QString text = QStringLiteral("〒") + code;
    return {text, x - 100.0f, p.TextWidth(text)};
}

} // namespace

int16_t Print_Jisya(Session& s, PrintContext& p, const JisyaVariant& v, float x, float y,
                    const QString& nameFont, const QString& textFont, const QString& labelFont,
                    const QVariant& boldText, int16_t ruleWidth, float lineGap)
{
    // The file is read anew at every call: a change in the settings form
    // shows on the next report.
    const QString kaisya = iniValue(QStringLiteral("会社名"), 79);
    auto label = [&](const QString& key) {
        QString t = iniValue(key, 19);
        if (v.labelsByHalfBytes) {
            const int bytes = vb::LenB(t);
            int k = bytes / 2;
            if (bytes % 2 == 1 && k % 2 == 1)
                ++k;  // k + 0.5 goes to the even one
            t = t.left(k);
        }
        return t;
    };
    const QString meisyo1 = label(QStringLiteral("名称1"));
    const QString jyusyo1 = iniValue(QStringLiteral("住所1"), 79);
    const QString jyusyo2 = iniValue(QStringLiteral("住所2"), 79);
    const QString tel1 = iniValue(QStringLiteral("TEL1"), 29);
    const QString tel2 = iniValue(QStringLiteral("TEL2"), 29);
    const QString fax1 = iniValue(QStringLiteral("FAX1"), 29);
    const QString meisyo2 = label(QStringLiteral("名称2"));
    const QString jyusyo3 = iniValue(QStringLiteral("住所3"), 79);
    const QString tel3 = iniValue(QStringLiteral("TEL3"), 29);
    const QString fax2 = iniValue(QStringLiteral("FAX2"), 29);
    auto mail = [&](const QString& key) {
        if (v.mailBytes > 0)
            return vb::LeftB(jisyaValue(key, 4096), v.mailBytes);
        return v.mailChars > 0 ? jisyaValue(key, 4096).left(v.mailChars) : iniValue(key, 39);
    };
    const QString mail1 = mail(QStringLiteral("MAIL1"));
    const QString mail2 = mail(QStringLiteral("MAIL2"));
    const QString zip1 = v.postalCodes ? iniValue(QStringLiteral("郵便番号1"), 29) : QString();
    const QString zip2 = v.postalCodes ? iniValue(QStringLiteral("郵便番号2"), 29) : QString();
    s.JisyaMail1 = mail1;
    s.JisyaMail2 = mail2;

    int lines = 1;
    for (const QString* t : {&jyusyo1, &jyusyo2, &jyusyo3, &tel1, &tel2, &tel3, &fax1, &fax2, &mail1, &mail2})
        if (!t->isEmpty())
            ++lines;
    if (v.shiftByLineCount)
        y += 100.0f * static_cast<float>(8 - lines);
    else if (lines >= 9)
        y -= 200.0f;

    const bool plainName = v.nameSwitch && jisyaSwitchLeft(jisyaNamePrintKey());
    QString S = Print_JisyaMei(p, x, y, kaisya, meisyo1, meisyo2, nameFont, boldText, plainName, v.oneCharAtLeft);
    LineKind last = LineKind::Name;
    // Where the texts of the line printed last begin: a postal code goes
    // left of them.
    float lineStart = inkStart(meisyo1.isEmpty() && meisyo2.isEmpty() ? x + 960.0f : x, kaisya);
    auto advance = [&](int factor, LineKind kind, float start) {
        factor = std::max(factor, leastFactor(last, kind));
        y = static_cast<float>(y + vb::Val(S) * factor + lineGap);
        last = kind;
        lineStart = start;
    };
    const float numberStart = x + 1210.0f;  // the TEL, FAX and e-mail labels
    // The tally programs' lines after the name are all of normal weight.
    auto normal = [&] {
        if (v.sizeByLength && v.plainNumbers)
            p.setFontBold(false);
    };
    // A postal code on the line printed last, left of its texts; where they
    // begin before the code would end (an office label or the name at x, or
    // the other office's code), or the other office's code stands less than
    // its height above, it takes a line of its own below.
    float codeBottom = std::numeric_limits<float>::lowest();
    auto zip = [&](const QString& code, bool boldOff) {
        const double before = p.FontSize();
        const PostalText t = v.markedPostalCodes ? markedPostalCode(p, x, code, textFont)
                                                 : plainPostalCode(p, x, code, boldOff);
        if (t.x + t.width > lineStart || y < codeBottom) {
            advance(16, LineKind::Number, std::numeric_limits<float>::max());
            y = std::max(y, codeBottom);
        }
        p.CurrentX = t.x;
        p.CurrentY = y;
        p.Print(t.text);
        lineStart = std::min(lineStart, t.x);
        codeBottom = static_cast<float>(y + p.FontSize() * kTwipsPerPoint);
        if (v.markedPostalCodes) {
            p.setFontSize(before);
            // A long print keeps the window painted; keys and clicks wait
            // until the print is over, so none of them starts a second print
            // inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    bool zip1Done = false, zip2Done = false;
    int firstSize = 0;
    auto keepSize = [&](int size) { S = QString::number(std::max(size, 10)); };

    if (!jyusyo1.isEmpty()) {
        advance(20, LineKind::Address, addressStart(x, meisyo1, jyusyo1));
        if (v.sizeByLength) {
            firstSize = sizedAddressLine(p, x, y, meisyo1, jyusyo1, textFont, labelFont, v.oneCharAtLeft);
            keepSize(firstSize);
        } else {
            S = QStringLiteral("0");
            S = Print_JisyaJyusyo(p, x, y, meisyo1, jyusyo1, textFont, labelFont, S);
        }
        if (meisyo1.isEmpty() && !zip1.isEmpty()) {
            zip(zip1, true);
            zip1Done = true;
        }
    }
    if (!jyusyo2.isEmpty()) {
        advance(20, LineKind::Address, addressStart(x, QString(), jyusyo2));
        const QString blankLabel = QStringLiteral("　　　　");
        const bool left = jisyaSwitchLeft(jisyaAddress2PrintKey());
        if (v.sizeByLength) {
            if (left) {
                leftAddressLine(p, x, y, blankLabel, jyusyo2, textFont, labelFont, firstSize);
                keepSize(firstSize > 0 ? firstSize : 10);
            } else {
                keepSize(sizedAddressLine(p, x, y, blankLabel, jyusyo2, textFont, labelFont, v.oneCharAtLeft));
            }
        } else if (left) {
            p.CurrentX = x + 960.0f;
            p.CurrentY = y;
            p.Print(jyusyo2);
        } else {
            S = Print_JisyaJyusyo(p, x, y, blankLabel, jyusyo2, textFont, labelFont, S);
        }
    }
    if (!tel1.isEmpty()) {
        advance(18, LineKind::Number, numberStart);
        normal();
        Print_JisyaTelFax(p, x - 350.0f, y, QStringLiteral("TEL"), tel1, textFont, labelFont);
    }
    if (v.zip1OnTel1Line && !zip1.isEmpty() && !zip1Done) {
        zip(zip1, true);
        zip1Done = true;
    }
    if (!tel2.isEmpty()) {
        advance(16, LineKind::Number, numberStart);
        normal();
        Print_JisyaTelFax(p, x - 350.0f, y, QStringLiteral("TEL"), tel2, textFont, labelFont);
    }
    if (!fax1.isEmpty()) {
        advance(16, LineKind::Number, numberStart);
        normal();
        Print_JisyaTelFax(p, x - 350.0f, y, QStringLiteral("FAX"), fax1, textFont, labelFont);
    }
    if (!mail1.isEmpty()) {
        advance(14, LineKind::Mail, numberStart);
        normal();
        Print_JisyaMail(p, x - 350.0f, y + v.mail1Drop, v.mailLabel, mail1, textFont, labelFont);
    }
    if (!meisyo2.isEmpty() || !jyusyo3.isEmpty()) {
        advance(14, LineKind::Address, addressStart(x, meisyo2, jyusyo3));
        if (tel1.isEmpty() || tel2.isEmpty() || fax1.isEmpty())
            y += v.office2Extra;
        if (v.sizeByLength)
            keepSize(sizedAddressLine(p, x, y, meisyo2, jyusyo3, textFont, labelFont, v.oneCharAtLeft));
        else
            S = Print_JisyaJyusyo(p, x, y, meisyo2, jyusyo3, textFont, labelFont, S);
    }
    if (meisyo2.trimmed().isEmpty() && !zip2.isEmpty()) {
        zip(zip2, false);
        zip2Done = true;
    }
    if (!tel3.isEmpty()) {
        advance(18, LineKind::Number, numberStart);
        normal();
        Print_JisyaTelFax(p, x - 350.0f, y, QStringLiteral("TEL"), tel3, textFont, labelFont);
    }
    if (!zip2.isEmpty() && !zip2Done) {
        zip(zip2, false);
        zip2Done = true;
    }
    if (!fax2.isEmpty()) {
        advance(16, LineKind::Number, numberStart);
        normal();
        Print_JisyaTelFax(p, x - 350.0f, y + v.fax2Drop, QStringLiteral("FAX"), fax2, textFont, labelFont);
    }
    if (!mail2.isEmpty()) {
        advance(14, LineKind::Mail, numberStart);
        y += v.mail2Extra;
        normal();
        Print_JisyaMail(p, x - 350.0f, y, v.mailLabel, mail2, textFont, labelFont);
    }
    if (ruleWidth != 0) {
        advance(16, LineKind::Number, std::numeric_limits<float>::max());
        const int before = p.DrawWidth;
        p.DrawWidth = ruleWidth;
        p.Line(meisyo1.isEmpty() && jyusyo2.isEmpty() ? x + 960.0f : x, y, x + 4320.0f, y);
        p.DrawWidth = before;
    }
    return 0;
}

} // namespace qmv::shared

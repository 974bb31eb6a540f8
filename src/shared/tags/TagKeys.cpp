/*
 * Translates the tag settings between INI text and typed values. The readers and writers share one
 * section and one file through read and write, and nothing is cached, so a reader goes back to the
 * INI on every call. Choice settings compare the text with the known spellings and fall back to a
 * default for anything else. Numeric settings first test whether the text holds a number, so that
 * a stored 0 stays distinct from no number at all.
 */
#include "shared/tags/TagKeys.h"

#include "platform/core/IniFile.h"
#include "platform/core/Vb.h"
#include "shared/schema/Schema.h"

#include <QRegularExpression>

#include <limits>

namespace qmv::shared::tags {

namespace {

const QString kSection = QStringLiteral("zev");

QString ini()
{
    return QString::fromUtf8(schema::kZavuvIni);
}

QString read(const QString& key, const QString& def = QString())
{
    return Ini::GetPrivateProfileString(kSection, key, def, ini(), 80);
}

bool write(const QString& key, const QString& value)
{
    return Ini::WritePrivateProfileString(kSection, key, value, ini());
}

// Callers get one space for an unset key, so missing and empty values look the same to them.
QString blankWhenEmpty(const QString& v)
{
    return v.isEmpty() ? QStringLiteral(" ") : v;
}

// The whole trimmed text must be a decimal number: " 255 " gives 255, but "255x" gives nullopt,
// unlike leadingNumber, which accepts trailing text. Parsing in 64 bits lets a value such as
// 4294967295 be rejected by the range test instead of wrapping.
std::optional<int32_t> colorOf(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

// Tells a real zero from text without a number, which leadingNumber both turns into 0. Accepts
// "12", "-.5" and "+ 3"; refuses "", "." and "abc".
bool beginsWithNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\s*(\\d|\\.\\d)"));
    return re.match(text).hasMatch();
}

struct FreeKey {
    const char* t;
    const char* k;
    int32_t tDefault;
    int32_t kDefault;
};

// The table is indexed by the enum's value, so its rows must stay in the order of FreePaper.
// FreePaper::A4Eight is 2 and picks the third row, with defaults 5 and 11. A value beyond the
// table makes at() throw.
const FreeKey& freeKey(FreePaper paper)
{
    static const std::array<FreeKey, 5> keys = {{
        {"エフドットＬＴ", "エフドットＬＫ", 1, 7},
        {"エフＡ５Ｔ", "エフＡ５Ｋ", 2, 8},
        {"エフＡ４８Ｔ", "エフＡ４８Ｋ", 5, 11},
        {"エフＡ４１０ＳＴ", "エフＡ４１０ＳＫ", 3, 9},
        {"エフＡ４１０Ｔ", "エフＡ４１０Ｋ", 4, 10},
    }};
    return keys.at(static_cast<size_t>(paper));
}

} // namespace

QString readInji()
{
    // Trimmed so that a padded value still equals one of the constants nextInji compares with.
    return read(QStringLiteral("エフ印字"), kInjiCustomer).trimmed();
}

bool writeInji(const QString& value)
{
    return write(QStringLiteral("エフ印字"), value);
}

QString nextInji(const QString& current)
{
    if (current == kInjiCustomer)
        return kInjiOwn;
    if (current == kInjiOwn)
        return kInjiNone;
    return kInjiCustomer;
}

ContinuousColumns readContinuousColumns()
{
    return read(QStringLiteral("エフ連続紙型")) == QStringLiteral("２列") ? ContinuousColumns::Two
                                                                          : ContinuousColumns::One;
}

bool writeContinuousColumns(ContinuousColumns c)
{
    return write(QStringLiteral("エフ連続紙型"),
                 c == ContinuousColumns::Two ? QStringLiteral("２列") : QStringLiteral("１列"));
}

PrintStyle readPrintStyle()
{
    return read(QStringLiteral("エフ印刷様式")) == QStringLiteral("定大") ? PrintStyle::Large
                                                                          : PrintStyle::Standard;
}

bool writePrintStyle(PrintStyle s)
{
    return write(QStringLiteral("エフ印刷様式"),
                 s == PrintStyle::Large ? QStringLiteral("定大") : QStringLiteral("標準"));
}

// Used for both reading and writing, so the stored spelling of a sheet is defined in one place.
QString a4SheetText(A4Sheet s)
{
    switch (s) {
    case A4Sheet::NoMargin: return QStringLiteral("無し");
    case A4Sheet::Twelve: return QStringLiteral("１２");
    case A4Sheet::Landscape9: return QStringLiteral("Ｙ９");
    case A4Sheet::WithMargin: break;
    }
    return QStringLiteral("有り");
}

A4Sheet readA4Sheet()
{
    const QString v = read(QStringLiteral("エフA410紙型"));
    // WithMargin is not tried: its own text falls through to the same result as an unknown or
    // missing value.
    for (A4Sheet s : {A4Sheet::NoMargin, A4Sheet::Twelve, A4Sheet::Landscape9})
        if (v == a4SheetText(s))
            return s;
    return A4Sheet::WithMargin;
}

bool writeA4Sheet(A4Sheet s)
{
    return write(QStringLiteral("エフA410紙型"), a4SheetText(s));
}

ThreeTier readThreeTier()
{
    return read(QStringLiteral("エフ３段用紙")) == QStringLiteral("Ｂ６") ? ThreeTier::B6 : ThreeTier::A5;
}

bool writeThreeTier(ThreeTier t)
{
    return write(QStringLiteral("エフ３段用紙"), t == ThreeTier::B6 ? QStringLiteral("Ｂ６") : QStringLiteral("Ａ５"));
}

QString readKeishiki()
{
    return blankWhenEmpty(read(QStringLiteral("エフ形式")));
}

bool writeKeishiki(const QString& value)
{
    return write(QStringLiteral("エフ形式"), value);
}

QString readKeijouNoSize()
{
    return blankWhenEmpty(read(QStringLiteral("形状数字")));
}

bool writeKeijouNoSize(const QString& value)
{
    return write(QStringLiteral("形状数字"), value);
}

// The values " " and "3" both end at the Gothic face, as does any unknown text.
QString keijouNoFont(const QString& value)
{
    if (value == QStringLiteral("1"))
        return QStringLiteral("ＭＳ 明朝");
    if (value == QStringLiteral("2"))
        return QStringLiteral("EPSON 行書体Ｍ");
    return QStringLiteral("ＭＳ ゴシック");
}

bool readShortStandardOff()
{
    const QString v = read(QStringLiteral("エフ定尺印字有無"));
    // The numeric reading must be exactly 1: "1" and "1.0" switch it on, while "0", "10" and an
    // empty value leave it off.
    return beginsWithNumber(v) && vb::Val(v) == 1.0;
}

bool writeShortStandardOff(bool on)
{
    return write(QStringLiteral("エフ定尺印字有無"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString freeLayoutKey(FreePaper paper, FreeKind kind)
{
    const FreeKey& k = freeKey(paper);
    return QString::fromUtf8(kind == FreeKind::T ? k.t : k.k);
}

int32_t freeLayoutDefault(FreePaper paper, FreeKind kind)
{
    const FreeKey& k = freeKey(paper);
    return kind == FreeKind::T ? k.tDefault : k.kDefault;
}

QString readFreeLayoutText(FreePaper paper, FreeKind kind)
{
    return read(freeLayoutKey(paper, kind));
}

// An empty A5 key of kind K gives the default 8, and "12" gives 12. A stored "0" counts as a
// number and is returned as 0, not replaced by the default.
int32_t readFreeLayoutNo(FreePaper paper, FreeKind kind)
{
    const QString text = readFreeLayoutText(paper, kind);
    if (!beginsWithNumber(text))
        return freeLayoutDefault(paper, kind);
    return leadingNumber(text);
}

bool writeFreeLayoutNo(FreePaper paper, FreeKind kind, int32_t number)
{
    return write(freeLayoutKey(paper, kind), QString::number(number));
}

std::optional<int32_t> readBandColorRight()
{
    return colorOf(read(QStringLiteral("エフの色右")));
}

std::optional<int32_t> readBandColorLeft()
{
    return colorOf(read(QStringLiteral("エフの色")));
}

// Stored in decimal, the form colorOf parses: white, 0xFFFFFF, is written as 16777215.
bool writeBandColorRight(int32_t color)
{
    return write(QStringLiteral("エフの色右"), QString::number(color));
}

bool writeBandColorLeft(int32_t color)
{
    return write(QStringLiteral("エフの色"), QString::number(color));
}

int32_t leadingNumber(const QString& text)
{
    const double v = vb::Val(text);
    // Tested before the conversion, so a number outside 32 bits gives 0. In range, "2.5 mm" gives
    // 2 and "3.5" gives 4.
    if (v > 2147483647.0 || v < -2147483648.0)
        return 0;
    try {
        return vb::CLng(v);
    } catch (...) {
        return 0;
    }
}

} // namespace qmv::shared::tags

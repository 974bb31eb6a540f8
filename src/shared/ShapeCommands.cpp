#include "shared/ShapeCommands.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"

#include <cmath>

namespace qmv::shared {

int splitKeijouParams(const QString& line, KeijouParams& params)
{
    if (line.size() < 7)
        throw ShapeError("shape command line shorter than 7 characters");
    constexpr qsizetype kFirst = 7;  // character 8
    int k = 0;
    if (line.size() > kFirst && line.at(kFirst) == u'"') {
        k = 1;
        params[1] = line.mid(kFirst);
    } else {
        qsizetype pos = kFirst;
        for (;;) {
            const qsizetype comma = line.indexOf(u',', pos);
            ++k;
            if (comma < 0)
                break;
            if (k > kMaxKeijouParams)
                throw ShapeError("shape command line with more than 20 parameters");
            params[static_cast<size_t>(k)] = line.mid(pos, comma - pos);
            pos = comma + 1;
        }
        if (k > kMaxKeijouParams)
            throw ShapeError("shape command line with more than 20 parameters");
        params[static_cast<size_t>(k)] = pos < line.size() ? line.mid(pos) : QString();
    }
    for (int i = k + 1; i < kMaxKeijouParams; ++i)
        params[static_cast<size_t>(i)].clear();
    return k;
}

void Set_KeijouParam(Session& s, const QString& line)
{
    splitKeijouParams(line, s.KeijouParamText);
}

QString keijouCommand(const QString& line)
{
    return line.mid(1, 4);
}

namespace {

// The plain decimals the shape data is made of ("1500", "-30", "3.14"),
// read without the general number reader, which costs more than the rest
// of a picture: an optional minus, an integer part without leading zeros,
// perhaps a point and a fraction, 15 digits at most in all. Both the digits
// as a whole number and the power of ten are exact doubles, so their
// quotient is the correctly rounded value, the reader's own. Anything else
// (and a zero with a minus) is left to the reader.
std::optional<double> plainDecimal(QStringView t)
{
    constexpr int kMaxDigits = 15;
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t[0] == u'-';
    if (negative)
        ++i;
    const auto digitAt = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    if (!digitAt(i) || (t[i] == u'0' && digitAt(i + 1)))
        return std::nullopt;
    int64_t whole = 0;
    int digits = 0, fraction = 0;
    const auto take = [&] {
        whole = whole * 10 + (t[i].unicode() - u'0');
        ++i;
        return ++digits <= kMaxDigits;
    };
    while (digitAt(i))
        if (!take())
            return std::nullopt;
    if (i < t.size() && t[i] == u'.') {
        if (!digitAt(++i))
            return std::nullopt;
        for (; digitAt(i); ++fraction)
            if (!take())
                return std::nullopt;
    }
    if (i != t.size() || (negative && whole == 0))
        return std::nullopt;
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double v = static_cast<double>(whole) / kTens[fraction];
    return negative ? -v : v;
}

} // namespace

double keijouNumber(const QString& param)
{
    if (const std::optional<double> v = plainDecimal(QStringView(param).trimmed()))
        return *v;
    bool ok = false;
    const double v = param.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ShapeError("shape parameter is not a number: " + param.toStdString());
    return v;
}

std::optional<BoxKind> keijouLineKind(const QString& mode)
{
    if (mode.isEmpty())
        return BoxKind::None;
    if (mode == QLatin1String("\"B\""))
        return BoxKind::Box;
    if (mode == QLatin1String("\"BF\""))
        return BoxKind::Filled;
    return std::nullopt;
}

} // namespace qmv::shared

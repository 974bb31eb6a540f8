#include "dorvan/engine/CommandLine.h"

#include <QRegularExpression>
#include <cmath>

namespace qmv::dorvan {

int32_t leadingNumber(const QString& piece)
{
    // Digits with an optional sign and decimal part, as a numeric reading of
    // the start of a text takes them; anything else reads as 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = number.match(piece);
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(0).toDouble();
    const double rounded = std::nearbyint(value);  // the default mode rounds a half to even
    if (rounded > INT32_MAX || rounded < INT32_MIN)
        return 0;
    return static_cast<int32_t>(rounded);
}

int32_t readCommandLine(const QString& argumentText, std::array<int32_t, 11>& cmdArgs)
{
    if (argumentText.isEmpty()) {
        cmdArgs[0] = -1;
        return cmdArgs[0];
    }
    const QStringList pieces = argumentText.split(u' ');
    for (int i = 0; i < 2 && i < pieces.size(); ++i)
        cmdArgs[static_cast<size_t>(i)] = leadingNumber(pieces[i]);
    return cmdArgs[0];
}

QString argumentText(const QStringList& arguments)
{
    return arguments.join(u' ');
}

} // namespace qmv::dorvan

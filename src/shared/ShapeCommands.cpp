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

double keijouNumber(const QString& param)
{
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

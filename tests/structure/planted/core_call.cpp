// A planted engine's source for the symbol wall's test: it calls Qt Core
// only, as an engine may.
#include <QString>

QString plantedNumber(int n)
{
    return QString::number(n);
}

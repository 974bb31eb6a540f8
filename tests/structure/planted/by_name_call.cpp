// A planted engine's source for the symbol wall's test: it reaches a
// window's code by name, through Qt Core alone, as no engine may.
#include <QMetaObject>
#include <QObject>

bool plantedShowByName(QObject* window)
{
    return QMetaObject::invokeMethod(window, "show");
}

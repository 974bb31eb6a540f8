// A planted engine's source for the symbol wall's test: it loads Qt's
// widgets library and looks a function up in it, through Qt Core alone, as
// no engine may.
#include <QLibrary>

bool plantedLoadWidgets()
{
    QLibrary widgets(QStringLiteral("Qt6Widgets"));
    return widgets.resolve("_ZN7QWidget4showEv") != nullptr;
}

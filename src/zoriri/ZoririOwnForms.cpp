/*
 * Keeps one list of form names, built on the first call and returned by reference.
 */
#include "zoriri/ZoririForms.h"

namespace qmv::zoriri {

const QStringList& zoririOwnFormNames()
{
    static const QStringList names = {QStringLiteral("MAINMENU"), QStringLiteral("SUBMENU"),
                                      QStringLiteral("OPTMENU"), QStringLiteral("KOJSENTK")};
    return names;
}

} // namespace qmv::zoriri

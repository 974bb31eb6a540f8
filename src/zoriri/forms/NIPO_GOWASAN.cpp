#include "zoriri/forms/NIPO_GOWASAN.h"

namespace qmv::zoriri {

NIPO_GOWASAN::NIPO_GOWASAN(Navigator& nav, ZoririApp& app)
    : Form(nav, QStringLiteral("NIPO_GOWASAN")), m_app(app)
{
    setObjectName(QStringLiteral("NIPO_GOWASAN"));
}

} // namespace qmv::zoriri

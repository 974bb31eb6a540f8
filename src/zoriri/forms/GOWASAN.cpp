#include "zoriri/forms/GOWASAN.h"

namespace qmv::zoriri {

GOWASAN::GOWASAN(Navigator& nav, ZoririApp& app)
    : Form(nav, QStringLiteral("GOWASAN")), m_app(app)
{
    setObjectName(QStringLiteral("GOWASAN"));
}

} // namespace qmv::zoriri

#include "zoriri/forms/SETKYK.h"

namespace qmv::zoriri {

SETKYK::SETKYK(Navigator& nav, ZoririApp& app)
    : Form(nav, QStringLiteral("SETKYK")), m_app(app)
{
    setObjectName(QStringLiteral("SETKYK"));
}

} // namespace qmv::zoriri

#include "zoriri/forms/KOJSENTK.h"

namespace qmv::zoriri {

KOJSENTK::KOJSENTK(Navigator& nav, ZoririApp& app)
    : Form(nav, QStringLiteral("KOJSENTK")), m_app(app)
{
    setObjectName(QStringLiteral("KOJSENTK"));
}

} // namespace qmv::zoriri

#include "zoriri/forms/KOJTOURK.h"

namespace qmv::zoriri {

KOJTOURK::KOJTOURK(Navigator& nav, ZoririApp& app)
    : Form(nav, QStringLiteral("KOJTOURK")), m_app(app)
{
    setObjectName(QStringLiteral("KOJTOURK"));
}

} // namespace qmv::zoriri

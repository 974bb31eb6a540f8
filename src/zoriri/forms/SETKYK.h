#pragma once

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

namespace qmv::zoriri {

class SETKYK : public Form {
    Q_OBJECT
public:
    SETKYK(Navigator& nav, ZoririApp& app);

private:
    ZoririApp& m_app;
};

} // namespace qmv::zoriri

#pragma once

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

namespace qmv::zoriri {

class NIPO_GOWASAN : public Form {
    Q_OBJECT
public:
    NIPO_GOWASAN(Navigator& nav, ZoririApp& app);

private:
    ZoririApp& m_app;
};

} // namespace qmv::zoriri

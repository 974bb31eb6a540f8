#pragma once

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

namespace qmv::zoriri {

class KOJTOURK : public Form {
    Q_OBJECT
public:
    KOJTOURK(Navigator& nav, ZoririApp& app);

private:
    ZoririApp& m_app;
};

} // namespace qmv::zoriri

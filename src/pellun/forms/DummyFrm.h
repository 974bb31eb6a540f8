#pragma once
// The waiting window that shows the list afresh (DummyFrm).

#include "pellun/PellunApp.h"
#include "platform/ui/Form.h"

#include <functional>

namespace qmv::pellun {

// The waiting window that shows the list form afresh once it is up.
class DummyFrm : public Form {
    Q_OBJECT
public:
    DummyFrm(Navigator& nav, PellunApp& app);
    void Form_Activate() override;

private:
    PellunApp& m_app;
};

void registerDummyFrm(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun

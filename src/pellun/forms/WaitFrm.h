#pragma once
// The wait window of pellun's start: up while the list's load checks the
// databases, gone once the first column check of the processing list is done.
// It has no behaviour of its own.

#include "platform/ui/Form.h"

namespace qmv::pellun {

class WaitFrm : public Form {
    Q_OBJECT
public:
    explicit WaitFrm(Navigator& nav);
};

void registerWaitFrm(Navigator& nav);

} // namespace qmv::pellun

#pragma once
// The Null-keeping column readers are shared with the other programs; the
// main program names them as its own.

#include "shared/RowValues.h"

namespace qmv::zoriri {
using shared::optInt;
using shared::optText;
}

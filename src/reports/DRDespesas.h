#pragma once
// The data report layout of the expenses.
#include "MotorRelatorio.h"

namespace DRDespesas {
MotorRelatorio::Layout Layout();
}  // namespace DRDespesas

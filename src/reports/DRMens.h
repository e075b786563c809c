#pragma once
// The data report layout of the monthly customers (active, inactive, overdue).
#include "MotorRelatorio.h"

namespace DRMens {
MotorRelatorio::Layout Layout();
}  // namespace DRMens

#pragma once
// The data report layout of the monthly customers' payments of a month.
#include "MotorRelatorio.h"

namespace DRFaturaMens {
MotorRelatorio::Layout Layout();
}  // namespace DRFaturaMens

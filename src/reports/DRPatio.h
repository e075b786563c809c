#pragma once
// The data report layout of the vehicle stays (yard movement).
#include "MotorRelatorio.h"

namespace DRPatio {
MotorRelatorio::Layout Layout();
}  // namespace DRPatio

#pragma once
// The data report layout of the additional services sold.
#include "MotorRelatorio.h"

namespace DRServicos {
MotorRelatorio::Layout Layout();
}  // namespace DRServicos

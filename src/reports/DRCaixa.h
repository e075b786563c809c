#pragma once
// The data report layout of the cash periods closed in the previous month.
#include "MotorRelatorio.h"

namespace DRCaixa {
MotorRelatorio::Layout Layout();
}  // namespace DRCaixa

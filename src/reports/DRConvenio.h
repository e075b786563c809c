#pragma once
// The data report layout of the agreement stays.
#include "MotorRelatorio.h"

namespace DRConvenio {
MotorRelatorio::Layout Layout();
}  // namespace DRConvenio

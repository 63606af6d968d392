#pragma once
// The engine's NUMBER arithmetic works on the base library's decimal (platform/base/Decimal.h).

#include "platform/base/Decimal.h"

namespace erpdb::functions {

using base::Decimal;

}  // namespace erpdb::functions

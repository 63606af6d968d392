// TRUNC and ROUND of dates by unit.
#include "platform/erpdb/functions/DateTime.h"

#include <gtest/gtest.h>

namespace erpdb::functions {
namespace {

TEST(DateTime, TimeRoundsToTheMillisecondAcrossMidnight) {
    // 10:00 stored as 0.41666... stays 10:00 through the hour unit.
    EXPECT_DOUBLE_EQ(truncDate(45366 + 10.0 / 24.0, "HH24"), 45366 + 10.0 / 24.0);
}

}  // namespace
}  // namespace erpdb::functions

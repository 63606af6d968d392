// QUARN_FRO.DESCRICAO_EQUIPAMENTO as the report queries call it: once per row, from its kept
// statement.

#include <gtest/gtest.h>

#include "DemoDatabase.h"

namespace erpdb {
namespace {

class DescricaoEquipamentoTest : public testing::SharedDemoDatabaseTest {
  protected:
    std::unique_ptr<Connection> demo = db().openDemo();
};

// Each row gets its own vehicle's description, whatever the row before it found; an unknown or
// null code gives null.
TEST_F(DescricaoEquipamentoTest, EveryRowReadsItsOwnVehicle) {
    const Result r = demo->execute(
        "SELECT C, QUARN_FRO.DESCRICAO_EQUIPAMENTO(C) D FROM "
        "(SELECT 1 N, 1 C FROM DUAL UNION ALL SELECT 2, 999 FROM DUAL UNION ALL "
        "SELECT 3, NULL FROM DUAL UNION ALL SELECT 4, 1 FROM DUAL) ORDER BY N");
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0][1], Value("CAMINHAO BAU FRIGORIFICO"));
    EXPECT_TRUE(r.rows[1][1].isNull());
    EXPECT_TRUE(r.rows[2][1].isNull());
    EXPECT_EQ(r.rows[3][1], Value("CAMINHAO BAU FRIGORIFICO"));
}

}  // namespace
}  // namespace erpdb

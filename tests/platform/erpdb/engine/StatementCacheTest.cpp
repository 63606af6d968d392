// The session's statement cache that routines run their SQL through: statements are reused
// between calls, never lent twice at once (a routine calling itself through its own text), come
// back reset with their binds forgotten, and go with the session.

#include <set>

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

constexpr const char* kFatorial =
    "SELECT CASE WHEN :N <= 1 THEN 1 ELSE :N * QUARN_VEN.PKG_TESTE.FATORIAL(:N - 1) END "
    "FROM DUAL";

class StatementCacheTest : public EngineTest {
  protected:
    StatementCacheTest() {
        // Each level runs the same text while the level above it is still stepping it.
        conn().routines().addFunction(
            "QUARN_VEN.PKG_TESTE.FATORIAL", {in("P_N")},
            [](RoutineContext& ctx, const Arguments& a) {
                return ctx.connection().executeCached(kFatorial, {{"N", a.at(0)}}).rows.at(0).at(0);
            });
    }
};

TEST_F(StatementCacheTest, ARoutineCallingItselfThroughItsOwnTextGetsAFreshStatement) {
    EXPECT_EQ(rows("SELECT QUARN_VEN.PKG_TESTE.FATORIAL(5) FROM DUAL"),
              std::vector<std::string>{"120"});
    // Again, now from the statements the first call left in the cache, and per row.
    EXPECT_EQ(rows("SELECT QUARN_VEN.PKG_TESTE.FATORIAL(ID + 2) FROM QUARN_VEN.T_ENGINE "
                   "ORDER BY ID"),
              (std::vector<std::string>{"6", "24", "120", "720"}));
}

TEST_F(StatementCacheTest, AStatementIsReusedOnceItsLeaseEndsAndNeverLentTwiceAtOnce) {
    const char* sql = "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = :ID";
    std::set<const Statement*> lentTogether;
    {
        CachedStatement outer = conn().cachedStatement(sql);
        CachedStatement nested = conn().cachedStatement(sql);
        lentTogether = {outer.operator->(), nested.operator->()};
        EXPECT_EQ(lentTogether.size(), 2u);
    }
    CachedStatement first = conn().cachedStatement(sql);
    CachedStatement second = conn().cachedStatement(sql);
    EXPECT_EQ((std::set<const Statement*>{first.operator->(), second.operator->()}), lentTogether);
}

TEST_F(StatementCacheTest, AStatementComesBackResetWithItsBindsForgotten) {
    const char* sql = "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID >= :ID ORDER BY ID";
    {
        CachedStatement st = conn().cachedStatement(sql);
        st->bind("ID", Value(1));
        ASSERT_TRUE(st->step());  // left part-way: its snapshot must not outlive the lease
    }
    // A write after it would fail on the older snapshot if the statement were still open.
    conn().execute("UPDATE QUARN_VEN.T_ENGINE SET VALOR = 1 WHERE ID = 4");
    CachedStatement st = conn().cachedStatement(sql);
    EXPECT_THROW(st->step(), Error);  // ORA-01008: the bind is no longer set
    st->bind("ID", Value(3));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->value(0), Value("Ângela"));
}

TEST_F(StatementCacheTest, TheCacheGoesWithTheSession) {
    {
        CachedStatement lent = conn().cachedStatement("SELECT 1 FROM DUAL");
        conn().executeCached("SELECT 2 FROM DUAL");
        conn().close();
        EXPECT_THROW(lent->step(), Error);  // ORA-03114
    }
    EXPECT_THROW(conn().cachedStatement("SELECT 1 FROM DUAL"), Error);
    EXPECT_THROW(conn().executeCached("SELECT 2 FROM DUAL"), Error);
}

}  // namespace
}  // namespace erpdb::testing

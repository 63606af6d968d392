/*
 * Checks that TranslationCache gives back the same result object for the same text, refused texts
 * included, and drops the least recently used entry once its capacity is reached. The tests
 * compare the pointers it returns to see whether a text was translated anew. Options are fixed
 * when the cache is built and apply to its translations.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/erpdb/sql/Translator.h"

namespace erpdb::sql {
namespace {

TEST(CacheTest, OneTranslationPerDistinctText) {
    TranslationCache cache;
    const auto first = cache.translate("SELECT SYSDATE FROM DUAL");
    const auto again = cache.translate("SELECT SYSDATE FROM DUAL");
    // The second blank makes this a different key: the cache compares the raw text, even though
    // both translate to the same SQL.
    const auto other = cache.translate("SELECT  SYSDATE FROM DUAL");
    EXPECT_EQ(first.get(), again.get());
    EXPECT_NE(first.get(), other.get());
    EXPECT_EQ(first->sqlite, other->sqlite);
    const auto refused = cache.translate("SELECT (");
    EXPECT_FALSE(refused->ok());
    EXPECT_EQ(refused.get(), cache.translate("SELECT (").get());
    // Two spellings of the query plus the refused text make three entries.
    EXPECT_EQ(cache.size(), 3u);
}

TEST(CacheTest, UsesItsOptions) {
    TranslateOptions options;
    options.sessionTables.insert("QUARN.CLAUSULA_IN");
    TranslationCache cache(options);
    EXPECT_EQ(cache.translate("DELETE QUARN.CLAUSULA_IN")->sqlite, "DELETE FROM temp.CLAUSULA_IN");
}

TEST(CacheTest, SetRoleIsNeverKept) {
    TranslationCache cache;
    const auto role = cache.translate("SET ROLE R IDENTIFIED BY pw");
    EXPECT_EQ(role->password, "pw");
    // The result carries the password, so keeping it would leave the password in memory with the
    // cache.
    EXPECT_EQ(cache.size(), 0u);
}

TEST(CacheTest, LeastRecentlyUsedGoesFirstAndEvictedResultsStayValid) {
    TranslationCache cache({}, 2);
    const auto a = cache.translate("SELECT 1 FROM DUAL");
    cache.translate("SELECT 2 FROM DUAL");
    cache.translate("SELECT 1 FROM DUAL");  // now the most recent
    cache.translate("SELECT 3 FROM DUAL");  // evicts SELECT 2
    EXPECT_EQ(cache.size(), 2u);
    // The same pointer shows that the repeated use above saved this entry when the third text came
    // in.
    EXPECT_EQ(cache.translate("SELECT 1 FROM DUAL").get(), a.get());
    EXPECT_EQ(a->sqlite, "SELECT 1 FROM DUAL");
}

TEST(CacheTest, SharedAcrossThreads) {
    TranslationCache cache({}, 8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < 200; ++i) {
                // Twelve different texts compete for eight places, so threads evict entries while
                // others are still reading their results.
                const std::string sql =
                    "SELECT " + std::to_string((i + t) % 12) + " FROM DUAL WHERE A = :a";
                const auto result = cache.translate(sql);
                ASSERT_TRUE(result->ok());
                ASSERT_EQ(result->sqlite,
                          "SELECT " + std::to_string((i + t) % 12) + " FROM DUAL WHERE A = ?1");
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_LE(cache.size(), 8u);
}

}  // namespace
}  // namespace erpdb::sql

// QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL as the error window uses it after a failed posting.

#include <gtest/gtest.h>

#include "DemoDatabase.h"
#include "platform/erpdb/packages/PKG_INCONSISTENCIA_CONTABIL.h"

namespace erpdb {
namespace {

// Follows accounting notes from a session's pending list into a table and out again. Adding a note
// only puts it on the list, recording writes the list to the table, and clearing removes the
// session's rows and pending notes. Because the list belongs to the session and not to the
// transaction, it outlives a rollback, and a failed recording can be tried again. The tests act
// through the three blocks below or the package's C++ functions, and look at the table with the
// form's own query.
constexpr const char* kAdiciona =
    "BEGIN QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA("
    ":EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO); END;";
constexpr const char* kGrava =
    "BEGIN QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;";
constexpr const char* kZera =
    "BEGIN QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;";

class PkgInconsistenciaContabilTest : public testing::SharedDemoDatabaseTest {
  protected:
    // Company and species are fixed and the key is built from the document, so "1002" gives the
    // key NS-1002. The tests vary only what they later check.
    void adiciona(Connection& c, double data, const char* documento, const std::string& descricao) {
        c.executeBlock(kAdiciona, {{"EMPRESA", Value(1)},
                                   // clang-format off
                                   {"DATA", Value(data)},
                                   {"CHAVE", Value("NS-" + std::string(documento))},
                                   {"ESPECIE", Value("NFS")},
                                   {"DOCUMENTO", Value(documento)},
                                   // clang-format on
                                   {"DESCRICAO", Value(descricao)}});
    }

    // The inconsistency form's query.
    static Result lista(Connection& c) {
        // The tests read these columns by position: 0 is the company, 1 the date, 4 the document,
        // 5 the full description and 6 the cut one. A column added to the table would shift the
        // last index.
        return c.execute(
            "SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO FROM "
            "QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO I "
            "ORDER BY DATA, ESPECIE");
    }

    std::unique_ptr<Connection> demo = db().openDemo();
};

TEST_F(PkgInconsistenciaContabilTest, RecordsListsAndClearsTheSessionsNotes) {
    // 300 characters exceed the query's cut of 250, so the full and the shortened description can
    // be told apart.
    const std::string longa(300, 'x');
    adiciona(*demo, 45300.0, "1002", "Conta contábil não informada para o produto 1002");
    // The earlier date is added second, so it can come first below only through the ORDER BY.
    adiciona(*demo, 45299.0, "1001", longa);

    demo->executeBlock(kGrava);
    Result rows = lista(*demo);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0][4], Value("1001")) << "ordered by DATA";
    EXPECT_EQ(rows.rows[0][6].asText().size(), 250u);
    EXPECT_EQ(rows.rows[0][5].asText(), longa);
    EXPECT_EQ(rows.rows[1][5], Value("Conta contábil não informada para o produto 1002"));

    demo->executeBlock(kGrava);
    EXPECT_EQ(lista(*demo).rows.size(), 2u) << "recording twice writes nothing twice";

    auto other = db().openSupervisor();
    EXPECT_TRUE(lista(*other).rows.empty()) << "another session never sees these rows";
    // Clearing from a second session must touch only that session's rows; the demo session still
    // finds its two afterwards.
    other->executeBlock(kZera);

    EXPECT_EQ(lista(*demo).rows.size(), 2u) << "another session's clean-up leaves these rows";
    demo->executeBlock(kZera);
    EXPECT_TRUE(lista(*demo).rows.empty());
    EXPECT_TRUE(packages::inconsistenciasPendentes(demo->session()).empty());
}

TEST_F(PkgInconsistenciaContabilTest, NotesSurviveTheRollbackOfTheFailedPosting) {
    // The update stands for the posting that fails. The note is added inside the same transaction,
    // so the rollback would take it too if it were kept as a table row.
    demo->begin();
    demo->execute("UPDATE QUARN_VEN.PEDIDO SET VALOR = 1 WHERE SEQUENCIAL_PEDIDO = 1");
    // The values follow the block's parameter order: company, date, key, species, document,
    // description. The .5 in the date is half a day and shows that the time survives the
    // recording.
    packages::adicionaInconsistencia(
        demo->session(), {Value(2), Value(45000.5), Value("CH"), Value("NFE"), Value("77"),
                          Value("Histórico padrão inexistente")});
    demo->rollback();

    ASSERT_EQ(packages::inconsistenciasPendentes(demo->session()).size(), 1u);
    demo->executeBlock(kGrava);
    Result rows = lista(*demo);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].asInteger(), 2);
    EXPECT_EQ(rows.rows[0][1].asDouble(), 45000.5);
    EXPECT_EQ(rows.rows[0][5], Value("Histórico padrão inexistente"));
}

TEST_F(PkgInconsistenciaContabilTest, EmptyRecordingLeavesTheTableEmpty) {
    // With no notes, recording and clearing must both run without an error and write nothing.
    demo->executeBlock(kGrava);
    EXPECT_TRUE(lista(*demo).rows.empty());
    demo->executeBlock(kZera);
    EXPECT_TRUE(lista(*demo).rows.empty());
}

TEST_F(PkgInconsistenciaContabilTest, FailedRecordingKeepsTheNotes) {
    adiciona(*demo, 45300.0, "1", "primeira");
    adiciona(*demo, 45301.0, "2", "segunda");
    // Fail each statement of the recording in turn (the second insert included): every failure
    // leaves no row and keeps both notes for the next try.
    int failures = 0;
    // Each round makes a later statement fail. Once n is past the last statement of the recording,
    // the block succeeds and the loop ends; the limit of 20 only stops a run that never succeeds.
    for (int n = 1; n < 20; ++n) {
        demo->testing_failNthStatement(n);
        try {
            demo->executeBlock(kGrava);
            demo->testing_failNthStatement(0);
        } catch (const Error&) {
            ++failures;
            // The failure is switched off before the checks, so that it cannot hit the query in
            // lista or the next round.
            demo->testing_failNthStatement(0);
            EXPECT_TRUE(lista(*demo).rows.empty()) << "failure at statement " << n;
            EXPECT_EQ(packages::inconsistenciasPendentes(demo->session()).size(), 2u)
                << "failure at statement " << n;
            continue;
        }
        break;
    }
    // Without this check, a failure switch that never fired would let the first round succeed and
    // the test pass with nothing proved.
    EXPECT_GE(failures, 2) << "both inserts were made to fail";
    EXPECT_EQ(lista(*demo).rows.size(), 2u) << "the first run without a failure records both";
}

}  // namespace
}  // namespace erpdb

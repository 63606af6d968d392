#pragma once
// The engine tests' fixture: a fresh test database with a small table of known rows
// (QUARN_VEN.T_ENGINE) and its child table, plus helpers that run SQL and show rows as text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/erpdb/TestDatabase.h"

namespace erpdb::testing {

// Rows as text, one string per row, values joined by "|" in toDebugString form:
// "1|'Ana'|NULL|1.5".
std::vector<std::string> rowsOf(const Result& r);

class EngineTest : public ::testing::Test {
  protected:
    // T_ENGINE: ID NUMBER(5) primary key, NOME VARCHAR2(30) not null, VALOR NUMBER(15,2),
    // DATA DATE; rows (1,'Ana',10.5,2024-01-31), (2,'bruno',NULL,2024-02-29 12:00),
    // (3,'Ângela',-2.25,NULL), (4,'Zé',0,2023-12-31).
    // T_ENGINE_ITEM: ID NUMBER(5) primary key, ID_ENGINE NUMBER(5) references T_ENGINE(ID).
    // Sequence QUARN_VEN.SQ_ENGINE starting at 10.
    EngineTest();

    Connection& conn() { return db_.connection(); }
    std::vector<std::string> rows(const std::string& sql, const Binds& binds = {}) {
        return rowsOf(conn().execute(sql, binds));
    }
    // The error text an Oracle statement raises ("" when it raises none).
    std::string errorOf(const std::string& sql, const Binds& binds = {});
    std::int64_t count(const std::string& table);
    // Registers on conn(): QUARN_VEN.PKG_TESTE.DOBRO(P_VALOR) = 2 * P_VALOR,
    // QUARN_VEN.PKG_TESTE.CONSTANTE = 7, QUARN_VEN.PKG_TESTE.LINHAS(P_QTDE) -> rows (N, TEXTO)
    // 1..P_QTDE with 'linha N', QUARN_VEN.PKG_TESTE.FALHA(P_TEXTO) raising ORA-20001 P_TEXTO,
    // QUARN_VEN.PKG_TESTE.SOMA(P_A, P_B default 10, P_SOMA out) and
    // QUARN_VEN.PKG_TESTE.GRAVA(P_ID) inserting (P_ID, 'gravado') into T_ENGINE.
    void addTestRoutines();

    TestDatabase db_;
};

}  // namespace erpdb::testing

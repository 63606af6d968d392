// The grid state across a reload: ungrouped, grouped, grouped more deeply than when saved, a
// record moved to another group, and a failing restore.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/GridView.h"
#include "platform/ui/GridViewData.h"
#include "stock/TcxGridStatus.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace {

using U_ConsultaEstoqueVendas::TcxGridStatus;

struct Registro {
    int chave;
    const char* familia;
    const char* linha;
};

class GridStatusTest : public ::testing::Test {
  protected:
    GridStatusTest() {
        Data_Base.adopt(&db.connection());
        q.setDatabase(&Data_Base);
        view.setDataSource(&ds);
        view.setKeyFieldNames("K");
        for (const char* campo : {"K", "F", "L"})
            view.createColumn(std::string("c") + campo, campo);
    }
    ~GridStatusTest() override { Data_Base.detach(); }

    // Reads `registros` again, in their order, as a search does.
    void carrega(const std::vector<Registro>& registros) {
        std::string sql;
        for (const Registro& r : registros)
            sql += (sql.empty() ? "" : " UNION ALL ") + std::string("SELECT ") +
                   std::to_string(r.chave) + " K, '" + r.familia + "' F, '" + r.linha +
                   "' L FROM DUAL";
        q.close();
        q.sql().setText(sql);
        q.open();
    }
    void agrupa(int niveis) {
        std::vector<ui::GridColumn*> colunas = {view.columnByFieldName("F"),
                                                view.columnByFieldName("L")};
        colunas.resize(static_cast<std::size_t>(niveis));
        dados.setGroupColumns(colunas);
    }
    // The display rows as "G<level>:<key>" or "<key>".
    std::vector<std::string> linhas() {
        std::vector<std::string> out;
        for (int i = 0; i < dados.rowCount(); ++i) {
            const ui::ViewRow r = dados.row(i);
            const std::string chave = view.displayText(r.recordIndex, *view.columnByFieldName("K"));
            out.push_back(r.group ? "G" + std::to_string(r.level) + ":" + chave : chave);
        }
        return out;
    }
    std::string chaveDa(int linha) {
        return linha < 0
                   ? "none"
                   : view.displayText(dados.row(linha).recordIndex, *view.columnByFieldName("K"));
    }
    std::vector<std::string> selecionadas() {
        std::vector<std::string> out;
        for (int i : dados.selectedRows()) out.push_back(linhas().at(static_cast<std::size_t>(i)));
        return out;
    }
    int linhaDe(const std::string& texto) {
        const auto l = linhas();
        return static_cast<int>(std::find(l.begin(), l.end(), texto) - l.begin());
    }

    erpdb::testing::TestDatabase db;
    data::Database Data_Base{"Data_Base"};
    data::Query q;
    data::DataSource ds{&q};
    ui::GridTableView view;
    ui::GridViewData dados{view};
};

TEST_F(GridStatusTest, UngroupedStateFollowsTheKeysWhileRowsMoveAndVanish) {
    carrega({{1, "A", "x"}, {2, "A", "x"}, {3, "B", "y"}, {4, "B", "y"}});
    dados.selectRow(1);
    dados.selectRow(3);
    dados.selectColumns(1, 2);
    dados.setFocusedRowIndex(3);
    dados.setTopRowIndex(1);
    const TcxGridStatus estado(dados);
    EXPECT_EQ(estado.SelStartItem, 1);
    EXPECT_EQ(estado.SelEndItem, 2);
    ASSERT_TRUE(estado.AFocusedRow);
    EXPECT_EQ(estado.AFocusedRow->ALevel, 0);

    carrega({{5, "C", "z"}, {4, "B", "y"}, {3, "B", "y"}, {1, "A", "x"}});  // 2 is gone
    EXPECT_TRUE(dados.selectedRows().empty());
    estado.Restore(dados);
    EXPECT_EQ(selecionadas(), (std::vector<std::string>{"4"})) << "2 vanished";
    EXPECT_EQ(dados.selectedColumns(), (std::vector<int>{1, 2}));
    EXPECT_EQ(chaveDa(dados.focusedRowIndex()), "4");
    EXPECT_EQ(q.fieldByName("K").asString(), "4") << "focusing a data row moves the dataset";
    EXPECT_EQ(dados.topRowIndex(), 0) << "the top row was 2, which is gone: the view keeps its own";
    EXPECT_EQ(dados.paintCount(), 1);
    EXPECT_FALSE(dados.isUpdating());

    // An empty snapshot clears the selection and selects nothing itself; no column range.
    carrega({{1, "A", "x"}});
    const TcxGridStatus vazio(dados);
    EXPECT_EQ(vazio.SelStartItem, -1);
    EXPECT_FALSE(vazio.AFocusedRow);
    dados.selectRow(0);
    vazio.Restore(dados);
    EXPECT_TRUE(dados.selectedRows().empty());
    EXPECT_TRUE(dados.selectedColumns().empty());
}

TEST_F(GridStatusTest, GroupsComeBackThroughTheirRecordsAtTheirLevel) {
    agrupa(2);
    carrega({{1, "A", "x"}, {2, "A", "y"}, {3, "B", "y"}, {4, "C", "z"}});
    EXPECT_EQ(linhas(), (std::vector<std::string>{"G0:1", "G0:3", "G0:4"}));
    dados.expand(linhaDe("G0:1"));
    dados.expand(linhaDe("G1:2"));
    dados.expand(linhaDe("G0:4"));  // C opened; its line z stays closed
    EXPECT_EQ(linhas(),
              (std::vector<std::string>{"G0:1", "G1:1", "G1:2", "2", "G0:3", "G0:4", "G1:4"}));
    dados.setFocusedRowIndex(linhaDe("2"));
    const TcxGridStatus estado(dados);
    ASSERT_EQ(estado.GroupRecords.size(), 3u);
    EXPECT_EQ(estado.AFocusedRow->ALevel, 2);

    // Record 2 moved to family B; family A keeps record 1; C is gone.
    carrega({{1, "A", "x"}, {2, "B", "w"}, {3, "B", "y"}});
    dados.collapseAll();
    estado.Restore(dados);
    // A opens through record 1; the group of record 2 at level 0 is now B, at level 1 "B/w",
    // both opened, and the focus on 2 (which expanded its groups on the way).
    EXPECT_EQ(linhas(), (std::vector<std::string>{"G0:1", "G1:1", "G0:2", "G1:2", "2", "G1:3"}));
    EXPECT_EQ(chaveDa(dados.focusedRowIndex()), "2");
}

TEST_F(GridStatusTest, DeeperGroupingReturnsTheGroupRowThatHoldsTheRecord) {
    carrega({{1, "A", "x"}, {2, "A", "y"}, {3, "B", "y"}});
    agrupa(1);
    dados.expand(linhaDe("G0:1"));
    dados.selectRow(linhaDe("2"));
    dados.setFocusedRowIndex(linhaDe("2"));
    const TcxGridStatus estado(dados);
    EXPECT_EQ(estado.SelectedRecords.at(0)->ALevel, 1);

    agrupa(2);
    estado.Restore(dados);
    // Saved at level 1: the line group "A/y" (level 1) that holds record 2 stands in for it.
    EXPECT_EQ(linhas(), (std::vector<std::string>{"G0:1", "G1:1", "G1:2", "G0:3"}));
    EXPECT_EQ(selecionadas(), (std::vector<std::string>{"G1:2"}));
    EXPECT_EQ(linhas().at(static_cast<std::size_t>(dados.focusedRowIndex())), "G1:2");
}

TEST_F(GridStatusTest, AFailingRestoreTurnsPaintingBackOnAndReportsTheError) {
    carrega({{1, "A", "x"}, {2, "B", "y"}});
    dados.selectRow(0);
    const TcxGridStatus estado(dados);
    view.setKeyFieldNames("K;NAO_EXISTE");
    EXPECT_THROW(estado.Restore(dados), ui::Error);
    EXPECT_FALSE(dados.isUpdating());
    EXPECT_EQ(dados.paintCount(), 1);
}

}  // namespace

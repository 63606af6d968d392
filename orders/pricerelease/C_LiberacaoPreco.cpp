/*
 * Builds the list form in its constructor: first the statements of the datasets, then the controls
 * that show them. DS_MainTable feeds the grid and DS_Empresa fills the company selector. No query
 * is opened and no click handler is bound here, so the form shows no data until a user of the
 * class supplies the company and opens the datasets.
 */
#include "orders/pricerelease/C_LiberacaoPreco.h"

#include "framework/U_QUARN.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "platform/ui/Builder.h"

namespace C_LiberacaoPreco {

namespace {

// Prepares a query without opening it; the statement pointer comes from SqlLiberacaoPreco.
void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

}  // namespace

TCF_LiberacaoPreco::TCF_LiberacaoPreco() {
    setCaption("Liberação de Preço");
    MainTable.setName("MainTable");
    MainTable.setDatabaseName(U_QUARN::kDataBase);
    MainTable.sql().setText(SqlLiberacaoPreco::MainTable);
    // The parameter gets its type up front and is left null, so a company must be assigned before
    // the list is opened for it.
    MainTable.paramByName("CODIGO_EMPRESA").setDataType(data::FieldType::Float);
    MainTable.paramByName("CODIGO_EMPRESA").clear();
    // Separate insert, modify and delete statements for writing rows of the list back; they have
    // to keep matching the columns of the MainTable statement.
    UPD_MainTable.insertSql().setText(SqlLiberacaoPreco::UPD_MainTable_Insert);
    UPD_MainTable.modifySql().setText(SqlLiberacaoPreco::UPD_MainTable_Modify);
    UPD_MainTable.deleteSql().setText(SqlLiberacaoPreco::UPD_MainTable_Delete);
    consulta(Q_Empresa, "Q_Empresa", SqlLiberacaoPreco::Empresa);
    consulta(Q_Parametros, "Q_Parametros", SqlLiberacaoPreco::Parametros);

    Panel1 = ui::add<ui::Panel>(*this, "Panel1").parent(*this).align(ui::Align::Top);
    Label1 = ui::add<ui::Label>(*this, "Label1").parent(*Panel1).caption("Empresa");
    DBLookupComboBox1 = ui::add<ui::DBLookupComboBox>(*this, "DBLookupComboBox1").parent(*Panel1);
    // The selector lists companies by RAZAO_SOCIAL while CODIGO_EMPRESA is the key behind the
    // chosen row.
    DBLookupComboBox1->setListSource(&DS_Empresa);
    DBLookupComboBox1->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->setListField("RAZAO_SOCIAL");

    DBGrid1 = ui::add<ui::DBGrid>(*this, "DBGrid1").parent(*this).align(ui::Align::Client);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("Data", "Data", 80);
    DBGrid1->addColumn("Cliente", "Cliente", 200);
    DBGrid1->addColumn("Produto", "Produto", 200);
    DBGrid1->addColumn("Preço Anterior", "Anterior");
    DBGrid1->addColumn("Preço Liberado", "Liberado");
    DBGrid1->addColumn("Representante", "Representante", 200);
    // Grid is inherited; it must point at this form's grid, so it is set once DBGrid1 exists.
    Grid = DBGrid1;

    Panel2 = ui::add<ui::Panel>(*this, "Panel2").parent(*this).align(ui::Align::Bottom);
    SpeedButton1 = ui::add<ui::SpeedButton>(*this, "SpeedButton1")
                       .parent(*Panel2)
                       .caption("Planilha de Liberação");
}

const ui::ClassInfo& TCF_LiberacaoPreco::classInfo() const {
    // Qualified because orders::kinds holds a ClassInfo constant with the same name as this class.
    return orders::kinds::TCF_LiberacaoPreco;
}

}  // namespace C_LiberacaoPreco

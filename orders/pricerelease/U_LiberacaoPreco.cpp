/*
 * Runs the list of price releases of one company and hands single records to the record form.
 * Choosing a company reopens both MainTable and Q_Parametros for its key, so the rows and the
 * settings the record form reads belong to the same company. The new, change and delete buttons
 * and a double click on the grid meet in one handler that picks the action by its sender. A new
 * row takes its defaults in MainTable's insert event. The release sheet runs modally, and the list
 * is read again after it.
 */
#include "orders/pricerelease/U_LiberacaoPreco.h"

#include "framework/U_QUARN.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "orders/pricerelease/U_LiberacaoPrecoProduto.h"
#include "platform/ui/Application.h"

namespace U_LiberacaoPreco {

TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

TF_LiberacaoPreco::TF_LiberacaoPreco() {
    MainTable.afterInsert = [this](data::Dataset& d) { MainTableAfterInsert(d); };
    MainTable.beforePost = [this](data::Dataset& d) { MainTableBeforePost(d); };
    B_Novo->onClick.bind(this, &TF_LiberacaoPreco::B_NovoClick);
    B_Altera->onClick.bind(this, &TF_LiberacaoPreco::B_NovoClick);
    B_Exclui->onClick.bind(this, &TF_LiberacaoPreco::B_NovoClick);
    DBGrid1->onDblClick.bind(this, &TF_LiberacaoPreco::B_NovoClick);
    DBGrid1->onTitleClick.bind(this, &TF_LiberacaoPreco::DBGrid1TitleClick);
    DBLookupComboBox1->onChange.bind(this, &TF_LiberacaoPreco::DBLookupComboBox1CloseUp);
    SpeedButton1->onClick.bind(this, &TF_LiberacaoPreco::SpeedButton1Click);
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() {
    // MainTable belongs to the base class and outlives this part of the object. Both handlers
    // captured this, so they are dropped before an event could reach a list already half
    // destroyed.
    MainTable.afterInsert = nullptr;
    MainTable.beforePost = nullptr;
    // Another instance may have taken the global meanwhile; only a pointer to this one is cleared.
    if (F_LiberacaoPreco == this) F_LiberacaoPreco = nullptr;
}

const ui::ClassInfo& TF_LiberacaoPreco::classInfo() const {
    return orders::kinds::TF_LiberacaoPreco;
}

void TF_LiberacaoPreco::FormCreate(ui::Component* Sender) {
    TCF_LiberacaoPreco::FormCreate(Sender);
    // The record form gets this list twice: as its owner and as the list whose dataset it edits.
    F_LiberacaoPrecoDetalhe = &ui::createForm<U_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe>(
        *this, "F_LiberacaoPrecoDetalhe", *this);
    // Q_Parametros needs a company before any is chosen, so it starts with the first row of
    // Q_Empresa, or with null when there is none. B_LocalizaClick later moves it to the chosen
    // one.
    Q_Empresa.open();
    Q_Parametros.close();
    Q_Parametros.paramByName("CODIGO_EMPRESA")
        .setValue(Q_Empresa.isEmpty() ? data::Variant::null()
                                      : Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    Q_Parametros.open();
}

void TF_LiberacaoPreco::FormShow(ui::Component* Sender) {
    TCF_LiberacaoPreco::FormShow(Sender);
    DBLookupComboBox1->chooseKey(U_QUARN::EmpresaAtual());
    B_Localiza->click();
}

void TF_LiberacaoPreco::FormDestroy(ui::Component* Sender) {
    TCF_LiberacaoPreco::FormDestroy(Sender);
    // The record form keeps a reference to this list, so it goes first. The null check lets this
    // run when the form was never created or is already gone.
    if (F_LiberacaoPrecoDetalhe != nullptr) {
        destroyComponent(*F_LiberacaoPrecoDetalhe);
        F_LiberacaoPrecoDetalhe = nullptr;
    }
}

void TF_LiberacaoPreco::B_LocalizaClick(ui::Component* Sender) {
    TCF_LiberacaoPreco::B_LocalizaClick(Sender);
    const data::Variant empresa = DBLookupComboBox1->keyValue();
    MainTable.close();
    MainTable.paramByName("CODIGO_EMPRESA").setValue(empresa);
    MainTable.open();
    // The settings follow the list: Descentralizada in the record form reads them to decide how
    // price tables are searched, and a row left from another company would steer that search
    // wrongly.
    Q_Parametros.close();
    Q_Parametros.paramByName("CODIGO_EMPRESA").setValue(empresa);
    Q_Parametros.open();
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp(ui::Component*) {
    B_LocalizaClick(DBLookupComboBox1);
}

void TF_LiberacaoPreco::B_NovoClick(ui::Component* Sender) {
    // The sender is compared by pointer, so a caller can pass a button without clicking it. For
    // that reason the delete branch tests isEnabled itself.
    if (Sender == B_Novo) {
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    } else if (Sender == B_Altera || Sender == DBGrid1) {
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    } else if (Sender == B_Exclui && B_Exclui->isEnabled()) {
        int retorno = 0;
        F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, retorno);
    }
}

void TF_LiberacaoPreco::MainTableAfterInsert(data::Dataset&) {
    MainTable.fieldByName("ID_LIBERACAO_PRECO")
        .setAsFloat(U_QUARN::ProximoSequencial("QUARN_VEN.SQ_LIBERACAO_PRECO"));
    MainTable.fieldByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
    // Only the whole days are kept: 45000.75 becomes 45000, the same day at midnight.
    MainTable.fieldByName("Data").setValue(data::DateTime{
        static_cast<double>(static_cast<long long>(U_QUARN::DataHoraServidor().days))});
    for (const char* c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        MainTable.fieldByName(c).setAsFloat(0);
    MainTable.fieldByName("Usuário Liberação").setAsString(U_QUARN::UsuarioAtual());
    if (U_QUARN::LeConfiguracao("calculo_faturamento").toText() == "METODO_C")
        CopiaUltimaLiberacao();
}

// With "METODO_C" a new release starts from the company's latest one: same agent, customer,
// table and condition; product, prices and quantity stay empty.
void TF_LiberacaoPreco::CopiaUltimaLiberacao() {
    data::Query& q = consultas.Abre(SqlLiberacaoPreco::UltimaLiberacao,
                                    {{"CODIGO_EMPRESA", DBLookupComboBox1->keyValue()}});
    if (!q.isEmpty()) {
        // Each pair is the field in MainTable and the column it is filled from. Keys and display
        // texts are both copied, because the record form's exit handlers, which would look the
        // texts up, do not run here.
        const std::pair<const char*, const char*> campos[] = {
            {"CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE"},
            {"CODIGO_CLIENTE", "CODIGO_CLIENTE"},
            {"SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO"},
            {"SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"},
            {"CODIGO_ENTIDADE_REPRESENTANTE", "CODIGO_ENTIDADE_REPRESENTANTE"},
            {"Representante", "REPRESENTANTE"},
            {"CODIGO_ENTIDADE_CLIENTE", "CODIGO_ENTIDADE_CLIENTE"},
            {"Cliente", "CLIENTE"},
            {"Número Tabela", "NUMERO_TABELA"},
            {"Tabela Preço", "TABELA_PRECO"},
            {"Condição Pagamento", "CONDICAO_PAGAMENTO"},
            {"CODIGO_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"}};
        for (const auto& [campo, coluna] : campos)
            MainTable.fieldByName(campo).setValue(q.fieldByName(coluna).value());
    }
    q.close();
}

void TF_LiberacaoPreco::MainTableAfterOpen(data::Dataset& DataSet) {
    TCF_LiberacaoPreco::MainTableAfterOpen(DataSet);
    for (const char* c :
         {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        MainTable.fieldByName(c).setDisplayFormat("##,###,##0.0000");
    MainTable.fieldByName("COMISSAO").setDisplayFormat("##,###,##0.00");
}

void TF_LiberacaoPreco::SpeedButton1Click(ui::Component*) {
    auto& planilha = ui::createForm<U_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto>(
        *this, "F_LiberacaoPrecoProduto");
    U_LiberacaoPrecoProduto::F_LiberacaoPrecoProduto = &planilha;
    // Runs on the normal path and on an exception alike. The global is cleared before the sheet is
    // destroyed, so it never points to a dead form.
    auto libera = [&] {
        U_LiberacaoPrecoProduto::F_LiberacaoPrecoProduto = nullptr;
        destroyComponent(planilha);
    };
    try {
        planilha.showModal();
    } catch (...) {
        libera();
        throw;
    }
    libera();
    // Reads the rows again with the company parameter last set, so releases stored meanwhile
    // appear. An exception from the sheet skips this.
    MainTable.close();
    MainTable.open();
}

void TF_LiberacaoPreco::B_PrintClick(ui::Component* Sender) {
    Grid = DBGrid1;
    TCF_LiberacaoPreco::B_PrintClick(Sender);
}

void TF_LiberacaoPreco::DBGrid1TitleClick(ui::Component*, ui::DBGridColumn& Column) {
    CliqueTitulo(Column);
}

}  // namespace U_LiberacaoPreco

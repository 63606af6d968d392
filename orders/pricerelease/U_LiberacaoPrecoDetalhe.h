#pragma once
// TF_LiberacaoPrecoDetalhe: the record form of one price release. It edits the current row of the
// release list's MainTable (the list hands itself over at creation and opens this form through
// NovoRegistro/AlteraRegistro), fills the names, suggests a table and a payment condition for a
// customer, takes the table price of a new release and warns about a price outside the user's
// bands (the save checks themselves are the list's, run on every save).
//
// Opened for an order item (vLiberacaoTelaPedido not empty; only element 0 counts) the release is
// filled from the item, its key fields and quantity locked; the released price, "Forçar Venda
// Liberada", "Liberar Rede" and the commission and cost switches stay editable.

#include <string>
#include <vector>

#include "framework/Consultas.h"
#include "orders/pricerelease/C_LiberacaoPrecoDetalhe.h"
#include "platform/data/Variant.h"
#include "platform/ui/Keys.h"

namespace C_LiberacaoPreco {
class TCF_LiberacaoPreco;
}

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_LiberacaoPrecoDetalhe{"TF_LiberacaoPrecoDetalhe",
                                                        &orders::kinds::TCF_LiberacaoPrecoDetalhe};
}

namespace U_LiberacaoPrecoDetalhe {

// What the order form hands over for the item in focus, in this order.
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;        // the customer's entity code
    double CODIGO_EMPRESA = 0;        // the order's company
    double CODIGO_REPRESENTANTE = 0;  // the agent's entity code
    double SEQUENCIAL_TABELA_PRECO = 0;
    std::string NUMERO_TABELA;
    std::string CODIGO_PRODUTO;  // the item's product code (codes are texts)
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;  // the item's unit price
    data::DateTime DATA;        // the order's issue date
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    std::string CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

class TF_LiberacaoPrecoDetalhe : public C_LiberacaoPrecoDetalhe::TCF_LiberacaoPrecoDetalhe {
  public:
    explicit TF_LiberacaoPrecoDetalhe(C_LiberacaoPreco::TCF_LiberacaoPreco& lista);
    const ui::ClassInfo& classInfo() const override;

    // True from the end of each show until the form closes; the switches act only then.
    bool Ativo = false;
    // Non-empty while the release is opened for an order item; element 0 alone is used.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::CloseAction& Action) override;
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void AdrockDBDateTimeEdit1Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void AdrockDBCheckBox1Click(ui::Component* Sender);
    void cxDBCheckBox1Click(ui::Component* Sender);
    void SpeedButton2Click(ui::Component* Sender);
    void SpeedButton8Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void CarregaLiberacaoTelaPedido();
    void PreencheTabelaCondicao();
    void AbreTabelasPrecoCliente();
    void AbreCondicoesPagamentoCliente();
    void HabilitaCondicao(bool on);
    void ExibeQuantidadePrevista(bool on);

  private:
    data::Field& Campo(const char* nome) const;
    bool EmEdicao() const;
    bool Inserindo() const;
    bool Alterado() const;
    // Puts the release in editing when it is in neither editing nor insert state.
    void Edita();
    double Descentralizada() const;
    data::Variant EmpresaDaLiberacao() const;
    // The entity exits: the agent's or the customer's key and name from its entity code.
    void EntidadeExit(const char* codigoEntidade, const char* tabela, const char* chave,
                      const char* nome, const char* naoCadastrado, const char* inativo,
                      ui::DBEdit& edit);
    void BuscaPrecoTabelaNovo();
    void TravaChaves(bool travadas, bool comCor);
    void AplicaChave(ui::DBEdit& edit, ui::SpeedButton& busca, bool travada, bool comCor);
    void AplicaSwitch(ui::DBCheckBox& chave, ui::DBEdit& valor, const char* campo);
    void Pesquisa(ui::DBEdit& edit, const std::string& sql, int resultado, int coluna, int operador,
                  const char* campo, void (TF_LiberacaoPrecoDetalhe::*saida)(ui::Component*));
    std::string CondicoesValidasSql() const;
    void F3(ui::Component* Sender, ui::Key& Key, ui::Shift Shift);
    void Vincula();

    C_LiberacaoPreco::TCF_LiberacaoPreco& lista;
    framework::Consultas consultas;
};

}  // namespace U_LiberacaoPrecoDetalhe

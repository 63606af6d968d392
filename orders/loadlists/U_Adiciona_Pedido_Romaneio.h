#pragma once
// TF_AdicionaPedidoRomaneio ("Adiciona Pedido ao Romaneio"): the screen on which a user creates
// a load list or opens one, moves orders into it and out of it, changes their loading order and
// releases it to expedition. TF_AdicionaPedidoRomaneioCarregamento is its loading-order variant
// (the company's utiliza_ordem_carregamento not 0): the same screen with the profile
// `carregamento`, whose differences are named where they apply.
//
// What stays true:
// - One company per list: the picker, "Romaneio" and the open-list test see only the screen's
//   company.
// - Marchant orders travel alone: a list holding one takes no other order, and a Marchant order
//   joins only an empty list. The load-list screen leaves them out of a mixed selection.
// - Every order joins through the order list's overdue-customer check (consent), and only while
//   it is on no list.
// - Closing with No from a list chosen in the picker takes out only the orders this showing
//   added.

#include <memory>
#include <string>
#include <vector>

#include "framework/C_Form5.h"
#include "orders/loadlists/EstadoRomaneio.h"
#include "orders/loadlists/ListaRomaneio.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Lists.h"

namespace U_Adiciona_Pedido_Romaneio {

class TF_AdicionaPedidoRomaneio : public C_Form5::TF_Single_Form5 {
  public:
    // The designed size and the fixed parts of the layout.
    static constexpr int kLarguraProjetada = 1024;
    static constexpr int kAlturaProjetada = 700;
    static constexpr int kAlturaFiltros = 72;
    static constexpr int kAlturaRodape = 30;
    static constexpr int kLarguraBotoes = 50;
    static constexpr int kLarguraSetas = 40;
    static constexpr int kLarguraObservacoes = 84;

    explicit TF_AdicionaPedidoRomaneio(bool carregamento = false);

    // ---- Set by the opener before showing ----
    loadlists::ListaRomaneio* lista = nullptr;
    // 'R': by sales region; anything else: by sales team.
    std::string vFiltro_digitacao_pedido;
    // Narrows the order grid to the orders the order list handed over (key 2).
    void FiltraPedidosEntregues();

    // ---- Screen state ----
    loadlists::EstadoRomaneio estado;
    int FIsRegiao = 0;
    int FIsEquipe = 0;
    // The order query as chosen when shown (with the hand-over, when any).
    std::string FSQLRomaneio;

    // ---- Datasets ----
    data::Query Q_Pedidos;
    data::DataSource DS_Pedidos{&Q_Pedidos};
    data::Query Q_Pedido_Romaneio;
    data::DataSource DS_Pedido_Romaneio{&Q_Pedido_Romaneio};

    // ---- Handlers ----
    void FormShow(ui::Component* sender);
    void FormClose(ui::Component* sender, ui::CloseAction& action);
    void b_AdicionaClick(ui::Component* sender);
    void b_Adiciona_TodosClick(ui::Component* sender);
    void b_RemoveClick(ui::Component* sender);
    void b_Remove_TodosClick(ui::Component* sender);
    void b_SobeClick(ui::Component* sender);
    void b_DesceClick(ui::Component* sender);
    void b_RomaneioClick(ui::Component* sender);
    void b_EnviarClick(ui::Component* sender);
    void chkMeusPedidosClick(ui::Component* sender);
    void CHK_FiltroDataClick(ui::Component* sender);
    void B_FiltrarClick(ui::Component* sender);
    void rdgNomeSocialRazaoSocialClick(ui::Component* sender);
    void Q_PedidosBeforeOpen(data::Dataset& dataset);
    void Q_PedidosAfterOpen(data::Dataset& dataset);
    void Q_Pedido_RomaneioAfterOpen(data::Dataset& dataset);
    void Q_Pedido_RomaneioAfterScroll(data::Dataset& dataset);
    // A click on a grid's title sorts its query by that column (the order grid; on the
    // loading-order screen the list's grid too).
    void CliqueTitulo(ui::GridTableView& view, ui::GridColumn& coluna);
    // Lays the groups side by side for the form's new width.
    void FormCanResize(ui::Component* sender, int& novaLargura, int& novaAltura,
                       bool& redimensiona);

    // ---- Components ----
    ui::SpeedButton* b_Enviar = nullptr;
    ui::SpeedButton* b_Romaneio = nullptr;
    ui::CheckBox* chkMeusPedidos = nullptr;
    ui::RadioGroup* rdgNomeSocialRazaoSocial = nullptr;
    ui::CheckBox* CHK_FiltroData = nullptr;
    ui::DateEdit* DataInicialFiltro = nullptr;
    ui::DateEdit* DataFinalFiltro = nullptr;
    ui::SpeedButton* B_Filtrar = nullptr;
    ui::Label* lblObservacoes = nullptr;
    ui::Edit* edtObservacoes = nullptr;
    ui::GroupBox* gbPedidos = nullptr;
    ui::Grid* grdPedidos = nullptr;
    ui::GridLevel* grdPedidosLevel = nullptr;
    ui::GridTableView* view_Pedidos = nullptr;
    ui::Panel* pnlFiltros = nullptr;
    ui::Panel* pnlBotoes = nullptr;
    ui::Panel* pnlSetas = nullptr;
    ui::Panel* pnlRodape = nullptr;
    ui::SpeedButton* b_Adiciona_Todos = nullptr;
    ui::SpeedButton* b_Adiciona = nullptr;
    ui::SpeedButton* b_Remove_Todos = nullptr;
    ui::SpeedButton* b_Remove = nullptr;
    ui::GroupBox* gbRomaneio = nullptr;
    ui::Grid* grdRomaneio = nullptr;
    ui::GridLevel* grdRomaneioLevel = nullptr;
    ui::GridTableView* view_Romaneio = nullptr;
    ui::SpeedButton* b_Sobe = nullptr;
    ui::SpeedButton* b_Desce = nullptr;
    ui::Label* lblQuantidadePedidos = nullptr;
    ui::Label* lblPeso = nullptr;

    bool carregamento() const { return carregamento_; }

  private:
    void MontaFormulario();
    void MontaBarra();
    void MontaFiltros();
    void MontaBotoes();
    // The groups side by side for a form of `largura` by `altura`.
    void Dispoe(int largura, int altura);
    void MontaGrades();
    void MontaDatasets();

    // ---- The order grid ----
    // Mode, company, period and filters bound; then opened (reopened when open). `fimDoCampo`:
    // the period ends at the list's end-date field as it stands.
    void AbrePedidos(bool fimDoCampo = false);
    double Empresa() const;
    // The focused row's order (and those marked) as joining orders.
    loadlists::PedidoAtribuido PedidoDaLinha(int linha) const;
    bool MarchantNaLinha(int linha) const;

    // ---- The list ----
    bool RomaneioAberto() const;
    double NumeroRomaneio() const;
    void AbreRomaneio();
    void MostraQuantidade();
    void AtualizaPeso();
    void ExisteRomaneioAbertoUsuario();
    void MostraRomaneioAberto();
    void FechaRomaneio();
    // Creates the list from `referencia`, or lets the user pick one (ALTERAR_PEDIDOS 1).
    // False when the user cancelled the picker.
    bool GeraNovoRomaneio(const loadlists::PedidoAtribuido& referencia, bool marchantSozinho);
    void ValidaAlteracaoRomaneioIntegrado(double romaneio);
    void VerificaRomaneioIntegrado(double romaneio);
    // Assigns the orders, numbered after the list's highest loading order when the list was
    // picked (existe_romaneio 1); otherwise the list is renumbered in sort order, except that the
    // loading-order screen puts orders joining an open list last.
    void IncluiPedidos(const std::vector<loadlists::PedidoAtribuido>& pedidos, bool listaNova);
    // ">>" into an open list: each order joins alone, after the list's highest loading order
    // (picked list) or after its last row's; the loading-order screen checks each one's cost
    // object in turn, a refusal keeping the orders that joined before it.
    void IncluiUmAUm(const std::vector<loadlists::PedidoAtribuido>& pedidos);
    void AdicionaAoRomaneioAberto(const std::vector<loadlists::PedidoAtribuido>& normais,
                                  const std::vector<loadlists::PedidoAtribuido>& marchant,
                                  const std::string& deixados, bool referenciaMarchant, bool todos);
    void Renumera();
    void AdicionaPedidos(const std::vector<int>& linhas, bool todos);
    void RetiraLinhas(const std::vector<int>& linhas);
    void ReposicionaRegistro(double pedido);
    void MoveOrdem(const char* rotina);

    bool carregamento_ = false;
    std::string sqlOriginal_;  // the order query as created (marker intact)
    bool filtrarData_ = true;
    // The orders this showing added (closing with No from a picked list takes out only these).
    std::vector<double> adicionadosNestaTela_;
};

class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio {
  public:
    TF_AdicionaPedidoRomaneioCarregamento();
};

}  // namespace U_Adiciona_Pedido_Romaneio

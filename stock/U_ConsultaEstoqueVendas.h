#pragma once
// TF_ConsultaEstoqueVendas: the stock query for sales, the one screen of the second library.
// Per product, grouped by family and line, the physical stock position (stock, ordered, day
// production, blocked, available) of the warehouses in Memo1 or the sales quota (quota, campaign,
// sold, balance, average price), and below it the order items behind the focused product.
//
// What stays true:
// - Every query reads; the only write is the user's stock base in QUARN_RH.FUNCIONARIO and the
//   key table rows of this session (key 1: the search's warehouses; key 3: the picker's).
// - Q_Consulta's rows live in its local cache (an update object without statements): a row
//   refreshed on screen is never written back.
// - Q_ConsultaDetalhe follows the focused product once the first search has linked it.

#include <memory>
#include <string>

#include "framework/bases/C_Consult_Form5.h"
#include "framework/controls/NumEdit.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/print/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/GridViewData.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"
#include "stock/TcxGridStatus.h"

namespace U_ConsultaEstoqueVendas {

inline constexpr ui::ClassInfo kClasse{"TF_ConsultaEstoqueVendas", &bases::kinds::TF_Consult_Form5};

class TF_ConsultaEstoqueVendas : public C_Consult_Form5::TF_Consult_Form5 {
  public:
    // Stores itself in F_ConsultaEstoqueVendas before its creation handlers run.
    TF_ConsultaEstoqueVendas();
    ~TF_ConsultaEstoqueVendas() override;
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    // ---- Handlers ----
    void FormCreate(ui::Component* sender);
    void FormShow(ui::Component* sender);
    void FormClose(ui::Component* sender, ui::CloseAction& action);
    void FormDestroy(ui::Component* sender);
    void B_LocalizaClick(ui::Component* sender) override;
    void RG_BaseEstoqueClick(ui::Component* sender);
    void ckbProducao_DisponivelClick(ui::Component* sender);
    void cxDataEntregaExit(ui::Component* sender);
    void QR_CampanhaFIFOBeforeOpen(data::Dataset& dataset);
    void NumEdit1Exit(ui::Component* sender);
    void SpeedButton1Click(ui::Component* sender);
    void Q_ConsultaAfterOpen(data::Dataset& dataset);
    void Q_ConsultaDetalheAfterOpen(data::Dataset& dataset);
    void B_LigaTimerClick(ui::Component* sender);
    void TimerAtualiacaoAutoTimer(ui::Component* sender);
    void b_AlmoxarifadoClick(ui::Component* sender);
    // Any key released in the product grid: the focused row follows its orders
    // (AtualizaLinhaProduto).
    void DBTVConsultaKeyUp(ui::Component* sender, ui::Key& key, ui::Shift shift);
    void Memo1KeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);
    void Memo1Change(ui::Component* sender);
    void b_AtualizarEstoqueClick(ui::Component* sender);
    void B_DetalhePedidoClick(ui::Component* sender);
    // The report of the products the grid shows (its display rows; a group row stands for its first
    // product) in the preview window.
    void B_ImprimirClick(ui::Component* sender);
    void Q_ConsultaRelAfterOpen(data::Dataset& dataset);
    // The company logo, looked up once per form (a failure is not retried).
    void ppLayoutBeforePrint(print::Report& report);
    // The day-production check box, the warehouse list and the delivery date of the screen.
    void ppHeaderBand2BeforePrint(print::Band& band);
    // A click on the customer's name of an order row: the customer's details, modally.
    void DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick(ui::Component* sender);
    ui::CellStyle DBTVConsultaStylesGetContentStyle(ui::GridTableView& view, int row,
                                                    ui::GridColumn& column);

    // Key table rows for the warehouses of Memo1 under `chave`: 0 alone for an empty memo; each
    // trimmed line that is a warehouse, once. A line that is not a number throws.
    void CarregaAlmoxarifados(int chave);
    // Hides every "Campanha Venda" band, then shows band 8 when any campaign exists.
    void ConfiguraBandasCampanha();
    // Runs the order list's query again for `query`'s parameters: true when a row it returns is
    // missing from `query` or differs in a field, or when fewer rows come back.
    static bool VerificaAlteracaoPedidos(data::Query& query);
    // Reloads the focused product row's figures (in the local cache) when the orders below it no
    // longer add up to its ordered figures; every error is ignored.
    void AtualizaLinhaProduto();
    // Runs the stock-update job of the database (the first DBA_JOBS row of the stock routine) on
    // the session. Throws when there is no such job or the run fails.
    static void ExecutaJobEstoque();
    // The last run of the stock job as "dd/mm/yyyy hh:nn:ss"; empty when none or on any error.
    static std::string UltimaAtualizacaoJob();

    // ---- Components ----
    ui::SpeedButton* B_DetalhePedido = nullptr;
    ui::SpeedButton* b_AtualizarEstoque = nullptr;
    ui::Bevel* ToolButton3 = nullptr;
    ui::SpeedButton* B_Imprimir = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
    ui::MenuItem* DetalhesPedido1 = nullptr;
    ui::MenuItem* Imprimir1 = nullptr;
    ui::Panel* Pnl_Almoxarifado = nullptr;
    ui::Memo* Memo1 = nullptr;
    ui::SpeedButton* b_Almoxarifado = nullptr;
    ui::Label* LbAlmoxarifado = nullptr;
    ui::Panel* Pn_Filtro = nullptr;
    ui::Panel* Pnl_Campanha = nullptr;
    ui::DBLookupComboBox* DBLkCB_Campanha = nullptr;
    ui::Panel* Pnl_Regiao = nullptr;
    ui::Label* Lbl_Regiao = nullptr;
    NumEdit::TNumEdit* NumEdit1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::Label* l_DescVenda = nullptr;
    ui::RadioGroup* RG_BaseEstoque = nullptr;
    ui::ToggleSwitch* B_LigaTimer = nullptr;
    ui::Label* lblAtualizacaoAutomatica = nullptr;
    ui::Panel* PnlDataEntrega = nullptr;
    ui::DateEdit* cxDataEntrega = nullptr;
    ui::CheckBox* ckbProducao_Disponivel = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* lbl_ultimaAtualizacaoJob = nullptr;
    ui::Grid* grdFamiliaGrupo = nullptr;
    ui::BandedGridTableView* DBTVConsulta = nullptr;
    ui::Splitter* Splitter = nullptr;
    ui::Grid* grdPedidos = nullptr;
    ui::BandedGridTableView* DBTVConsultaDetalhe = nullptr;
    ui::Timer* TimerAtualiacaoAuto = nullptr;

    data::Query Q_Funcionario;
    data::Query Q_ParametroVenda;
    data::Query QR_CampanhaFIFO;
    data::Query Q_Consulta;
    data::Query Q_ConsultaDetalhe;
    data::Query Q_AtualizaGrid;
    data::Query Q_ConsultaRel;
    data::DataSource DS_ConsultaRel{&Q_ConsultaRel};
    print::Report ppLayout;
    data::DataSource DS_CampanhaFIFO{&QR_CampanhaFIFO};
    data::DataSource DS_Consulta{&Q_Consulta};
    data::DataSource DS_ConsultaDetalhe{&Q_ConsultaDetalhe};
    // The grouped display of the two views (families and lines; the orders ungrouped).
    std::unique_ptr<ui::GridViewData> DBTVConsultaDados;
    std::unique_ptr<ui::GridViewData> DBTVConsultaDetalheDados;

  private:
    void AplicaVisaoBase(bool cota);
    // After an order was opened: when the orders changed, keeps both views' state, runs the stock
    // job when it runs on line (its failure ends here with its error), reads the orders again,
    // refreshes the product row and restores the state.
    void AtualizaAposPedido();
    void CriaGrade();
    std::string CotaSegmentar() const;
    void MontaRelatorio();
    void MontaCabecalhoRelatorio(double largura);
    void MontaTitulosDasColunas(print::Band& cabecalho);
    void MontaGruposRelatorio(double largura);
    void MontaDetalheRelatorio();
    void MontaRodapeRelatorio(double largura);

    data::UpdateSql UpdateSQLConsulta;
    // The views' state while a search replaces their data (none between searches).
    std::unique_ptr<TcxGridStatus> LayoutConsulta;
    std::unique_ptr<TcxGridStatus> LayoutDetalhe;
    bool logotipoCarregado_ = false;
};

// The newest instance; null when none lives.
extern TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas;

}  // namespace U_ConsultaEstoqueVendas

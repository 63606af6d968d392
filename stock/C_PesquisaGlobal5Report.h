#pragma once
// TF_PesquisaGlobal5Report: the multi-select search dialog of the stock query. A caller fills
// parametrosPesquisa and calls Open; the dialog lists the rows of the caller's SELECT, narrows
// them by a word looked for in one column (and by an active flag when the query has one) and
// returns the values of one column: of the chosen row, or of every marked row in multi-selection
// mode.
//
// What stays true:
// - The caller's SQL is wrapped as an inline view; the typed word is the bound parameter
//   :VALOR_PESQUISA and the column names come from the query's own field list, in double quotes.
// - The marks live in the query's local cache (an update object without statements): nothing is
//   ever written to the database, and every search (which reopens the query) drops them.
// - Open returns a whole list or none: a failure inside it resets the parameters, goes to the
//   application's error handler and returns none.
// - One instance lives from the library's load to its unload (F_PesquisaGlobal5Report); between
//   calls its query is closed and its parameters hold the defaults.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/data/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"

namespace C_PesquisaGlobal5Report {

using C_PesquisaGlobal5::pgStyle;
using C_PesquisaGlobal5::pgWordSearch;

struct TParametrosPesquisa {
    // One complete SELECT: SEL first in multi-selection mode, at most nine data columns, the active
    // flag column last when there is one.
    std::string Sql;
    // 1-based number of the returned data column (SEL not counted).
    int ResultField = 1;
    // 1-based position of the searched column, and of the operator, when the dialog opens.
    int DefaultField = 2;
    int DefaultOperator = 3;
    // The active flag column; when empty, Open uses "ATIVO" if the SQL mentions it anywhere.
    std::string nomeCampoAtivo;
    // Kept for the callers; the dialog always offers the word search.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public ui::Form {
  public:
    TF_PesquisaGlobal5Report();
    ~TF_PesquisaGlobal5Report() override;
    const ui::ClassInfo& classInfo() const override;

    TParametrosPesquisa parametrosPesquisa;

    // Shows the dialog on parametrosPesquisa. Confirmed: the result column's values as text (empty
    // for null), in row order; multi-selection mode gives the marked rows (every row being none of
    // them gives an empty list) or the only row when there is exactly one. Not confirmed, or
    // failed: nullopt. The parameters are back at their defaults afterwards.
    std::optional<std::vector<std::string>> Open();

    // The condition after the column expression for `operador` (an item of ComboBox2) and the value
    // bound to :VALOR_PESQUISA for `palavra` (trimmed).
    struct Condicao {
        std::string texto;
        std::string valor;
    };
    static Condicao Predicado(const std::string& operador, const std::string& palavra);

    // ---- Components ----
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Panel* PanelBotoes = nullptr;  // the buttons' strip under the grid
    ui::ComboBox* ComboBox1 = nullptr;
    ui::ComboBox* ComboBox2 = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::RadioButton* RadioMaiuscula = nullptr;
    ui::RadioButton* RadioMinuscula = nullptr;
    ui::RadioButton* RadioIdentico = nullptr;
    ui::Panel* pnlAtivo = nullptr;
    ui::CheckBox* chkAtivos = nullptr;
    ui::CheckBox* chkInativos = nullptr;
    ui::Panel* pnlMultiplasSelecao = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::Grid* cxGrid1 = nullptr;
    ui::GridLevel* cxGrid1Level1 = nullptr;
    ui::GridTableView* cxGrid1DBTableView1 = nullptr;
    // The eleven columns: the check box, nine data columns, the hidden active flag.
    ui::GridColumn* grdColunSelecionado = nullptr;
    std::vector<ui::GridColumn*> colunasDados;
    ui::GridColumn* grdAtivo = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
    data::Query& Query() { return Query_; }

    // ---- Handlers ----
    void FormCreate(ui::Component* sender);
    void FormShow(ui::Component* sender);
    void FormCloseQuery(ui::Component* sender, ui::CloseQuery& canClose);
    void B_OKClick(ui::Component* sender);
    void B_CancelaClick(ui::Component* sender);
    void B_LocalizaClick(ui::Component* sender);
    void Word_SearchChange(ui::Component* sender);
    void Word_SearchKeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);
    void Localizar1Click(ui::Component* sender);
    void Pesquisar1Click(ui::Component* sender);
    void OK1Click(ui::Component* sender);
    void Cancela1Click(ui::Component* sender);
    void chkAtivosClick(ui::Component* sender);
    void chkInativosClick(ui::Component* sender);
    void b_SelecionarTodosClick(ui::Component* sender);
    void b_DesmarcarTodosClick(ui::Component* sender);
    void b_InverterSelecaoClick(ui::Component* sender);
    void cxGrid1DBTableView1DblClick(ui::Component* sender, int row, ui::GridColumn& column);
    ui::CellStyle cxGrid1DBTableView1CustomDrawCell(ui::GridTableView& view, int row,
                                                    ui::GridColumn& column);

  private:
    enum class Marca { Todos, Nenhum, Inverte };
    void MontaSQLPesquisa();
    void MostraPaineis();
    std::vector<std::string> MontaColunas();
    void PreparaCriterio(const std::vector<std::string>& itens);
    std::optional<std::vector<std::string>> Escolhe();
    void LimpaParametrosPesquisa();
    void Marca(Marca como);
    std::vector<std::string> Resultado();

    data::Query Query_;
    data::UpdateSql UPD_Query;
    data::DataSource DataSource1{&Query_};
    int ultimaContagem_ = -1;  // rows of the last search (-1: none ran)
    bool abrindo_ = false;  // while showing: the check boxes do not search, one row does not close
};

// The library's instance (the fourth singleton of the stock library); null outside its life.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace C_PesquisaGlobal5Report

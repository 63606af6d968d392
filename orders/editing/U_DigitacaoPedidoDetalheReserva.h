#pragma once
// TF_DigitacaoPedidoDetalheReserva: the picker both reservation dialogs are (pallets and boxes):
// a record-edit form used only modally, listing the stock of the item's product that may still
// be reserved in Q_Selecao, searched by a text, ticked row by row or all the shown rows at once,
// and reserved by B_Grava ("&Reservar") after a confirmation.
//
// What stays true:
// - A reservation is never made twice: each insert checks, in the same statement, that its
//   pallet or box is still a candidate as listed (a pallet with its listed quantity). What
//   another session took in between is written for no one and named in one warning at the end.
// - SQL_Original is the candidates' statement as designed; a search filters it by a bound
//   pattern, never by text joined into the SQL.

#include <string>
#include <vector>

#include "framework/bases/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"

namespace U_DigitacaoPedidoDetalheProduto {
class TF_DigitacaoPedidoDetalheProduto;
}

namespace U_DigitacaoPedidoDetalheReserva {

class TF_DigitacaoPedidoDetalheReserva : public C_DetailGrid5::TF_DetailGrid5 {
  public:
    // `item`: the item form, owner of the dialog, whose item receives the reservations.
    explicit TF_DigitacaoPedidoDetalheReserva(
        U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item);

    // Binds the item's product and opens the candidates.
    void AbreSelecao();
    // Every row the grid shows, in its order, gets SELECIONADO := flag (1 or 0).
    void MarcaTodos(int flag);
    void B_PesquisaClick(ui::Component* Sender);
    void FormCreate(ui::Component* Sender) override;
    void FormKeyPress(ui::Component* Sender, char32_t& Key) override;
    void B_GravaClick(ui::Component* Sender) override;

    data::Query Q_Selecao;
    data::DataSource DS_Selecao{&Q_Selecao};
    std::string SQL_Original;

    ui::Panel* pnlPesquisa = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::Button* B_Pesquisa = nullptr;
    ui::Grid* cxGridSelecao = nullptr;
    ui::GridTableView* cxGridSelecaoView = nullptr;
    ui::GridLevel* cxGridSelecaoLevel = nullptr;
    ui::Panel* pnlBotoes = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;

  protected:
    U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item_;
    // The key column of a row (ID_PALLET or ID_LOTE_ENTRADA) and the one searched.
    virtual const char* CampoChave() const = 0;
    virtual const char* CampoPesquisa() const = 0;
    virtual const char* Pergunta() const = 0;
    // Writes the reservations of the ticked rows; returns the keys no longer free.
    virtual std::vector<std::string> Reserva() = 0;
    // Whether the item form is refreshed and the dialog closed also when Reserva fails.
    virtual bool FechaAposFalha() const = 0;
    void Coluna(const char* campo, const char* titulo);
    double Item(const char* campo) const;
    double Produto() const;
};

}  // namespace U_DigitacaoPedidoDetalheReserva

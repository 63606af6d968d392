// The reservation picker shared by the pallet and box dialogs: search, ticks and the reserving
// click.

#include "orders/editing/U_DigitacaoPedidoDetalheReserva.h"

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/base/Text.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keys.h"

namespace U_DigitacaoPedidoDetalheReserva {

// Builds the window and wires its events in code. The item dialog is kept by reference and called
// again after reserving, so it must outlive this one.
TF_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva(
    U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item)
    : item_(item) {
    Q_Selecao.setName("Q_Selecao");
    Q_Selecao.setDatabaseName(U_QUARN::kDataBase);
    // With cached updates, the ticks posted to this query are held in memory instead of going
    // straight to the database.
    Q_Selecao.setCachedUpdates(true);
    B_Novo->setVisible(false);
    B_Grava->setCaption("&Reservar");

    pnlPesquisa = ui::add<ui::Panel>(*this, "pnlPesquisa").parent(*this).align(ui::Align::Top);
    Word_Search = ui::add<ui::Edit>(*this, "Word_Search").parent(*pnlPesquisa);
    B_Pesquisa = ui::add<ui::Button>(*this, "B_Pesquisa").parent(*pnlPesquisa);
    pnlBotoes = ui::add<ui::Panel>(*this, "pnlBotoes").parent(*this).align(ui::Align::Bottom);
    b_SelecionarTodos = ui::add<ui::SpeedButton>(*this, "b_SelecionarTodos")
                            .parent(*pnlBotoes)
                            .hint("Selecionar Todos")
                            .glyph(ui::Glyph::SelectAll);
    b_DesmarcarTodos = ui::add<ui::SpeedButton>(*this, "b_DesmarcarTodos")
                           .parent(*pnlBotoes)
                           .hint("Desmarcar Todos")
                           .glyph(ui::Glyph::UnselectAll);
    cxGridSelecao = ui::addGrid(*this, {"cxGridSelecao", "cxGridSelecaoView", "cxGridSelecaoLevel"},
                                DS_Selecao, cxGridSelecaoView, cxGridSelecaoLevel)
                        .parent(*this)
                        .align(ui::Align::Client);
    // The values "1" and "0" match the flags that MarcaTodos writes to the same field.
    cxGridSelecaoView->createColumn("cxGridSelecaoSELECIONADO", "SELECIONADO")
        .setCheckBox("1", "0");

    B_Pesquisa->onClick.set([this](ui::Component* s) { B_PesquisaClick(s); });
    Word_Search->onKeyDown.set([this](ui::Component* s, ui::Key& key, ui::Shift) {
        if (key != ui::Key::Enter) return;
        // Consumes the key, so that Enter has no further effect after starting the search.
        key = ui::Key::None;
        B_PesquisaClick(s);
    });
    b_SelecionarTodos->onClick.set([this](ui::Component*) { MarcaTodos(1); });
    b_DesmarcarTodos->onClick.set([this](ui::Component*) { MarcaTodos(0); });
}

// The column's name is built from its field, as with the tick column: ENDERECO gives
// cxGridSelecaoENDERECO.
void TF_DigitacaoPedidoDetalheReserva::Coluna(const char* campo, const char* titulo) {
    ui::GridColumn& c =
        cxGridSelecaoView->createColumn(std::string("cxGridSelecao") + campo, campo);
    c.setCaption(titulo);
}

void TF_DigitacaoPedidoDetalheReserva::FormCreate(ui::Component* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Keeps the unfiltered statement before a search replaces it. The query's SQL must therefore
    // be in place by the time this runs, since each search starts from this copy.
    SQL_Original = Q_Selecao.sql().text();
}

void TF_DigitacaoPedidoDetalheReserva::FormKeyPress(ui::Component*, char32_t&) {
    // Enter moves nowhere in a picker: it searches from the search edit and nothing elsewhere.
}

double TF_DigitacaoPedidoDetalheReserva::Item(const char* campo) const {
    // Reads the current row of the order form's item query, so the result follows that cursor; a
    // null field comes back as 0.
    return U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->Q_Item_Pedido.fieldByName(campo)
        .value()
        .toFloatOrZero();
}

double TF_DigitacaoPedidoDetalheReserva::Produto() const {
    return Item("SEQUENCIAL_PRODUTO");
}

void TF_DigitacaoPedidoDetalheReserva::AbreSelecao() {
    // The query is closed first because a new parameter value takes effect only when it is opened
    // again.
    Q_Selecao.close();
    Q_Selecao.paramByName("sequencial_produto").setValue(Produto());
    Q_Selecao.open();
}

void TF_DigitacaoPedidoDetalheReserva::B_PesquisaClick(ui::Component*) {
    Q_Selecao.close();
    const std::string texto = base::trimSpaces(Word_Search->text());
    if (texto.empty()) {
        Q_Selecao.sql().setText(SQL_Original);
    } else {
        // Wrapping the original statement lets the filter use its output columns without touching
        // its own WHERE. That statement must return DATA_PRODUCAO, ENDERECO and the column named
        // by CampoPesquisa(). TO_CHAR allows a partial match on numbers too: "12" becomes "%12%"
        // and finds 4120.
        Q_Selecao.sql().setText("SELECT * FROM (" + SQL_Original + ") S WHERE TO_CHAR(S." +
                                CampoPesquisa() +
                                ") LIKE :PESQUISA ORDER BY S.DATA_PRODUCAO, S.ENDERECO");
        Q_Selecao.paramByName("PESQUISA").setValue("%" + texto + "%");
    }
    // Type and value are set again after either branch, because both replace the SQL text that the
    // parameter belongs to.
    Q_Selecao.paramByName("sequencial_produto").setDataType(data::FieldType::Float);
    Q_Selecao.paramByName("sequencial_produto").setValue(Produto());
    Q_Selecao.open();
}

void TF_DigitacaoPedidoDetalheReserva::MarcaTodos(int flag) {
    // The keys are gathered before anything is changed, since locate and post move the query's
    // cursor and could disturb a walk over the grid's rows.
    std::vector<data::Variant> chaves;
    const ui::GridColumn* chave = cxGridSelecaoView->columnByFieldName(CampoChave());
    for (int linha = 0; linha < cxGridSelecaoView->rowCount(); ++linha)
        chaves.push_back(cxGridSelecaoView->value(linha, *chave));
    for (const data::Variant& v : chaves) {
        // A key that is no longer in the query is skipped, and the rest are still marked.
        if (!Q_Selecao.locate(CampoChave(), v)) continue;
        Q_Selecao.edit();
        Q_Selecao.fieldByName("SELECIONADO").setValue(static_cast<double>(flag));
        Q_Selecao.post();
    }
}

void TF_DigitacaoPedidoDetalheReserva::B_GravaClick(ui::Component*) {
    if (ui::messageDlg(Pergunta(), ui::MessageKind::Confirmation, ui::Buttons::YesNo) !=
        ui::ModalResult::Yes)
        return;
    std::vector<std::string> tomados;
    try {
        // Returns the entries that somebody else had already reserved; these are reported below
        // and do not count as a failure.
        tomados = Reserva();
    } catch (...) {
        // After a failure, FechaAposFalha decides whether the window closes, with the item's data
        // refreshed first, or stays open. The exception is passed on in both cases, so the caller
        // still learns of it.
        if (FechaAposFalha()) {
            item_.AtualizaDadosReserva();
            close();
        }
        throw;
    }
    // Refreshed before the warning, so the item's data is already up to date while the message is
    // on screen.
    item_.AtualizaDadosReserva();
    if (!tomados.empty()) {
        std::string lista;
        // The separator is added only from the second entry on: A and B give "A, B".
        for (const std::string& t : tomados) lista += (lista.empty() ? "" : ", ") + t;
        ui::messageDlg("Atenção! Já reservado(s), não incluído(s): " + lista,
                       ui::MessageKind::Warning, ui::Buttons::OK);
    }
    close();
}

}  // namespace U_DigitacaoPedidoDetalheReserva

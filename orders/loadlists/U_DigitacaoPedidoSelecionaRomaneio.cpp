/*
 * Takes a load-list number, typed or picked in the search dialog, and hands it to the opener once
 * a query confirms it. The search and the check run on the same statement, chosen by
 * RomaneiosOferecidos, so a typed number is held to the rule that filled the search. B_SairClick
 * is the path that writes into tela and sets cancela to 0. The opener's fields must be set before
 * the search or the confirmation runs, because both read them at that moment.
 */
#include "orders/loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"

#include <cmath>
#include <string>

#include "framework/Consultas.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/loadlists/Romaneio.h"
#include "orders/loadlists/SqlRomaneio.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoSelecionaRomaneio {

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio() {
    setCaption("Selecione o Romaneio");
    B_Sair->setCaption("&Ok");
    B_Sair->onClick.bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick);
    Sair1->setCaption("C&onfirma");
    Sair1->setShortCut(ui::ShortCut::parse("Enter"));
    SpeedButton3 = ui::add<ui::SpeedButton>(*this, "SpeedButton3")
                       .parent(*ToolBar1)
                       .caption("&Cancel")
                       .hint("Sair do programa")
                       .bold()
                       .fontColor(ui::colors::Navy)
                       .size(70, 26)
                       .onClick(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click);
    Label1 = ui::add<ui::Label>(*this, "Label1").parent(*this).caption("Romaneio");
    NumEdit1 = ui::add<NumEdit::TNumEdit>(*this, "NumEdit1").parent(*this);
    NumEdit1->setAlignment(ui::TextAlignment::Right);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    SpeedButton1 = ui::add<ui::SpeedButton>(*this, "SpeedButton1")
                       .parent(*this)
                       .glyph(ui::Glyph::Search)
                       .onClick(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click);
    onShow.bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::FormShow);
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormShow(ui::Component* sender) {
    TF_Single_Form5::FormShow(sender);
    // Reset on each showing, so closing the window without using either button counts as a cancel,
    // even after an earlier confirmation.
    cancela = 1;
}

// The comparison is case-sensitive: "r" or an empty filter selects the team statement. Both
// statements must yield a column named exactly Romaneio, because RomaneioOferecido filters on it.
const char* TF_DigitacaoPedidoSelecionaRomaneio::RomaneiosOferecidos() const {
    return vFiltroDigitacaoPedido == "R" ? SqlRomaneio::RomaneiosOferecidosRegiao
                                         : SqlRomaneio::RomaneiosOferecidosEquipe;
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(ui::Component*) {
    NumEdit1->setFocus();
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        loadlists::ComEmpresa(RomaneiosOferecidos(), codigoEmpresa), 1, 2, 3,
        C_PesquisaGlobal5::pgWordSearch);
    // An empty result leaves the number already in the field untouched.
    if (!escolhido.isNullOrEmpty()) NumEdit1->setValue(escolhido.toFloatOrZero());
}

bool TF_DigitacaoPedidoSelecionaRomaneio::RomaneioOferecido(double romaneio) const {
    // Wraps the offered-lists statement as a subquery, so it has to stay valid inside parentheses.
    // CODIGO_EMPRESA is bound for the inner statement, ROMANEIO for the outer filter.
    const std::string sql =
        std::string("SELECT 1 FROM (") + RomaneiosOferecidos() + ") WHERE \"Romaneio\" = :ROMANEIO";
    auto q = framework::ConsultaAberta(sql, {{"CODIGO_EMPRESA", data::Variant(codigoEmpresa)},
                                             {"ROMANEIO", data::Variant(romaneio)}});
    return !q->isEmpty();
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(ui::Component*) {
    const double romaneio = NumEdit1->Value();
    // Queried again here, so a number picked in the search must still be offered when it is
    // confirmed.
    if (!RomaneioOferecido(romaneio)) {
        ui::messageDlg("Atenção! Romaneio não encontrado.", ui::MessageKind::Information,
                       ui::Buttons::OK);
        return;
    }
    // Without a tela the dialog still closes as confirmed, but the number goes nowhere.
    if (tela) {
        // Rounded to an integer first, because std::to_string on a double would turn 1234 into
        // "1234.000000".
        tela->sequencial_romaneio = std::to_string(static_cast<long long>(std::llround(romaneio)));
        tela->existe_romaneio = 1;
    }
    cancela = 0;
    close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(ui::Component*) {
    cancela = 1;
    close();
}

}  // namespace U_DigitacaoPedidoSelecionaRomaneio

/*
 * Builds the record form's three panels from top to bottom and stores the controls in the class's
 * fields. The key fields that have a search button go through the local lambda chave, which
 * creates a whole row at once, while the remaining controls are added one by one. Labels come from
 * rotulo. No data source, field name or click handler is assigned here, so the controls stay
 * unbound until the derived form connects them.
 */
#include "orders/pricerelease/C_LiberacaoPrecoDetalhe.h"

#include "platform/ui/Builder.h"

namespace C_LiberacaoPrecoDetalhe {

namespace {

// Returns the label so that a caller can keep it. Label8 is the one kept in a field; the others
// are reachable through their owner or by name.
ui::Label& rotulo(ui::Form& f, ui::Control& pai, const std::string& nome, const char* texto) {
    return ui::add<ui::Label>(f, nome).parent(pai).caption(texto);
}

}  // namespace

TCF_LiberacaoPrecoDetalhe::TCF_LiberacaoPrecoDetalhe() {
    setCaption("Detalhes da Liberação de Preço");
    Panel1 = ui::add<ui::Panel>(*this, "Panel1").parent(*this).align(ui::Align::Top);
    // Creates label, edit, search button and description text for one key. The control pointers
    // are taken by reference, so the call fills the class's own fields. The label's name is
    // derived from the edit's: "DBEdit3" gives "lblDBEdit3", so edit names must stay unique on the
    // form.
    auto chave = [this](const char* legenda, const char* edit, ui::DBEdit*& e, const char* botao,
                        ui::SpeedButton*& b, const char* dica, const char* texto, ui::DBText*& t) {
        rotulo(*this, *Panel1, std::string("lbl") + edit, legenda);
        e = ui::add<ui::DBEdit>(*this, edit).parent(*Panel1);
        b = ui::add<ui::SpeedButton>(*this, botao)
                .parent(*Panel1)
                .hint(dica)
                .glyph(ui::Glyph::Search);
        t = ui::add<ui::DBText>(*this, texto).parent(*Panel1);
    };
    // The numbers in the names do not pair up: DBEdit3 goes with SpeedButton2, and DBEdit1 below
    // with SpeedButton8. Go by these calls when binding handlers.
    chave("Representante", "DBEdit3", DBEdit3, "SpeedButton2", SpeedButton2,
          "Pesquisa Representantes", "DBText3", DBText3);
    chave("Cliente", "DBEdit1", DBEdit1, "SpeedButton8", SpeedButton8, "Pesquisa Clientes",
          "DBText1", DBText1);
    // Added outside chave because it has neither a search button nor a description text.
    ckhLiberarRede =
        ui::add<ui::DBCheckBox>(*this, "ckhLiberarRede").parent(*Panel1).caption("Liberar Rede");
    chave("Tabela de Preço", "DBEdit5", DBEdit5, "SpeedButton3", SpeedButton3,
          "Pesquisa Tabela de Preços", "DBText5", DBText5);
    chave("Condição", "DBEdit6", DBEdit6, "SpeedButton4", SpeedButton4,
          "Pesquisa Condições de Pagamento", "DBText6", DBText6);
    chave("Produto", "DBEdit2", DBEdit2, "SpeedButton1", SpeedButton1, "Pesquisa Produtos",
          "DBText2", DBText2);
    rotulo(*this, *Panel1, "lblData", "Data");
    // A plain DBEdit despite its name, so no date picker can be expected from the control type.
    AdrockDBDateTimeEdit1 = ui::add<ui::DBEdit>(*this, "AdrockDBDateTimeEdit1").parent(*Panel1);

    Panel2 = ui::add<ui::Panel>(*this, "Panel2").parent(*this).align(ui::Align::Top);
    rotulo(*this, *Panel2, "lblQuantidade", "Quantidade Prevista");
    DBEdit9 = ui::add<ui::DBEdit>(*this, "DBEdit9").parent(*Panel2);

    // Client alignment gives this panel the space left by the two top-aligned ones.
    Panel3 = ui::add<ui::Panel>(*this, "Panel3").parent(*this).align(ui::Align::Client);
    rotulo(*this, *Panel3, "lblPrecoAnterior", "Preço Anterior");
    // The previous price and cost are DBText and can't be typed over; the released ones are
    // DBEdit.
    DBText4 = ui::add<ui::DBText>(*this, "DBText4").parent(*Panel3);
    Label8 = &rotulo(*this, *Panel3, "Label8", "Preço Liberado");
    DBEdit4 = ui::add<ui::DBEdit>(*this, "DBEdit4").parent(*Panel3);
    DBChk_VendaLiberada = ui::add<ui::DBCheckBox>(*this, "DBChk_VendaLiberada")
                              .parent(*Panel3)
                              .caption("Forçar Venda Liberada")
                              .hint(
                                  "A venda para o produto ficará liberada, independentemente "
                                  "de estar bloqueada na tabela de preços");
    rotulo(*this, *Panel3, "lblPrecoCustoAnterior", "Preço Custo Anterior");
    DBText8 = ui::add<ui::DBText>(*this, "DBText8").parent(*Panel3);
    rotulo(*this, *Panel3, "lblPrecoCustoLiberado", "Preço Custo Liberado");
    DBEdit8 = ui::add<ui::DBEdit>(*this, "DBEdit8").parent(*Panel3);
    // A CxDBCheckBox, unlike the other check boxes here, so code handling them as DBCheckBox can't
    // assume it fits.
    cxDBCheckBox1 = ui::add<ui::CxDBCheckBox>(*this, "cxDBCheckBox1")
                        .parent(*Panel3)
                        .caption("Altera Preço Custo");
    rotulo(*this, *Panel3, "lblComissao", "Comissão");
    DBEdit7 = ui::add<ui::DBEdit>(*this, "DBEdit7").parent(*Panel3);
    AdrockDBCheckBox1 = ui::add<ui::DBCheckBox>(*this, "AdrockDBCheckBox1")
                            .parent(*Panel3)
                            .caption("Altera Comissão");
    rotulo(*this, *Panel3, "lblUsuario", "Usuário Liberação");
    DBText7 = ui::add<ui::DBText>(*this, "DBText7").parent(*Panel3);
    // Must follow the first chave call, which creates DBEdit3; before that the pointer is still
    // null.
    FirstTabField = DBEdit3;
}

const ui::ClassInfo& TCF_LiberacaoPrecoDetalhe::classInfo() const {
    return orders::kinds::TCF_LiberacaoPrecoDetalhe;
}

}  // namespace C_LiberacaoPrecoDetalhe

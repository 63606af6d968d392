/*
 * Builds the customer details form in its constructor: Q_Cliente gets its database name and SQL
 * text but is not opened here, and one table of captions and fields drives the creation of the
 * labels and data-bound texts. The texts read through DS_Cliente, so they have data to show once
 * the caller has opened the query.
 */
#include "stock/U_ConsultaPedidosDetalheCliente.h"

#include "framework/U_QUARN.h"
#include "platform/ui/Builder.h"
#include "stock/SqlEstoque.h"

namespace U_ConsultaPedidosDetalheCliente {

TF_ConsultaPedidosDetalheCliente* F_ConsultaPedidosDetalheCliente = nullptr;

TF_ConsultaPedidosDetalheCliente::TF_ConsultaPedidosDetalheCliente() {
    setCaption("Detalhes do Cliente");
    setWidth(569);
    setHeight(231);
    Q_Cliente.setName("Q_Cliente");
    Q_Cliente.setDatabaseName(U_QUARN::kDataBase);
    Q_Cliente.setCachedUpdates(true);
    Q_Cliente.sql().setText(SqlEstoque::Q_Cliente);
    struct Campo {
        const char* legenda;
        const char* campo;
    };
    static constexpr Campo kCampos[] = {
        {"Contato", "CONTATO"}, {"Email", "E_MAIL"},  {"Endereço", "ENDERECO"},
        {"Bairro", "BAIRRO"},   {"Cidade", "CIDADE"}, {"Cep", "CEP"},
        {"UF", "UF"},           {"Fone", "FONE"},     {"Fax", "FAX"}};
    for (const Campo& c : kCampos) {
        // The field name ends both component names, so CEP gives LabelCEP and DBTextCEP; a field
        // listed twice would repeat a name within the form.
        ui::add<ui::Label>(*this, std::string("Label") + c.campo)
            .parent(*this)
            .caption(c.legenda)
            .with([](ui::Label& l) { l.setAlignment(ui::TextAlignment::Right); });
        ui::add<ui::DBText>(*this, std::string("DBText") + c.campo)
            .parent(*this)
            .field(DS_Cliente, c.campo)
            .bold()
            .fontColor(ui::colors::Navy);
    }
}

TF_ConsultaPedidosDetalheCliente::~TF_ConsultaPedidosDetalheCliente() {
    // The global may point to another instance by now, so it is cleared only when it still points
    // to this one.
    if (F_ConsultaPedidosDetalheCliente == this) F_ConsultaPedidosDetalheCliente = nullptr;
}

}  // namespace U_ConsultaPedidosDetalheCliente

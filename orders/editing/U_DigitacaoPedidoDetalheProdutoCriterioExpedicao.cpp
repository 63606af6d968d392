// The shipping-criterion dialog: its controls on the item form's criteria and the checks of its
// save.

#include "orders/editing/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include <cmath>

#include "framework/U_QUARN.h"
#include "platform/base/Text.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProdutoCriterioExpedicao {

// Edits one shipping criterion, either a date range or a batch number, in controls bound to the
// data source handed in by the item form. FormShow asks the porData callback which kind applies
// and shows the date panel accordingly; B_GravaClick then picks its check from what is visible, so
// the save depends on FormShow having run. A failed check goes through Recusa, which reports,
// moves the focus and aborts, so the base class's save is not reached.
TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao*
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(data::DataSource& criterios,
                                                      std::function<bool()> porData)
    : criterios_(criterios), porData_(std::move(porData)) {
    setCaption("Detalhes Critério Expedição");
    auto painel = [this](const char* nome) {
        return &ui::add<ui::Panel>(*this, nome).parent(*this).align(ui::Align::Top).get();
    };
    auto rotulo = [this](ui::Control& pai, const char* nome, const char* legenda) {
        ui::add<ui::Label>(*this, nome).parent(pai).caption(legenda);
    };
    auto edit = [this](ui::Control& pai, const char* nome, const char* campo) {
        return &ui::add<ui::DBEdit>(*this, nome).parent(pai).field(criterios_, campo).get();
    };
    pnlData = painel("pnlData");
    rotulo(*pnlData, "lbDataInicial", "Data Inicial");
    AdrockDBDateTimeEdit1 = edit(*pnlData, "AdrockDBDateTimeEdit1", "DATA_INICIAL");
    rotulo(*pnlData, "lbDataFinal", "Data Final");
    AdrockDBDateTimeEdit2 = edit(*pnlData, "AdrockDBDateTimeEdit2", "DATA_FINAL");
    pnlNumeroLote = painel("pnlNumeroLote");
    rotulo(*pnlNumeroLote, "lbNumeroLote", "Número Lote");
    edtNumeroLote = edit(*pnlNumeroLote, "edtNumeroLote", "NUMERO_LOTE");
    pnlQuantidade = painel("pnlQuantidade");
    rotulo(*pnlQuantidade, "lbQuantidade", "Quantidade");
    edtQuantidade = edit(*pnlQuantidade, "edtQuantidade", "QUANTIDADE");
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    data::Dataset& d = *criterios_.dataset();
    if (d.state() == data::DatasetState::Insert) {
        // Keeps the day and drops the time: a server clock of 45000.75 becomes 45000. Both dates
        // start on the same day, a range that ValidaDatas accepts.
        const data::DateTime hoje{std::floor(U_QUARN::DataHoraServidor().days)};
        d.fieldByName("DATA_INICIAL").setValue(hoje);
        d.fieldByName("DATA_FINAL").setValue(hoje);
    }
    // Read at each showing, so it follows the radio buttons of the item form at that moment. The
    // batch panel stays visible beside the dates.
    pnlData->setVisible(porData_());
    pnlNumeroLote->setVisible(true);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(ui::Component* Sender) {
    ExecutaOnExit();
    // The date panel has to be tested first: FormShow leaves the batch panel visible in both
    // cases, so testing that one first would demand a batch for date criteria too.
    if (pnlData->isVisible())
        ValidaDatas();
    else if (pnlNumeroLote->isVisible())
        ValidaLote();
    TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::ValidaDatas() {
    data::Dataset& d = *criterios_.dataset();
    const data::Field& inicial = d.fieldByName("DATA_INICIAL");
    const data::Field& final_ = d.fieldByName("DATA_FINAL");
    // Both null checks come before the comparison and rely on Recusa not returning, so the
    // comparison below sees two filled dates. Equal dates pass, which allows a one-day range.
    if (inicial.isNull()) Recusa("Data Inicial Deve Ser Preenchida.", *AdrockDBDateTimeEdit1);
    if (final_.isNull()) Recusa("Data Final Deve Ser Preenchida.", *AdrockDBDateTimeEdit2);
    if (final_.asDateTime() < inicial.asDateTime())
        Recusa("Data Inicial Deve Ser Menor Que a Data Final", *AdrockDBDateTimeEdit1);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::ValidaLote() {
    // A batch made of spaces alone counts as blank.
    if (base::trimSpaces(criterios_.dataset()->fieldByName("NUMERO_LOTE").asString()).empty())
        Recusa("Número do Lote dev ser Preenchido.", *edtNumeroLote);
}

// Leaves by ui::abort, which unwinds through the caller; the Valida methods need no return value,
// and B_GravaClick stops before the inherited save.
void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::Recusa(const char* mensagem,
                                                               ui::DBEdit& foco) {
    ui::messageDlg(mensagem, ui::MessageKind::Information, ui::Buttons::OK);
    if (foco.canFocus()) foco.setFocus();
    ui::abort();
}

}  // namespace U_DigitacaoPedidoDetalheProdutoCriterioExpedicao

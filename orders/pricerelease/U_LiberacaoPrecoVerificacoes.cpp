// The save checks of a price release (MainTableBeforePost), one function per check.

#include "framework/U_QUARN.h"
#include "orders/pricerelease/RegrasLiberacaoPreco.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "orders/pricerelease/U_LiberacaoPreco.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_LiberacaoPreco {

namespace {

// VerificaCondicao gives this one message both when no payment condition was informed and when the
// informed one is not accepted for the table and customer.
const char* const kCondicaoInvalida =
    "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !";

}  // namespace

// The table price is measured before the bands: after a change of table or product the bands
// judge the new table's price, never the one the release was first made from.
void TF_LiberacaoPreco::MainTableBeforePost(data::Dataset&) {
    // Each check ends the save through Recusa, so the first one that fails is the only one the
    // user hears of. The identity and presence checks come before those that look up prices with
    // the same fields.
    VerificaEntidadeAtiva("CODIGO_ENTIDADE_CLIENTE",
                          "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                          "Cadastro de Entidades! ");
    VerificaEntidadeAtiva("CODIGO_ENTIDADE_REPRESENTANTE",
                          "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o "
                          "Cadastro de Entidades! ");
    VerificaProduto();
    VerificaPrecoLiberado();
    // Cleared on each save because VerificaFaixa only ever writes 1 here and returns early when no
    // band is needed. Without this, a release once saved outside the bands would stay marked after
    // its price was corrected.
    MainTable.fieldByName("LIBERADO_PRECO_FORA_ALCADA").setAsFloat(0);
    VerificaTabela();
    // The outcome is carried to VerificaFaixa because a failed lookup leaves "Preço Anterior"
    // untouched: the field may still hold the price of the former table or product.
    const bool precoAnteriorConhecido = AtualizaPrecoAnterior();
    VerificaFaixa(precoAnteriorConhecido);
    VerificaCondicao();
    VerificaQuantidade();
}

// Callers rely on this not returning: ui::abort() leaves the save, and the statements after a call
// to Recusa are written for the accepted case only.
void TF_LiberacaoPreco::Recusa(const std::string& texto, ui::MessageKind tipo, ui::Control* foco) {
    ui::messageDlg(texto, tipo, ui::Buttons::OK);
    // Focus is optional: callers pass null when the record form does not exist, and a control that
    // cannot take focus is skipped.
    if (foco != nullptr && foco->canFocus()) foco->setFocus();
    ui::abort();
}

// Reads as 0 when the parameter query is closed, has no row or holds null, so VerificaTabela
// always has a number to bind.
double TF_LiberacaoPreco::Descentralizada() const {
    if (!Q_Parametros.isActive() || Q_Parametros.isEmpty()) return 0;
    return Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").value().toFloatOrZero();
}

void TF_LiberacaoPreco::VerificaEntidadeAtiva(const char* codigoEntidade, const char* inativo) {
    const data::Variant codigo = MainTable.fieldByName(codigoEntidade).value();
    // A null or zero code means there is no entity to check, so it passes. Other codes are first
    // turned into the entity's id, because EntidadeAtiva takes the id and not the code.
    if (codigo.toFloatOrZero() == 0) return;
    const data::Variant id =
        U_QUARN::BuscaCampo("QUARN_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", codigo);
    if (U_QUARN::EntidadeAtiva(id.toFloatOrZero()) == 0) Recusa(inativo, ui::MessageKind::Error);
}

void TF_LiberacaoPreco::VerificaProduto() {
    if (!MainTable.fieldByName("SEQUENCIAL_PRODUTO").isNull()) return;
    Recusa("Não foi informado o produto. Por favor, verifique!", ui::MessageKind::Error,
           F_LiberacaoPrecoDetalhe != nullptr ? F_LiberacaoPrecoDetalhe->DBEdit2 : nullptr);
}

void TF_LiberacaoPreco::VerificaPrecoLiberado() {
    // Only a null is refused. A price typed as 0 passes here and is left to VerificaFaixa to
    // judge.
    if (!MainTable.fieldByName("Preço Liberado").isNull()) return;
    Recusa("Não foi informado o Preço Liberado. Por favor, verifique!", ui::MessageKind::Error,
           F_LiberacaoPrecoDetalhe != nullptr ? F_LiberacaoPrecoDetalhe->DBEdit4 : nullptr);
}

void TF_LiberacaoPreco::VerificaTabela() {
    // The table must match its number, the decentralization parameter and the release's company
    // together; a null result means that no row met them.
    const data::Variant existe =
        consultas.Valor(SqlLiberacaoPreco::TabelaPorNumero,
                        {{"NUMERO_TABELA", MainTable.fieldByName("Número Tabela").value().toText()},
                         {"DESCENTRALIZADA", Descentralizada()},
                         {"EMPRESA", MainTable.fieldByName("CODIGO_EMPRESA").value()}});
    if (existe.isNull())
        Recusa("Tabela de Preço não existente ou não permitida para a empresa selecionada! ",
               ui::MessageKind::Error);
}

// A new release, or one whose product or table changed, takes the table's price now. Returns
// false when that lookup found no price: the previous price is then unknown.
bool TF_LiberacaoPreco::AtualizaPrecoAnterior() {
    const bool nova = MainTable.state() == data::DatasetState::Insert;
    auto mudou = [this](const char* c) {
        const data::Field& f = MainTable.fieldByName(c);
        return !(f.value() == f.oldValue());
    };
    // With the record in edit and both fields equal to their old values, the stored previous price
    // still stands, so true is returned without a lookup.
    if (!nova && !mudou("SEQUENCIAL_PRODUTO") && !mudou("SEQUENCIAL_TABELA_PRECO")) return true;
    // The quantity counts only when VARIACAO_UNIDADE_VENDIDA is 1. With the flag at 1 and a
    // minimum weight of 500, the lookup gets 500; with the flag at 0 or null it gets 0, whatever
    // the weight.
    const double quantidade =
        MainTable.fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero() == 1
            ? MainTable.fieldByName("PESO_MINIMO_LIBERACAO").value().toFloatOrZero()
            : 0;
    const auto preco = liberacao_preco::BuscaPrecoTabela(
        consultas, MainTable.fieldByName("SEQUENCIAL_TABELA_PRECO").value(),
        MainTable.fieldByName("SEQUENCIAL_PRODUTO").value(),
        MainTable.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value(), quantidade);
    if (!preco) return false;
    // Price and cost are written together from the same lookup, so the pair describes one table,
    // product, condition and quantity.
    MainTable.fieldByName("Preço Anterior").setAsFloat(preco->preco);
    MainTable.fieldByName("PRECO_CUSTO_ANTERIOR").setAsFloat(preco->precoCusto);
    return true;
}

// A price below the previous one needs a band of the user, or his right to release outside
// them (the release is then marked so). An unknown previous price measures nothing: only that
// right lets it through.
void TF_LiberacaoPreco::VerificaFaixa(bool precoAnteriorConhecido) {
    const data::Variant anterior = precoAnteriorConhecido
                                       ? MainTable.fieldByName("Preço Anterior").value()
                                       : data::Variant::null();
    const double liberado = MainTable.fieldByName("Preço Liberado").value().toFloatOrZero();
    if (!liberacao_preco::ExigeFaixa(anterior, liberado)) return;
    const auto faixa = liberacao_preco::VerificaFaixa(consultas, anterior, liberado);
    if (faixa.faixa != liberacao_preco::Faixa::Dentro) {
        // Recusa does not come back, so the mark below is reached only by a user who may release
        // outside the bands.
        if (!liberacao_preco::PermiteForaDaFaixa(consultas))
            Recusa(faixa.mensagem, ui::MessageKind::Warning);
        MainTable.fieldByName("LIBERADO_PRECO_FORA_ALCADA").setAsFloat(1);
    }
    // The releasing user is recorded for each price that needed a band, inside or outside it. A
    // price that needed none left above, with this field as it was.
    MainTable.fieldByName("Usuário Liberação").setAsString(U_QUARN::UsuarioAtual());
}

void TF_LiberacaoPreco::VerificaCondicao() {
    const data::Variant tipo =
        U_QUARN::BuscaCampo("QUARN_VEN.TABELA_PRECO", "TIPO_PRECO", "SEQUENCIAL_TABELA_PRECO", "",
                            MainTable.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
    // A table of type "UN" carries no payment condition: one left from an earlier choice is
    // cleared, and the save goes on with null.
    if (tipo.toText() == "UN") {
        MainTable.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").clear();
        return;
    }
    const data::Variant condicao = MainTable.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    // The null test comes first, so an absent condition is refused without running the query.
    const bool valida =
        !condicao.isNullOrEmpty() &&
        !consultas
             .Valor(SqlLiberacaoPreco::CondicoesValidas,
                    {{"TABELA", MainTable.fieldByName("SEQUENCIAL_TABELA_PRECO").value()},
                     {"CLIENTE", MainTable.fieldByName("CODIGO_CLIENTE").value()},
                     {"CONDICAO", condicao}})
             .isNull();
    if (!valida) Recusa(kCondicaoInvalida, ui::MessageKind::Warning);
}

void TF_LiberacaoPreco::VerificaQuantidade() {
    // The quantity is required only under the same flag that makes AtualizaPrecoAnterior use it.
    // With the flag at 1, a weight of 0.5 passes, while 0, a negative value or null is refused.
    if (MainTable.fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero() != 1) return;
    if (MainTable.fieldByName("PESO_MINIMO_LIBERACAO").value().toFloatOrZero() > 0) return;
    Recusa(
        "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por "
        "favor verifique.",
        ui::MessageKind::Error);
}

}  // namespace U_LiberacaoPreco

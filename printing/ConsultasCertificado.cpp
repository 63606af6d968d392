/*
 * Points the form's report query at another SQL statement, rebuilds the order key table from the
 * grid selection and settles which sender and shipper a print shows. The three query functions
 * differ only in the statement they hand to abre, which closes, reloads and reopens Q_Relatorio.
 * RegraYorvane reads the row Q_Relatorio stands on, so the query must already be open and on its
 * first row.
 */
#include "printing/ConsultasCertificado.h"

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "platform/data/Query.h"
#include "printing/PassosImpressao.h"
#include "printing/SqlImpressao.h"

namespace ConsultasCertificado {
namespace {

void abre(TF_CertificadoInspecao& f, const char* sql) {
    auto& relatorio = f.Q_Relatorio;
    relatorio.Close();
    relatorio.SetSQL("");
    relatorio.SetSQL(sql);
    relatorio.Open();
    // Runs after Open because the form's texts and totals are taken from the new rows.
    f.TomaValoresDoRelatorio();
}

}  // namespace

void SubstituiSQLRelatorio(TF_CertificadoInspecao& f) {
    abre(f, SqlImpressao::ComposicaoCertificado);
}

void AbreConsultaTrisdelNorte(TF_CertificadoInspecao& f) {
    abre(f, SqlImpressao::TrisdelNorte);
}

void AbreConsultaKolvane(TF_CertificadoInspecao& f) {
    abre(f, SqlImpressao::TrisdelNorteKolvane);
}

void RecriaSelecao(TF_CertificadoInspecao& f) {
    // Emptied first, so orders of an earlier selection do not stay in the key list.
    U_QUARN::LimpaClausulaIn(0);
    auto& pedidos = f.Q_Pedidos;
    // Reading the selected orders moves Q_Pedidos itself, so its row is noted here and put back
    // after the loop.
    const int posicao = pedidos.RecNo();
    for (const int linha : f.DBGrid2.SelectedRows()) {
        pedidos.MoveTo(linha);
        U_QUARN::InsereClausulaIn(0, data::Variant(static_cast<double>(
                                         pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger())));
    }
    pedidos.MoveTo(posicao);
}

Remetentes RegraYorvane(TF_CertificadoInspecao& f, bool comEdicoes) {
    auto& relatorio = f.Q_Relatorio;
    if (relatorio.FieldByName("REMETENTE").AsString() == "YORVANE") {
        const auto q = framework::ConsultaAberta(
            "SELECT Razao_Social FROM quarn_fis.empresa WHERE codigo_empresa = 3", {});
        return {q->isEmpty() ? std::string() : q->fieldByName("Razao_Social").asString(),
                "FRIGORIFICO TRISDEL LTDA"};
    }
    if (!comEdicoes) {
        return {relatorio.FieldByName("REMETENTE").AsString(),
                relatorio.FieldByName("EMBARCADOR").AsString()};
    }
    using PassosImpressao::TextoOuCampo;
    using PassosImpressao::Variante;
    return {TextoOuCampo(f, f.edit_remetente, "REMETENTE", Variante::Aparado),
            TextoOuCampo(f, f.edit_embarcador, "EMBARCADOR", Variante::Aparado)};
}

}  // namespace ConsultasCertificado

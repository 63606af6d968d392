/*
 * Puts together the SQL and the texts that the print layouts share, and runs the statements among
 * them. The Sql functions just build strings; VerificaComestivel and TCarimboLotes run them and,
 * for a single order or row, bind the values of the row Q_Relatorio stands on at that moment, so
 * the caller has to place that query first. The text helpers turn edits, columns, numbers and
 * dates into strings and leave the printing to the caller. ImprimeNumerosSIF is the exception: it
 * writes to RDprint1 itself and moves the cursor of Q_SIF.
 */
#include "printing/PassosImpressao.h"

#include <cstdio>

#include "framework/Consultas.h"
#include "framework/Rotinas.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Query.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Utf8.h"
#include "printing/SqlImpressao.h"

namespace PassosImpressao {
namespace {

// Both results begin and end with a blank, so the keyword before the tag and the statement text
// after it never run together: a tag X gives " X ", no tag gives one blank.
std::string comEtiqueta(std::string_view etiqueta) {
    return etiqueta.empty() ? std::string(" ") : " " + std::string(etiqueta) + " ";
}

}  // namespace

// The statements carry the layout's program tag after their SELECT (and UPDATE), so their
// texts are put together around it from the statement's parts in printing/sql.
std::string SqlVerificaComestivel(Abrangencia abrangencia, std::string_view etiqueta) {
    // ComestivelDasNotas has to end inside its WHERE clause, because both branches continue it
    // with AND.
    std::string sql = "SELECT" + comEtiqueta(etiqueta) + SqlImpressao::ComestivelDasNotas;
    if (abrangencia == Abrangencia::PorSelecao) {
        sql +=
            "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE "
            "CHAVE=0)\n";
    } else {
        sql += "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO\n";
    }
    // VerificaComestivel reads just the first row, so without this order its answer for a mixed
    // selection would depend on the order the database happens to return.
    return sql + " ORDER BY COMESTIVEL DESC";
}

int VerificaComestivel(TF_CertificadoInspecao& f, Abrangencia abrangencia,
                       std::string_view etiqueta) {
    const std::string sql = SqlVerificaComestivel(abrangencia, etiqueta);
    // The parameter list must match the branch SqlVerificaComestivel took: the selection form has
    // no bind variable, so its list is empty.
    auto q = abrangencia == Abrangencia::PorPedido
                 ? framework::ConsultaAberta(
                       sql, {{"SEQUENCIAL_PEDIDO",
                              f.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger()}})
                 : framework::ConsultaAberta(sql, {});
    if (q->isEmpty()) {
        // The query is released before the box waits for the user. ui::abort then leaves by
        // exception, so the read below is never reached with an empty q.
        q.reset();
        ui::messageDlg(kSemProdutos, ui::MessageKind::Error, ui::Buttons::OK);
        ui::abort();
    }
    return q->fieldByName("COMESTIVEL").asInteger();
}

// Every index other than 0 gives "C", so an item added to the group later would count as "C" too.
std::string TipoDocumento(TF_CertificadoInspecao& f) {
    return f.AdrockRadioGroup1.ItemIndex() == 0 ? "G" : "C";
}

std::string SqlCarimbaLotes(Carimbo carimbo, std::string_view etiqueta,
                            std::string_view etiquetaAtualizacao) {
    // The bracket opened before the cursor's SELECT is closed by the branch below, together with
    // LOOP. In the selection branch the first of the two closing brackets ends the IN subquery and
    // the second ends the cursor.
    std::string sql =
        "BEGIN\nFOR REG IN (SELECT" + comEtiqueta(etiqueta) + SqlImpressao::LotesDaEmpresa;
    if (carimbo == Carimbo::PorSelecao) {
        sql +=
            "               AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM QUARN.CLAUSULA_IN "
            "WHERE CHAVE = 0)) LOOP\n";
    } else {
        sql +=
            "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
            "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) LOOP\n";
    }
    // CarimbaLote has to supply the rest of the UPDATE and the ends of the loop and the block,
    // since nothing is added after it.
    return sql + "   UPDATE" + comEtiqueta(etiquetaAtualizacao) + SqlImpressao::CarimbaLote;
}

TCarimboLotes::TCarimboLotes(Carimbo carimbo, std::string_view etiqueta,
                             std::string_view etiquetaAtualizacao)
    : carimbo_(carimbo), sql_(SqlCarimbaLotes(carimbo, etiqueta, etiquetaAtualizacao)) {}

TCarimboLotes::~TCarimboLotes() = default;

void TCarimboLotes::Executa(TF_CertificadoInspecao& f, std::string_view tipoDocumento,
                            std::int64_t numeroDocumento) {
    // This form of the block names no order or product, so just the document's kind and number are
    // bound and the report row is not read.
    if (carimbo_ == Carimbo::PorSelecao) {
        consultas_.Executa(sql_.c_str(), {{"TIPO_DOCUMENTO", tipoDocumento},
                                          {"NUMERO_DOCUMENTO", numeroDocumento}});
        return;
    }
    // Read again at each run: one object can stamp row after row while the caller moves
    // Q_Relatorio between the calls.
    auto& relatorio = f.Q_Relatorio;
    consultas_.Executa(
        sql_.c_str(),
        {{"SEQUENCIAL_PEDIDO", relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger()},
         {"SEQUENCIAL_PRODUTO", relatorio.FieldByName("SEQUENCIAL_PRODUTO").AsInteger()},
         {"TIPO_DOCUMENTO", tipoDocumento},
         {"NUMERO_DOCUMENTO", numeroDocumento}});
}

void CarimbaLotes(TF_CertificadoInspecao& f, Carimbo carimbo, std::string_view tipoDocumento,
                  std::int64_t numeroDocumento, std::string_view etiqueta,
                  std::string_view etiquetaAtualizacao) {
    // The object lasts for this one run and its statement goes with it; a layout that stamps row
    // by row should hold a TCarimboLotes instead.
    TCarimboLotes(carimbo, etiqueta, etiquetaAtualizacao)
        .Executa(f, tipoDocumento, numeroDocumento);
}

std::string TextoOuValor(TF_CertificadoInspecao& f, const TEdit& edit, const std::string& valor,
                         Variante variante) {
    switch (variante) {
        case Variante::Simples: {
            std::string texto = edit.Text();
            return texto.empty() ? valor : texto;
        }
        case Variante::Aparado: {
            std::string texto = edit.Text();
            // Trimming serves the test alone. An edit holding " AB " is returned with its blanks,
            // one holding just blanks gives way to the value.
            return base::trimSpacesAndControls(texto).empty() ? valor : texto;
        }
        case Variante::Desdobramento:
            return f.CheckBox2.Checked() ? edit.Text() : valor;
    }
    return valor;
}

std::string TextoOuCampo(TF_CertificadoInspecao& f, const TEdit& edit, std::string_view campo,
                         Variante variante) {
    // The edit decides first: a filled edit never reads the column.
    if (variante == Variante::Desdobramento && f.CheckBox2.Checked()) return edit.Text();
    if (variante == Variante::Simples && !edit.Text().empty()) return edit.Text();
    if (variante == Variante::Aparado && !base::trimSpacesAndControls(edit.Text()).empty())
        return edit.Text();
    // Reached when the variant's own test failed: the box is not ticked, or the edit is empty or
    // blank.
    return f.Q_Relatorio.FieldByName(campo).AsString();
}

std::string NumeroAlinhado(double valor, std::string_view mascara, int largura) {
    return Rotinas::PreencheEsquerda(data::formatFloat(mascara, valor), largura);
}

DataExtenso DataPorExtenso(double data, bool anoComQuatroDigitos) {
    const Rotinas::TDataHora partes = Rotinas::DecompoeDataHora(data);
    char dia[8], ano[8];
    std::snprintf(dia, sizeof dia, "%02u", static_cast<unsigned>(partes.dia));
    if (anoComQuatroDigitos) {
        std::snprintf(ano, sizeof ano, "%04u", static_cast<unsigned>(partes.ano));
    } else {
        // The remainder keeps its leading zero through the format: 2005 gives "05".
        std::snprintf(ano, sizeof ano, "%02u", static_cast<unsigned>(partes.ano % 100));
    }
    return {dia, Rotinas::NomeMes(partes.mes), ano};
}

std::string HoraTexto(double valor) {
    // In these format strings nn stands for minutes, as mm would mean the month.
    return data::formatDateTime("hh:nn:ss", data::DateTime{valor});
}

void ImprimeNumerosSIF(TF_CertificadoInspecao& f, int linha, int coluna,
                       std::string_view separador) {
    f.Q_SIF.Close();
    f.Q_SIF.Open();
    f.Q_SIF.First();
    // Starting at column 52 the numbers land at 52, 57, 62 and so on. Separator and number
    // together fit the step up to five characters. With no rows nothing is printed, and the query
    // is left at its end.
    for (int k = 0; !f.Q_SIF.Eof(); ++k, f.Q_SIF.Next()) {
        f.RDprint1.ImpF(linha, coluna + 5 * k,
                        std::string(separador) + f.Q_SIF.FieldByName("SIF").AsString(),
                        print::comp17);
    }
}

std::vector<std::string> ObservacaoDuasLinhas(const std::string& texto) {
    std::vector<std::string> linhas;
    if (base::trimSpacesAndControls(texto).empty()) return linhas;
    // Decoded first so that the cut counts characters and not bytes; cutting the UTF-8 text could
    // split an accented letter in two.
    std::u32string resto = ui::utf8::decode(texto);
    // The rest is tested before each cut, so a text of 82 characters followed by blanks gives one
    // line. One of 100 characters gives 82 and 18, and a word across the cut is split.
    for (int i = 0; i < 2 && !base::trimSpacesAndControls(ui::utf8::encode(resto)).empty(); ++i) {
        const std::u32string pedaco = resto.substr(0, 82);
        resto.erase(0, pedaco.size());
        linhas.push_back(TF_CertificadoInspecao::RemoveQuebraLinha(
            base::trimSpacesAndControls(ui::utf8::encode(pedaco))));
    }
    return linhas;
}

}  // namespace PassosImpressao

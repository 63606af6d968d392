/*
 * Converts the loosely typed values of the host's form to text, numbers and dates, and works out
 * which parties and totals a print shows. Named values go through the same conversion as dataset
 * fields, so both follow one rule for nulls and text. Results go back to the form as named values,
 * where later pages find them, while the billing method is cached in the object.
 * TomaValoresDoRelatorio sets the pairs that AvaliaDiversos compares with the rows, so a layout
 * that needs both calls it first.
 */
#include "printing/FormularioCertificado.h"

#include <cstdlib>

#include "framework/U_QUARN.h"
#include "framework/controls/NumEdit.h"
#include "platform/data/FormatSettings.h"

namespace FormularioCertificado {

std::string TField::AsString() const {
    using Kind = print::FormValue::Kind;
    switch (value_.kind) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return std::to_string(value_.integer);
        case Kind::Boolean:
            return value_.integer != 0 ? "True" : "False";
        case Kind::Float:
            return data::floatToText(value_.number);
        case Kind::DateTime:
            return data::formatDateTime(data::formatSettings().shortDateFormat, {value_.number});
        case Kind::Text:
            return value_.text;
    }
    // Reached only by a kind outside the cases above, which reads as empty text.
    return {};
}

double TField::AsFloat() const {
    using Kind = print::FormValue::Kind;
    switch (value_.kind) {
        case Kind::Integer:
        case Kind::Boolean:
            return static_cast<double>(value_.integer);
        case Kind::Float:
        case Kind::DateTime:
            return value_.number;
        case Kind::Text: {
            double out = 0;
            // Text that does not convert gives 0, whatever the attempt left in `out`.
            return data::textToFloat(value_.text, out) ? out : 0;
        }
        case Kind::Null:
            return 0;
    }
    return 0;
}

std::int64_t TField::AsInteger() const {
    // The cast drops the fraction towards zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<std::int64_t>(AsFloat());
}

double TField::AsDateTime() const {
    return AsFloat();
}

double TNumEdit::Value() const {
    return NumEdit::ObtemValor(Text(), name_);
}

// The components are bound to the parameter, not to form_, because form_ is declared after them
// and is not yet set when they are built.
TF_CertificadoInspecao::TF_CertificadoInspecao(print::PrintForm& form, double hoje)
    : Q_Relatorio(form, "Q_Relatorio"),
      Q_Empresa(form, "Q_Empresa"),
      Q_Verifica_Imprime_Dados(form, "Q_Verifica_Imprime_Dados"),
      Q_SIF(form, "Q_SIF"),
      Q_Pedidos(form, "Q_Pedidos"),
      DBGrid2(form, "DBGrid2"),
      RDprint1(form, "RDprint1"),
      RDprint2(form, "RDprint2"),
      AdrockRadioGroup1(form, "AdrockRadioGroup1"),
      edit_notas(form, "edit_notas"),
      edit_consignatario(form, "edit_consignatario"),
      edit_destino(form, "edit_destino"),
      edit_remetente(form, "edit_remetente"),
      edit_embarcador(form, "edit_embarcador"),
      EdtSIF(form, "EdtSIF"),
      edit_data_emissao(form, "edit_data_emissao"),
      edSerie(form, "edSerie"),
      edGrau1(form, "edGrau1"),
      edGrau2(form, "edGrau2"),
      edVias(form, "edVias"),
      AdrockDateTimeEdit3(form, "AdrockDateTimeEdit3"),
      CheckBox1(form, "CheckBox1"),
      CheckBox2(form, "CheckBox2"),
      edtPontoEmbarque(form, "edtPontoEmbarque"),
      edtMarca(form, "edtMarca"),
      edtEstabelecimentoOrigem(form, "edtEstabelecimentoOrigem"),
      edtRemetente(form, "edtRemetente"),
      edtEmbarcador(form, "edtEmbarcador"),
      Memo1(form, "Memo1"),
      edObsGeral(form, "edObsGeral"),
      DBMemo1(form, "DBMemo1"),
      form_(form),
      hoje_(hoje) {}

std::string TF_CertificadoInspecao::Texto(std::string_view name) const {
    const auto v = form_.value(name);
    return TField(v).AsString();
}

double TF_CertificadoInspecao::Numero(std::string_view name) const {
    return TField(form_.value(name)).AsFloat();
}

std::int64_t TF_CertificadoInspecao::integer(std::string_view name) const {
    return TField(form_.value(name)).AsInteger();
}

bool TF_CertificadoInspecao::MetodoC() {
    // An empty metodoC_ means not asked yet. A null setting is stored as false, so it counts as
    // another method and is not read again.
    if (!metodoC_) {
        const data::Variant metodo = U_QUARN::LeConfiguracao("calculo_faturamento");
        metodoC_ = !metodo.isNull() && metodo.toText() == "METODO_C";
    }
    return *metodoC_;
}

void TF_CertificadoInspecao::AvaliaDiversos() {
    // Runs at each call, even once the decision is taken, so under METODO_C the reference pair
    // follows the first pair.
    if (MetodoC()) {
        SetTexto("ConsignatarioReferencia", Texto("PrimeiroConsignatario"));
        SetTexto("DestinoReferencia", Texto("PrimeiroDestino"));
    }
    SetTexto("ConsignatarioAtual", Q_Relatorio.FieldByName("CONSIGNATARIO").AsString());
    SetTexto("DestinoAtual", Q_Relatorio.FieldByName("DESTINO").AsString());
    if (DiversosAvaliado()) return;
    // With one order or none the rows are not walked at all and the answer is false.
    SetDiversos(QuantidadePedidos() > 1 && RelatorioTemOutroPar());
    SetDiversosAvaliado(true);
}

bool TF_CertificadoInspecao::RelatorioTemOutroPar() {
    const std::string consignatario = Texto("ConsignatarioReferencia");
    const std::string destino = Texto("DestinoReferencia");
    const int posicao = Q_Relatorio.RecNo();
    bool outro = false;
    for (Q_Relatorio.First(); !outro && !Q_Relatorio.Eof(); Q_Relatorio.Next()) {
        // Both members must differ: against the reference (A, X), a row (B, X) does not count and
        // a row (B, Y) does.
        outro = Q_Relatorio.FieldByName("CONSIGNATARIO").AsString() != consignatario &&
                Q_Relatorio.FieldByName("DESTINO").AsString() != destino;
    }
    // The walk ends past the matching row or at the end, so the caller's place has to be put back
    // for the print to go on from it.
    Q_Relatorio.MoveTo(posicao);
    return outro;
}

void TF_CertificadoInspecao::TomaValoresDoRelatorio() {
    double peso = 0, quantidade = 0;
    for (Q_Relatorio.First(); !Q_Relatorio.Eof(); Q_Relatorio.Next()) {
        peso += Q_Relatorio.FieldByName("PESO").AsFloat();
        quantidade += Q_Relatorio.FieldByName("QUANTIDADE").AsFloat();
    }
    // The sum left the query at its end; the pair must come from the first row.
    Q_Relatorio.First();
    const std::string consignatario = Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    const std::string destino = Q_Relatorio.FieldByName("DESTINO").AsString();
    SetTexto("ConsignatarioReferencia", consignatario);
    SetTexto("DestinoReferencia", destino);
    SetTexto("PrimeiroConsignatario", consignatario);
    SetTexto("PrimeiroDestino", destino);
    SetNumero("PesoTotal", peso);
    SetNumero("QuantidadeTotal", quantidade);
}

// Works on its own copy and keeps the length: a carriage return and line feed together become two
// blanks.
std::string TF_CertificadoInspecao::RemoveQuebraLinha(std::string texto) {
    for (char& c : texto) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return texto;
}

}  // namespace FormularioCertificado

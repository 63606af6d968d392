/*
 * Prints a paged form from the rows of Q_Relatorio: each row becomes one product line and adds to
 * the page's weight and quantity, which the foot prints before the paper moves on. Imprime holds
 * the loop, and derived layouts join in through AposLinha, Fim and ItensBloco. They share linha_,
 * the next free row, so code that prints a line must advance it and see to PaginaCheia first.
 * Observation text is cut as UTF-32, so slices count characters, not bytes.
 */
#include "printing/FormularioTrisdel.h"

#include <cmath>

#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Utf8.h"
#include "printing/ConsultasCertificado.h"
#include "printing/PassosImpressao.h"

namespace FormularioTrisdel {

using CursoPaginado::LinhaProduto;
using PassosImpressao::NumeroAlinhado;
using print::comp17;
using print::normal;

std::u32string caracteres(const std::string& texto) {
    return ui::utf8::decode(texto);
}
std::string utf8(const std::u32string& texto) {
    return ui::utf8::encode(texto);
}

// A slice of the observation as it prints: trimmed, line breaks made blanks.
std::string linhaObservacao(const std::u32string& pedaco) {
    return TF_CertificadoInspecao::RemoveQuebraLinha(base::trimSpacesAndControls(utf8(pedaco)));
}

// An observation buffer: a line of asterisks, "Obs:" and the text.
std::u32string bufferObservacao(const std::string& texto) {
    // The asterisks fill exactly one slice, so "Obs:" opens the second printed line. Even an empty
    // text makes 126 + 4 = 130 characters, which linhasDoBuffer counts as (130 + 125) / 126 = 2
    // lines.
    return caracteres(std::string(kFatia, '*') + "Obs:" + texto);
}

// How many lines of 126 characters the buffer takes.
int linhasDoBuffer(const std::u32string& buffer) {
    return static_cast<int>((buffer.size() + kFatia - 1) / kFatia);
}

// The invoice number as the foot prints it: without decimals when whole.
std::string textoNota(double nota) {
    return nota == std::floor(nota) ? std::to_string(static_cast<long long>(nota))
                                    : data::floatToText(nota);
}

// The certificates' form: products from row 11, twelve to a page.
Geometria geometriaCertificado() {
    Geometria g;
    g.produto = LinhaProduto(9, 76, 97, 10, 110);
    return g;
}

// The guides' form: products from row 12, fifteen to a page.
Geometria geometriaGuia() {
    Geometria g;
    g.primeiraLinha = 12;
    g.linhasPagina = 15;
    g.produto = LinhaProduto(5, 76, 96, 9, 115);
    return g;
}

void TFormulario::Imprime() {
    auto& r = f_.Q_Relatorio;
    r.First();
    linha_ = ultimaLinha_ = g_.primeiraLinha;
    nota_ = r.FieldByName("NOTAS").AsFloat();
    while (!r.Eof()) {
        // The foot belongs to the invoice that ended, so it prints before the totals are cleared
        // and nota_ changes. Only neighbouring rows are compared: an invoice that returns later
        // gets a new page again.
        if (g_.quebraPorNota && r.FieldByName("NOTAS").AsFloat() != nota_) {
            Bloco(textoNota(nota_));
            linha_ = g_.primeiraLinha;
            NovaPagina();
            nota_ = r.FieldByName("NOTAS").AsFloat();
            linhasNota_ = 0;
        } else if (PaginaCheia()) {
            QuebraPagina();
        }
        for (const ColunaProduto& c : g_.produto) {
            const auto campo = r.FieldByName(c.campo);
            Texto(linha_, c.coluna,
                  c.mascara != nullptr ? NumeroAlinhado(campo.AsFloat(), c.mascara, c.largura)
                                       : campo.AsString(),
                  c.fonte);
        }
        ++linhasNota_;
        quantidade_ += r.FieldByName("QUANTIDADE").AsFloat();
        peso_ += r.FieldByName("PESO").AsFloat();
        ultimaLinha_ = linha_;
        ++linha_;
        // linha_ is already below the product while the report still stands on its row, so the
        // hook can print more lines from that row's fields.
        AposLinha();
        r.Next();
        f_.AvaliaDiversos();
    }
    Fim();
    Bloco({});
}

void TFormulario::Bloco(const std::string& nota) {
    contexto_.peso = peso_;
    contexto_.quantidade = quantidade_;
    contexto_.nota = nota;
    BlocoDados::Imprime(f_, contexto_, ItensBloco());
}

void TFormulario::QuebraPagina() {
    // The foot comes first, while the totals are those of the page being left. ultimaLinha_ still
    // names the last product row after linha_ goes back to the top.
    Bloco({});
    linha_ = g_.primeiraLinha;
    if (g_.continua == Geometria::Continua::NaUltimaLinha)
        Texto(ultimaLinha_, 124, "CONTINUA...", comp17);
    if (g_.continua == Geometria::Continua::Linha23) Texto(23, 124, "CONTINUA...", comp17);
    NovaPagina();
}

void TFormulario::NovaPagina() {
    impressora_.Novapagina();
    peso_ = quantidade_ = 0;
}

void TFormulario::Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte) {
    impressora_.ImpF(linha, coluna, texto, fonte);
}

void TFormulario::Asteriscos(int quantidade, int coluna, print::FontSet fonte) {
    Texto(linha_, coluna, std::string(static_cast<std::size_t>(quantidade), '*'), fonte);
    ++linha_;
}

void TFormulario::ConsignatarioDaPrimeiraLinha() {
    // Leaves the report on its first row, so a call from AposLinha would send the loop of Imprime
    // back to the start.
    f_.Q_Relatorio.First();
    contexto_.consignatario = f_.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
}

void TFormulario::RemetenteEEmbarcador(bool comEdicoes) {
    const auto r = ConsultasCertificado::RegraYorvane(f_, comEdicoes);
    contexto_.remetente = r.remetente;
    contexto_.embarcador = r.embarcador;
}

void TFormulario::AsteriscosAntesDoMemo(int quantidade, int coluna) {
    if (!f_.Memo1.Lines().empty() || Usadas() < g_.linhasPagina) {
        // After this break linha_ is the first row, so the new page opens without asterisks. A
        // full page with an empty memo never gets here.
        if (PaginaCheia()) QuebraPagina();
        if (linha_ != g_.primeiraLinha) Asteriscos(quantidade, coluna, normal);
    }
}

void TFormulario::LinhaDoBuffer(std::u32string& buffer, int coluna) {
    // Padding comes before the cut: 100 characters get 26 X, and an empty buffer prints 126 of
    // them. The caller tests for room.
    if (buffer.size() < kFatia) buffer.append(kFatia - buffer.size(), U'X');
    Texto(linha_, coluna, linhaObservacao(buffer.substr(0, kFatia)), comp17);
    buffer.erase(0, kFatia);
    ++linha_;
}

void TFormulario::AsteriscosEObservacaoDoMemo() {
    AsteriscosAntesDoMemo(73, 9);
    const std::string texto = f_.Memo1.Text();
    const std::size_t comprimento = caracteres(base::trimSpacesAndControls(texto)).size();
    const std::u32string todos = caracteres(texto);
    // The trimmed length sets the number of slices: a memo of blanks gives none, 300 characters
    // give slices at 0, 126 and 252.
    for (std::size_t inicio = 0; inicio < 3 * kFatia && comprimento > inicio; inicio += kFatia) {
        if (PaginaCheia()) QuebraPagina();
        Texto(linha_, 9,
              linhaObservacao(inicio < todos.size() ? todos.substr(inicio, kFatia) : U""), comp17);
        ++linha_;
    }
}

}  // namespace FormularioTrisdel

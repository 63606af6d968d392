/*
 * Prints the Kolvane certificate and guide as two subclasses of TFormulario. Each constructor
 * opens its report query and collects the parties; Imprime then runs the course, which calls back
 * for the block items and for the closing steps. The certificate weaves its observation in between
 * product lines through a text buffer, whereas the guide prints its observation at the end from
 * Memo1.
 */
#include "printing/U_ImpressaoKolvane.h"

#include <string>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_QUARN.h"
#include "platform/base/Text.h"
#include "printing/BlocoDados.h"
#include "printing/ConsultasCertificado.h"
#include "printing/CursoPaginado.h"
#include "printing/FormularioTrisdel.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoKolvane {
namespace {

using BlocoDados::Desdobra;
using BlocoDados::Fonte;
using BlocoDados::Item;
using BlocoDados::Quando;
using BlocoDados::Quantidade;
using print::comp17;
using print::normal;

using namespace FormularioTrisdel;

// The certificate's observation block fills the product area of every invoice's last page
// (and of a long invoice's pages) from the asterisk line down to row 22.
class TCertificadoKolvane : public TFormulario {
  public:
    // The query has to be open and on its first row before the observation and the parties are
    // read. linhasObservacao_ is counted here once, from the first row's text, and stays 0 when
    // there is none, which switches AposLinha off.
    explicit TCertificadoKolvane(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsultasCertificado::AbreConsultaKolvane(f);
        auto& r = f.Q_Relatorio;
        r.First();
        const bool haObservacao = !ObservacaoDaLinha().empty();
        RefazBuffer();
        linhasObservacao_ = haObservacao ? linhasDoBuffer(buffer_) : 0;
        contexto_.consignatario = PassosImpressao::TextoOuCampo(
            f, f.edit_consignatario, "CONSIGNATARIO", PassosImpressao::Variante::Aparado);
        RemetenteEEmbarcador(true);
        // A typed date wins when it is above zero; otherwise the server's date is used, as whole
        // days.
        contexto_.data = f.edit_data_emissao.Value() > 0 ? f.edit_data_emissao.Value()
                                                         : U_QUARN::DataHoraServidor().days;
    }

  private:
    // Static because it is called to build the base class, before this object's own members exist.
    static Geometria geometria();
    std::string ObservacaoDaLinha();
    void RefazBuffer() { buffer_ = bufferObservacao(ObservacaoDaLinha()); }

    void AposLinha() override;
    void Fim() override;
    std::vector<Item> ItensBloco() const override;

    // The part of the observation still to be printed. AposLinha uses it up and then refills it.
    std::u32string buffer_;
    int linhasObservacao_ = 0;
};

Geometria TCertificadoKolvane::geometria() {
    Geometria g = geometriaCertificado();
    g.quebraPorNota = true;
    g.continua = Geometria::Continua::Linha23;
    return g;
}

// Joins the memo with the field of the current report row, so the result depends on where the
// query stands. If both are blank the trim leaves an empty string, which callers take as no
// observation.
std::string TCertificadoKolvane::ObservacaoDaLinha() {
    return base::trimSpacesAndControls(
        f_.Memo1.Text() + " " + f_.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
}

void TCertificadoKolvane::AposLinha() {
    if (linhasObservacao_ == 0) return;
    // True when the room left equals the observation's length: in an area of ten lines with a
    // four-line observation, that is after the sixth line.
    const bool fimDaArea = g_.linhasPagina - linhasObservacao_ == Usadas();
    const bool fimDaNota = f_.Q_Relatorio.FieldByName("QTDE_ITEM_NOTA").AsInteger() == linhasNota_;
    if (!fimDaArea && !fimDaNota) return;
    // Both conditions matter: the first prints a text longer than the room left, the second goes
    // on after the text has run out until the area is full.
    while (!buffer_.empty() || Usadas() < g_.linhasPagina) {
        // A line that would pass row 22 goes to a new page.
        if (PaginaCheia()) QuebraPagina();
        LinhaDoBuffer(buffer_, 9);
    }
    // The loop has emptied the buffer, and the next invoice needs the text again.
    RefazBuffer();
}

// The asterisk line closes the area only when there is no observation, a line is still free and
// the current page already holds something below its first row.
void TCertificadoKolvane::Fim() {
    if (ObservacaoDaLinha().empty() && Usadas() < g_.linhasPagina && linha_ != g_.primeiraLinha) {
        Asteriscos(126, 9, comp17);
    }
}

std::vector<Item> TCertificadoKolvane::ItensBloco() const {
    return {
        // clang-format off
        {24, 22, Fonte::NotaOuCampo},
        {24, 52, Fonte::Serie},
        {24, 76, Fonte::PesoTotal},
        // clang-format on
        Quantidade(24, 97, 10),
        // clang-format off
        {24, 116, Fonte::Temperatura},
        {26, 86, Fonte::RemetenteLayout},
        {27, 86, Fonte::ConsignatarioDiversos},
        {28, 86, Fonte::EmbarcadorLayout},
        {29, 29, Fonte::Campo, "MEIO_TRANSPORTE"},
        {29, 86, Fonte::DestinoDiversos},
        {30, 30, Fonte::HoraLacre},
        {30, 86, Fonte::Campo, "NUMERO_LACRE"},
        {31, 61, Fonte::Vias},
        {34, 76, Fonte::Dia, "", normal},
        {34, 86, Fonte::Mes, "", normal},
        {34, 126, Fonte::AnoCurto, "", normal},
        // clang-format on
    };
}

// The guide's observation: the memo filled with " X" and cut to ten lines; the first five
// carry 126 characters each of the filled text.
class TGuiaKolvane : public TFormulario {
  public:
    // The selection is rebuilt before the query opens, and the parties are read last because they
    // come from the opened report.
    explicit TGuiaKolvane(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsultasCertificado::RecriaSelecao(f);
        ConsultasCertificado::AbreConsultaTrisdelNorte(f);
        ConsignatarioDaPrimeiraLinha();
        RemetenteEEmbarcador(false);
    }

  private:
    static Geometria geometria();
    void Fim() override;
    std::vector<Item> ItensBloco() const override;
};

Geometria TGuiaKolvane::geometria() {
    Geometria g = geometriaGuia();
    g.quebraPorNota = true;
    return g;
}

// Closes the products with asterisks, then prints the observation line by line, breaking the page
// when it is full. It changes Memo1, so the caller must hold a guard that restores it.
void TGuiaKolvane::Fim() {
    AsteriscosAntesDoMemo(74, 5);
    if (!f_.Memo1.Text().empty()) {
        f_.Memo1.SetText(base::trimSpacesAndControls(f_.Memo1.Text()) +
                         Rotinas::ReplicaTexto(" X", 2016));
    }
    while (f_.Memo1.Lines().size() > 10) f_.Memo1.DeleteLine(10);
    // Read only after the filling and the cut, so the text and the line count describe the same
    // memo.
    const std::u32string texto = caracteres(f_.Memo1.Text());
    const std::size_t linhas = f_.Memo1.Lines().size();
    std::size_t posicao = 0;
    for (std::size_t i = 0; i < linhas; ++i) {
        if (PaginaCheia()) QuebraPagina();
        // The label is repeated when a break has put the observation at the top of a new page.
        if (i == 0 || linha_ == g_.primeiraLinha) Texto(linha_, 5, "OBS:", comp17);
        // Slices start at 0, 126, 252, 378 and 504. From 630 on no text is printed, yet the row
        // still advances.
        if (posicao < 5 * kFatia) {
            Texto(linha_, 9,
                  linhaObservacao(posicao < texto.size() ? texto.substr(posicao, kFatia) : U""),
                  normal);
        }
        posicao += kFatia;
        ++linha_;
    }
}

// The two entries on row 34 for the destination exclude each other through their conditions: the
// fixed word goes at column 86, the field at 84.
std::vector<Item> TGuiaKolvane::ItensBloco() const {
    return {
        // clang-format off
        {27, 18, Fonte::NotaOuCampo},
        {27, 58, Fonte::Serie},
        {27, 76, Fonte::PesoTotal},
        // clang-format on
        Quantidade(27, 96, 9),
        // clang-format off
        {27, 122, Fonte::Temperatura},
        {29, 28, Fonte::Campo, "PONTO_EMBARQUE"},
        {29, 84, Fonte::RemetenteLayout},
        {31, 28, Fonte::Texto, "CARIMBO OFICIAL"},
        {31, 84, Fonte::ConsignatarioDiversos},
        {32, 35, Fonte::OrigemOuTextoSIF, "S.I.F "},
        {32, 86, Fonte::EmbarcadorLayout},
        {34, 33, Fonte::Campo, "MEIO_TRANSPORTE"},
        {34, 86, Fonte::Texto, "DIVERSOS", comp17, Quando::Diversos},
        {34, 84, Fonte::Campo, "DESTINO", comp17, Quando::NaoDiversos},
        {35, 35, Fonte::HoraLacre},
        {35, 84, Fonte::LacreSIF},
        {37, 74, Fonte::Vias},
        {39, 98, Fonte::Dia, "", normal},
        {39, 110, Fonte::Mes, "", normal},
        {39, 128, Fonte::Ano, "", normal},
        // clang-format on
    };
}

}  // namespace

void ImprimeCertificadoKolvane(TF_CertificadoInspecao& f) {
    TCertificadoKolvane(f).Imprime();
}

void ImprimeGuiaKolvane(TF_CertificadoInspecao& f) {
    // Declared before the guide object so that it outlives the print. The certificate needs no
    // such guard, since its code here only reads Memo1.
    CursoPaginado::TRestauraMemo restaura(f, f.Memo1.Text());
    TGuiaKolvane(f).Imprime();
}

}  // namespace U_ImpressaoKolvane

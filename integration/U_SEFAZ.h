// TF_SEFAZ: the SEFAZ taxpayer-registry consult through the electronic-document manager's HTTP
// API, with a one-day cache in QUARN.CACHE_CADASTRO. A form that needs the consult creates its
// own TF_SEFAZ without showing it and calls ConsultaCNPJ; the same class is the interactive
// dialog ConsultaNovoCNPJ (no caller in this system).
//
// What stays true:
// - ConsultaCNPJ gives 0 (enabled), 1 (not enabled) or -1 (no single usable answer, a failed
//   consult included) and raises only in the several-registration walk (a database error or an
//   undecodable text in a block after the first).
// - The manager's address keeps its rule: a host that does not begin with "http" gets "http://"
//   (it is the company's own server). Each query value is percent-encoded, so a CNPJ holding
//   "&" or "=" stays one value; header values with control characters are refused.
// - EDOC_SENHA goes only into the Authorization header: never into a message, MotivoRetorno or
//   the progress label.
// - Cookies the manager sets are kept per consult object.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "integration/TextoCadastro.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/web/http/HttpClient.h"

namespace U_CEP {
class TF_CEP;
}

namespace U_SEFAZ {

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

struct TXMLCadastro {
    std::string XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE,
        Endereco, Numero, Bairro, Cidade, CEP, UF, RegimeApuracao, CNAE;
};

using TextoCadastro::DecodificaHtml;
using TextoCadastro::FindString;
using TextoCadastro::GetValueTag;

class TF_SEFAZ : public ui::Form {
  public:
    TF_SEFAZ();
    ~TF_SEFAZ() override;

    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);
    void Inicializa(double CodigoEmpresa);
    std::string NomeDocumento() const;

    void FormCreate(ui::Component* sender);
    void FormShow(ui::Component* sender);
    void FormDestroy(ui::Component* sender);
    void cmbUFKeyPress(ui::Component* sender, char32_t& key);
    void cxButton1Click(ui::Component* sender);
    void b_confirmarClick(ui::Component* sender);

    TXMLCadastro XMLCadastro;
    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    std::string _Documento;
    int _Resultado = -1;
    U_CEP::TF_CEP* _F_CEP = nullptr;
    int v_Height = 0;

    ui::ComboBox* cmbUF = nullptr;
    ui::Label* LTipoDocumento = nullptr;
    ui::Edit* edDocumento = nullptr;
    ui::Label* LProgresso = nullptr;
    ui::CxButton* cxButton1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Label* L_nome = nullptr;
    ui::RadioButton* R_endereco1 = nullptr;
    ui::RadioButton* R_endereco2 = nullptr;
    ui::Label* L_cep = nullptr;
    ui::CxButton* b_confirmar = nullptr;

    // Test-only: the read time-out of consult objects created afterwards (0 puts back 12000 ms).
    static void testing_defineTempoLimite(std::chrono::milliseconds tempo);

  private:
    // The company's access to the electronic-document manager.
    struct ParametrosEDoc {
        std::string host, porta, grupo, usuario, senha, cnpjEmpresa;
    };

    void ConsultaComProgresso(const std::string& CNPJ, const std::string& UF,
                              TXMLCadastro& cadastro);
    void ConsultaManagerEDoc(const std::string& CNPJ, const std::string& UF,
                             TXMLCadastro& cadastro);
    std::optional<ParametrosEDoc> LeParametrosEDoc();
    std::string RespostaEmCache(const std::string& CNPJ, const std::string& UF, bool& noCache);
    std::string PerguntaAoManager(const ParametrosEDoc& parametros, const std::string& CNPJ,
                                  const std::string& UF);
    void GravaCache(const std::string& CNPJ, const std::string& UF, const std::string& resposta);
    void LeCadastroUnico(const std::string& resposta, TXMLCadastro& cadastro);
    int AceitaCadastroUnico(const TXMLCadastro& cadastro);
    int EscolheEntreCadastros(const std::string& CNPJ);
    std::string InscricaoDoCliente(const std::string& CNPJ);
    void LeBlocoDeCadastro(const std::string& bloco);
    void MostraCadastro();
    void ValidaCep();
    void MostraResultado();
    void Progresso(const std::string& texto);
    std::unique_ptr<web::HttpClient> IdHTTP1;
};

}  // namespace U_SEFAZ

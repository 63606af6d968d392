/*
 * Queries a postal-code web service in two ways and keeps the local city and postal-code tables in
 * step with one of them. Consulta takes one dashed CEP, fills Dados from the first answer and then
 * calls SincronizaTabelas, whose helpers read Dados instead of taking parameters, so Dados must be
 * filled first. B_LocalizaClick searches by address and fills the in-memory table behind the grid
 * without writing to the database. Pesquisa joins the two: it shows the form, takes the table's
 * current row and hands its CEP to Consulta.
 */
#include "integration/U_CEP.h"

#include <cstdlib>
#include <stdexcept>

#include "framework/ConfiguracaoImplantacao.h"
#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "integration/SqlIntegracao.h"
#include "integration/WS_CEP.h"
#include "platform/ui/Builder.h"

namespace U_CEP {

namespace {

// Expects the digits without a dash: "01310100" becomes "01310-100". Fewer than five characters
// come back unchanged, so substr never starts past the end.
std::string ComTraco(const std::string& cep) {
    return cep.size() < 5 ? cep : cep.substr(0, 5) + "-" + cep.substr(5);
}

bool CepValido(const std::string& cep) {
    // The length is tested first, so the fixed indexes below stay inside the text.
    if (cep.size() != 9 || cep[5] != '-') return false;
    for (std::size_t i = 0; i < 9; ++i)
        if (i != 5 && (cep[i] < '0' || cep[i] > '9')) return false;
    return true;
}

// The municipality code as a number; a text that is not one fails.
double CodigoNumerico(const std::string& texto) {
    char* fim = nullptr;
    const double v = std::strtod(texto.c_str(), &fim);
    // The whole text must be consumed: "3550308" passes, while "3550x" stops at the x and throws,
    // as does an empty text.
    if (texto.empty() || fim == texto.c_str() || *fim != '\0')
        throw std::invalid_argument("'" + texto + "' não é um valor numérico válido");
    return v;
}

}  // namespace

std::string RetornaInfoSessao() {
    auto q = framework::ConsultaAberta(SqlIntegracao::InfoSessao, {});
    return q->fieldByName("INFO").asString();
}

TF_CEP::TF_CEP() {
    setCaption("Pesquisa CEP");
    auto maiusculas = [](ui::Edit& e) { e.setCharCase(ui::CharCase::Upper); };
    ui::add<ui::Label>(*this, "Label1").parent(*this).caption("UF");
    edtUf = ui::add<ui::Edit>(*this, "edtUf").parent(*this).with(maiusculas);
    ui::add<ui::Label>(*this, "Label2").parent(*this).caption("Município");
    edtMunic = ui::add<ui::Edit>(*this, "edtMunic").parent(*this).with(maiusculas);
    ui::add<ui::Label>(*this, "Label3").parent(*this).caption("Endereço");
    edtEnd = ui::add<ui::Edit>(*this, "edtEnd").parent(*this).with(maiusculas);
    ui::add<ui::Label>(*this, "Label4").parent(*this).caption("Bairro");
    edtBairro = ui::add<ui::Edit>(*this, "edtBairro").parent(*this).with(maiusculas);
    ui::add<ui::Label>(*this, "Label5").parent(*this).caption("Limitar ao máximo");
    // The starting value of 30 is what B_LocalizaClick sends as the limit unless the user changes
    // it.
    spnLimite = ui::add<ui::SpinEdit>(*this, "spnLimite").parent(*this).with([](ui::SpinEdit& s) {
        s.setValue(30);
    });
    ui::add<ui::Label>(*this, "Label6").parent(*this).caption("Resultados");

    CDS_ = std::make_unique<data::MemTable>();
    CDS_->setName("CDS");
    // These names are the ones B_LocalizaClick writes, the grid columns show and Pesquisa reads;
    // rename them together.
    CDS_->addFieldDef("Cep", data::FieldType::String, 20);
    CDS_->addFieldDef("Endereco", data::FieldType::String, 100);
    CDS_->addFieldDef("Bairro", data::FieldType::String, 100);
    CDS_->addFieldDef("Municipio", data::FieldType::String, 100);
    CDS_->addFieldDef("Uf", data::FieldType::String, 20);
    CDS_->open();
    // DS_ keeps a plain pointer to the table. Being declared after CDS_, it is destroyed before
    // it.
    DS_ = std::make_unique<data::DataSource>(CDS_.get());

    // Created before the grid, whose set-up below already uses the pointer.
    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    cxGrid1 = ui::add<ui::DBGrid>(*this, "cxGrid1").parent(*this).with([this](ui::DBGrid& g) {
        g.setDataSource(DS_.get());
        g.setReadOnly(true);
        g.addColumn("Cep", "CEP");
        g.addColumn("Endereco");
        g.addColumn("Bairro");
        g.addColumn("Municipio");
        g.addColumn("Uf", "UF");
        g.setPopupMenu(PopupMenu1);
    });
    cxGrid1->onDblClick.bind(this, &TF_CEP::cxGrid1DBTableView1DblClick);
    cxGrid1->onKeyDown.bind(this, &TF_CEP::cxGrid1KeyDown);
    B_OK = ui::add<ui::CxButton>(*this, "B_OK")
               .parent(*this)
               .caption("&OK")
               .onClick(this, &TF_CEP::B_OKClick);
    B_Cancela = ui::add<ui::CxButton>(*this, "B_Cancela")
                    .parent(*this)
                    .caption("&Cancela")
                    .onClick(this, &TF_CEP::B_CancelaClick);
    B_Localiza = ui::add<ui::CxButton>(*this, "B_Localiza")
                     .parent(*this)
                     .caption("&Localizar")
                     .onClick(this, &TF_CEP::B_LocalizaClick);
    Pesquisar1 = ui::add<ui::MenuItem>(*this, "Pesquisar1")
                     .in(*PopupMenu1)
                     .caption("&Localizar")
                     .shortCut("F3")
                     .onClick(this, &TF_CEP::B_LocalizaClick);
    OK1 = ui::add<ui::MenuItem>(*this, "OK1")
              .in(*PopupMenu1)
              .caption("OK")
              .shortCut("Enter")
              .onClick(this, &TF_CEP::B_OKClick);
    Cancela1 = ui::add<ui::MenuItem>(*this, "Cancela1")
                   .in(*PopupMenu1)
                   .caption("Cancela")
                   .shortCut("Esc")
                   .onClick(this, &TF_CEP::B_CancelaClick);
}

// The grid goes with the form's components, before the data source and the table it shows.
TF_CEP::~TF_CEP() = default;

// Replaces the whole record, so no field of an earlier lookup survives into the next one.
void TF_CEP::Inicializa() {
    Dados = TDadosCEP{};
}

int TF_CEP::Consulta(const std::string& pCEP) {
    // A malformed text returns before Inicializa, so Dados keeps the previous lookup's values; an
    // empty answer returns the same -1 with Dados cleared.
    if (!CepValido(pCEP)) return -1;
    try {
        Inicializa();
        // The service gets the bare digits: "01310-100" is sent as "01310100".
        const std::string digitos = pCEP.substr(0, 5) + pCEP.substr(6);
        auto proxy = WS_CEP::GetIYRVCep(false, "");
        const std::string info = RetornaInfoSessao();
        const std::string hash = framework::ConfiguracaoImplantacao::carrega().pHashAut;
        const std::vector<WS_CEP::CepStruct> lista = proxy->ConsultaCep(hash, digitos, info);
        if (lista.empty()) return -1;
        const WS_CEP::CepStruct& primeiro = lista.front();
        Dados.CodigoMunicipio = primeiro.cod_munic;
        Dados.CEP = ComTraco(primeiro.cep);
        Dados.Endereco = primeiro.endereco;
        Dados.UF = primeiro.uf;
        Dados.Municipio = primeiro.nome_munic;
        Dados.Bairro = primeiro.bairro;
        // Runs after Dados is complete. If a table write throws, the result is 9 although Dados
        // already holds the address.
        SincronizaTabelas();
        return 0;
    } catch (const std::exception&) {
        return 9;
    }
}

// The address found becomes known to the city and postal-code tables: a city is added under
// a new id when its name is not there, a postal code when it is not there.
void TF_CEP::SincronizaTabelas() {
    // The city comes first because both branches leave its id in Dados.IDCidade, which InsereCep
    // stores with the postal code.
    if (!LeIdCidade()) InsereCidade();
    if (!CepExiste()) InsereCep();
}

// Matches the state and the name exactly as the service spells them; a different spelling counts
// as a new city. Dados.IDCidade changes only when a row is found.
bool TF_CEP::LeIdCidade() {
    auto q = framework::ConsultaAberta(
        "SELECT ID_CIDADE FROM QUARN_FIN.CIDADE WHERE UF = :UF AND DESCRICAO = :DESCRICAO",
        {{"UF", Dados.UF}, {"DESCRICAO", Dados.Municipio}});
    if (q->isEmpty()) return false;
    Dados.IDCidade = q->fieldByName("ID_CIDADE").asFloat();
    return true;
}

// Searches for the dashed form, the same one InsereCep stores.
bool TF_CEP::CepExiste() {
    return !framework::ConsultaAberta("SELECT CEP FROM QUARN_FIN.CEP WHERE CEP = :CEP",
                                      {{"CEP", Dados.CEP}})
                ->isEmpty();
}

void TF_CEP::InsereCidade() {
    // Converted before the sequence is advanced, so a code that is not a number throws without
    // using up an id or inserting a city. Consulta turns that into 9.
    const double codigoIbge = CodigoNumerico(Dados.CodigoMunicipio);
    Dados.IDCidade = U_QUARN::ProximoSequencial("QUARN_FIN.SQ_CIDADE");
    framework::ExecutaSql(SqlIntegracao::InsereCidade, {{"ID", Dados.IDCidade},
                                                        {"DESCRICAO", Dados.Municipio},
                                                        {"UF", Dados.UF},
                                                        {"IBGE", codigoIbge}});
}

void TF_CEP::InsereCep() {
    framework::ExecutaSql(SqlIntegracao::InsereCep, {{"CEP", Dados.CEP},
                                                     {"LOGRADOURO", Dados.Endereco},
                                                     {"CIDADE", Dados.IDCidade},
                                                     {"BAIRRO", Dados.Bairro}});
}

// Unlike Consulta, this has no catch: an exception from the service or the database passes to
// whoever raised the event.
void TF_CEP::B_LocalizaClick(ui::Component*) {
    auto proxy = WS_CEP::GetIYRVCep(false, "");
    const std::string info = RetornaInfoSessao();
    const std::string hash = framework::ConfiguracaoImplantacao::carrega().pHashAut;
    const auto lista =
        proxy->ConsultaEndereco(hash, edtEnd->text(), edtBairro->text(), edtMunic->text(),
                                edtUf->text(), spnLimite->value(), info);
    // The table is reopened only once the answer has arrived, so a failed search leaves the
    // earlier results in place.
    CDS_->close();
    CDS_->open();
    for (const WS_CEP::CepStruct& c : lista) {
        CDS_->append();
        // The dash is required here, since Pesquisa passes this text to Consulta, which rejects a
        // CEP without one.
        CDS_->fieldByName("Cep").setAsString(ComTraco(c.cep));
        CDS_->fieldByName("Endereco").setAsString(c.endereco);
        CDS_->fieldByName("Bairro").setAsString(c.bairro);
        CDS_->fieldByName("Municipio").setAsString(c.nome_munic);
        CDS_->fieldByName("Uf").setAsString(c.uf);
        CDS_->post();
    }
    // Goes back from the last appended row, so that confirming without choosing takes the first
    // result.
    CDS_->first();
    if (cxGrid1->canFocus()) setActiveControl(cxGrid1);
}

void TF_CEP::B_OKClick(ui::Component*) {
    setModalResult(ui::ModalResult::OK);
}

void TF_CEP::B_CancelaClick(ui::Component*) {
    setModalResult(ui::ModalResult::Cancel);
}

void TF_CEP::cxGrid1DBTableView1DblClick(ui::Component* sender) {
    B_OKClick(sender);
}

void TF_CEP::cxGrid1KeyDown(ui::Component* sender, ui::Key& key, ui::Shift) {
    if (key == ui::Key::Enter) B_OKClick(sender);
    if (key == ui::Key::Escape) B_CancelaClick(sender);
    if (key == ui::Key::F3) B_LocalizaClick(sender);
}

int TF_CEP::Pesquisa() {
    if (showModal() != ui::ModalResult::OK) return -2;
    // With no results, the empty text fails Consulta's format check, and pressing OK then gives
    // -1, not -2.
    const std::string cep = CDS_->isEmpty() ? std::string() : CDS_->fieldByName("Cep").asString();
    return Consulta(cep);
}

}  // namespace U_CEP

// TF_CEP: the postal-code lookup. Consulta looks one CEP up at the postal-code service and
// copies what it finds, with its city, into QUARN_FIN.CIDADE and QUARN_FIN.CEP; Pesquisa lets
// the user search by address and pick a CEP (no caller in this system); the SEFAZ dialog uses
// Consulta to compare the registry's address with the service's.
//
// Consulta never raises: malformed input and an empty answer give -1, any failure 9.
#pragma once

#include <memory>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Progress.h"

namespace U_CEP {

struct TDadosCEP {
    double IDCidade = 0;
    std::string CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;
};

// The session text sent as pInfo: server host, client host, database, OS user and session
// user of the library's shared connection, each after its label.
std::string RetornaInfoSessao();

class TF_CEP : public ui::Form {
  public:
    TF_CEP();
    ~TF_CEP() override;

    // 0 found, -1 not found (or not "#####-###"), 9 failure.
    int Consulta(const std::string& pCEP);
    // -2 when the user cancels, else Consulta of the chosen row's CEP.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    void B_LocalizaClick(ui::Component* sender);
    void B_OKClick(ui::Component* sender);
    void B_CancelaClick(ui::Component* sender);
    void cxGrid1DBTableView1DblClick(ui::Component* sender);
    void cxGrid1KeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);

    TDadosCEP Dados;

    ui::Edit* edtUf = nullptr;
    ui::Edit* edtMunic = nullptr;
    ui::Edit* edtEnd = nullptr;
    ui::Edit* edtBairro = nullptr;
    ui::SpinEdit* spnLimite = nullptr;
    ui::DBGrid* cxGrid1 = nullptr;
    ui::CxButton* B_OK = nullptr;
    ui::CxButton* B_Cancela = nullptr;
    ui::CxButton* B_Localiza = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    data::MemTable& CDS() { return *CDS_; }

  private:
    bool LeIdCidade();
    void InsereCidade();
    bool CepExiste();
    void InsereCep();

    std::unique_ptr<data::MemTable> CDS_;
    std::unique_ptr<data::DataSource> DS_;
};

}  // namespace U_CEP

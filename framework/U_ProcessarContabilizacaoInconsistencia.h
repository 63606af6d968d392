// TF_ProcessarContabilizacaoInconsistencia: the list of the inconsistencies that a failed
// accounting posting recorded in QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO, shown by the error
// window and freed by it right after, and their printed report `Relatorio` (A4, one detail
// line per inconsistency with its whole error text), sent to the system printer by B_Imprime.
#pragma once

#include <string>

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/print/Report.h"
#include "platform/ui/GridView.h"

namespace U_ProcessarContabilizacaoInconsistencia {

inline constexpr ui::ClassInfo kClasse{"TF_ProcessarContabilizacaoInconsistencia",
                                       &C_Form5::kClasse};

class TF_ProcessarContabilizacaoInconsistencia : public C_Form5::TF_Single_Form5 {
  public:
    TF_ProcessarContabilizacaoInconsistencia();
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    // The inherited creation, then opens Q_Inconsistencia and fills sEmpresaContabil with the
    // current company's name and sPeriodoContabil with "<server date> a <server date>".
    void FormCreate(ui::Component* sender);
    void FormShow(ui::Component* sender);
    // Sends Relatorio to the system printer (ImprimeRelatorio). Errors go to the dispatcher.
    void B_ImprimeClick(ui::Component* sender);
    // Fills pplbEmpresa with sEmpresaContabil and pplbPeriodo with sPeriodoContabil.
    void RelatorioBeforePrint(print::Report& sender);

    // Lays Relatorio out over the rows of Q_Inconsistencia (opened when closed; the grid's
    // focused row is the same afterwards). Throws print::PrintError and what the query throws.
    print::Document GeraRelatorio();
    // Writes GeraRelatorio() as PDF to a new file of the user's private folder
    // (U_QUARN::DiretorioTemporario), hands it to the system printer (print::printFile) and
    // removes it again, also on error. Throws print::PrintError when the file cannot be written
    // or the printer program fails.
    void ImprimeRelatorio();

    // Every column of the table plus DESCRICAO (the first 250 characters of DESCRICAO_ERRO),
    // ordered by DATA, then ESPECIE.
    data::Query Q_Inconsistencia;
    data::DataSource DS_Inconsistencia{&Q_Inconsistencia};

    ui::Grid* cxGrid1 = nullptr;
    ui::GridLevel* cxGrid1Level1 = nullptr;
    ui::GridTableView* cxGrid1DBTableView1 = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;

    // Page header: title, "Empresa:" pplbEmpresa, "Período:" pplbPeriodo and the column heads;
    // detail: CODIGO_EMPRESA, ESPECIE, DOCUMENTO, DESCRICAO_ERRO (a memo that grows), DATA,
    // CHAVE; page footer: product, "Emissão:" print date, "Pag.:" page number.
    print::Report Relatorio;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;
};

// The form while the error window shows it; nullptr otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace U_ProcessarContabilizacaoInconsistencia

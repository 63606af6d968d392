// TF_ProcessarContabilizacaoInconsistencia: the list of the inconsistencies that a failed
// accounting posting recorded in QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO, shown by the error
// window and freed by it right after. Its printed report comes with the report engine.
#pragma once

#include <string>

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/GridView.h"

namespace U_ProcessarContabilizacaoInconsistencia {

inline constexpr ui::ClassInfo kClasse{"TF_ProcessarContabilizacaoInconsistencia", &C_Form5::kClasse};

class TF_ProcessarContabilizacaoInconsistencia : public C_Form5::TF_Single_Form5 {
public:
    TF_ProcessarContabilizacaoInconsistencia();
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    // The inherited creation, then opens Q_Inconsistencia and fills sEmpresaContabil with the
    // current company's name and sPeriodoContabil with "<server date> a <server date>".
    void FormCreate(ui::Component* sender);
    void FormShow(ui::Component* sender);

    // Every column of the table plus DESCRICAO (the first 250 characters of DESCRICAO_ERRO),
    // ordered by DATA, then ESPECIE.
    data::Query Q_Inconsistencia;
    data::DataSource DS_Inconsistencia{&Q_Inconsistencia};

    ui::Grid* cxGrid1 = nullptr;
    ui::GridLevel* cxGrid1Level1 = nullptr;
    ui::GridTableView* cxGrid1DBTableView1 = nullptr;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;
};

// The form while the error window shows it; nullptr otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace U_ProcessarContabilizacaoInconsistencia

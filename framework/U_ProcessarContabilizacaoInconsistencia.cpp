#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/U_QUARN.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"

namespace U_ProcessarContabilizacaoInconsistencia {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia() {
    setCaption("Inconsistências Contábeis");
    Q_Inconsistencia.setName("Q_Inconsistencia");
    Q_Inconsistencia.setDatabaseName(U_QUARN::kDataBase);
    Q_Inconsistencia.sql().setLines({"SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO",
                                     "  FROM QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO I",
                                     " ORDER BY I.DATA, I.ESPECIE"});
    cxGrid1 = ui::add<ui::Grid>(*this, "cxGrid1").parent(*this).align(ui::Align::Client);
    cxGrid1DBTableView1 = ui::add<ui::GridTableView>(*this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->setDataSource(&DS_Inconsistencia);
    cxGrid1DBTableView1->setFooterVisible(true);
    cxGrid1Level1 = ui::add<ui::GridLevel>(*this, "cxGrid1Level1");
    cxGrid1Level1->setGridView(cxGrid1DBTableView1);
    cxGrid1->addLevel(*cxGrid1Level1);
    struct Coluna {
        const char* nome;
        const char* titulo;
        const char* campo;
    };
    static constexpr Coluna kColunas[] = {
        {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA"},
        {"cxGrid1DBTableView1DATA", "Data", "DATA"},
        {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE"},
        {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE"},
        {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO"},
        {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO"},
    };
    for (const Coluna& c : kColunas) cxGrid1DBTableView1->createColumn(c.nome, c.campo).setCaption(c.titulo);
    cxGrid1DBTableView1->column(0).setSummary(ui::SummaryKind::Count, "Total:,0");
    onCreate.bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormCreate);
    onShow.bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormShow);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component* sender) {
    TF_Single_Form5::FormCreate(sender);
    Q_Inconsistencia.open();
    const data::Variant empresa = U_QUARN::EmpresaAtual();
    sEmpresaContabil = U_QUARN::BuscaRazaoSocialEmpresa(empresa.isNullOrEmpty() ? 0 : empresa.toFloat());
    const std::string hoje =
        data::formatDateTime(data::formatSettings().shortDateFormat, U_QUARN::DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(ui::Component* sender) { TF_Single_Form5::FormShow(sender); }

}  // namespace U_ProcessarContabilizacaoInconsistencia

// The stock query's actions: the stock-update job, opening an order of the orders grid in the
// order list (with the refusals that explain why it cannot be shown) and the refresh afterwards.

#include <cmath>
#include <stdexcept>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/MarcadoresSQL.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"
#include "platform/ui/Interaction.h"
#include "stock/U_ConsultaEstoqueVendas.h"
#include "stock/U_ConsultaPedidosDetalheCliente.h"

namespace U_ConsultaEstoqueVendas {

namespace {

// Handles the clicks that lead from the stock query to other work and brings the grids back in
// line with the database afterwards. Opening an order goes through checks on the company and the
// user's rights, then a narrowed order list, and ends in a guard whose destructor releases that
// list and calls the refresh. The refresh does nothing unless the orders on screen differ from a
// fresh reading; otherwise it may run the stock job, then reopens the detail query and corrects
// the current product row. The state shared between these steps is the form's open queries, the
// saved grid layouts and the global pointers to the opened forms.
constexpr const char* kAdvertencia = ".:: Advertência ::.";
constexpr const char* kSemPermissaoAlterar =
    "Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar Pedidos "
    "enviados para "
    "Expedição. Verifique as permissões no cadastro de Entidade - Funcionário";
constexpr const char* kSemPermissaoVisualizar =
    "Este pedido não pode ser exibido. O Funcionário não tem permissão para visualizar pedidos. "
    "Verifique as "
    "permissões no cadastro de Entidade - Funcionário";

// A right of the user's QUARN_RH.FUNCIONARIO row: 0 for null or no row. `coluna` is one of this
// file's own column names.
double DireitoDoUsuario(const char* coluna) {
    // The column name is joined into the text because SQL cannot bind an identifier; the user
    // name, which is a value, is bound as a parameter.
    auto q = framework::ConsultaAberta(
        std::string("SELECT ") + coluna + " FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = :USUARIO",
        {{"USUARIO", U_QUARN::UsuarioAtual()}});
    return q->isEmpty() ? 0 : q->field(0).asFloat();
}

// The order list narrowed to the order of the orders grid's row: its company, number and day of
// issue.
void FiltraListaNoPedido(U_DigitacaoPedido::TF_DigitacaoPedido& lista, data::Query& detalhe) {
    lista.origem = "CA";
    // The list is closed before its SQL changes. Both filters must be in the text before the
    // parameters they name are set below.
    lista.MainTable.close();
    U_QUARN::SubstituiTextoSQL(lista.MainTable, MarcadoresSQL::FiltroData,
                               " AND PEDIDO.DATA_EMISSAO = :DATA ");
    U_QUARN::SubstituiTextoSQL(lista.MainTable, MarcadoresSQL::FiltroPedido,
                               " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    for (const char* zero :
         {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        lista.MainTable.paramByName(zero).setAsFloat(0);
    lista.MainTable.paramByName("CODIGO_EMPRESA")
        .setValue(detalhe.fieldByName("CODIGO_EMPRESA").value());
    lista.MainTable.paramByName("SEQUENCIAL_PEDIDO")
        .setValue(detalhe.fieldByName("SEQUENCIAL_PEDIDO").value());
    // The time of day is cut off because the filter compares for equality with a whole day:
    // 45000.75 becomes 45000. A null date stays null, and as an SQL equality with null is not
    // true, the list then comes back empty.
    const data::Variant emissao = detalhe.fieldByName("DATA_EMISSAO").value();
    const data::Variant dia = emissao.isNullOrEmpty()
                                  ? data::Variant::null()
                                  : data::Variant(data::DateTime{std::floor(emissao.toFloat())});
    lista.MainTable.paramByName("DATA").setValue(dia);
    lista.MainTable.paramByName("DATA_FINAL").setValue(dia);
    lista.MainTable.open();
}

// Why the list does not show the order, when the user may know: the order's sales team, or the
// missing right to see orders. False when neither explains it.
bool RecusaPedidoOculto(data::Query& detalhe) {
    // The team is looked at first, so an order that has one gets the team message and the right to
    // see orders is not read. That right only decides for orders without a team.
    const data::Variant equipe = detalhe.fieldByName("ID_EQUIPE_VENDA").value();
    if (!equipe.isNullOrEmpty()) {
        auto q = framework::ConsultaAberta(
            "SELECT CODIGO_EQUIPE_VENDA, DESCRICAO FROM QUARN_VEN.EQUIPE_VENDA WHERE "
            "ID_EQUIPE_VENDA = :ID",
            {{"ID", equipe}});
        // A team id without a row leaves both texts empty; the message is still shown and the
        // refusal still stands.
        const std::string codigo = q->isEmpty() ? std::string() : q->field(0).asString();
        const std::string descricao = q->isEmpty() ? std::string() : q->field(1).asString();
        ui::messageBox(
            "Este pedido não pode ser exibido. O Funcionário não pertence a Equipe de vendas ou "
            "não tem "
            "permissão para visualizar os pedidos da equipe.\rVerifique no cadastro da Equipe de "
            "Vendas " +
                codigo + " - " + descricao + " na aba Usuários",
            "Atenção", ui::MessageKind::Warning, ui::Buttons::OK);
        return true;
    }
    if (DireitoDoUsuario("VISUALIZAR_PEDIDOS") == 0) {
        ui::messageBox(kSemPermissaoVisualizar, "Atenção", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        return true;
    }
    // With false the caller carries on and opens the order as if the list had shown it.
    return false;
}

// The company's settings read by the list, and the order opened in the order form.
void AbrePedidoNaLista(U_DigitacaoPedido::TF_DigitacaoPedido& lista, data::Query& detalhe) {
    // The settings are reopened for the order's own company before the click, so that the list
    // does not work with those of another company loaded earlier.
    lista.Q_Parametros.close();
    lista.Q_Parametros.paramByName("codigo_empresa")
        .setValue(detalhe.fieldByName("CODIGO_EMPRESA").value());
    lista.Q_Parametros.open();
    lista.B_Altera->click();
}

}  // namespace

// Finds the scheduled job by the procedure it calls and runs it by number. Throws when no job
// matches, so each caller has to deal with failure: the button reports it, while the refresh after
// an order passes it on.
void TF_ConsultaEstoqueVendas::ExecutaJobEstoque() {
    data::Variant numero;
    {
        // The block ends the lookup query before the job runs; only the number outlives it. When
        // several jobs match, the order by JOB makes the lowest number the one taken.
        auto job = framework::ConsultaAberta(
            "SELECT JOB FROM DBA_JOBS WHERE UPPER(WHAT) LIKE "
            "'%QUARN_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO%' ORDER BY JOB",
            {});
        if (job->isEmpty())
            throw std::runtime_error("O processo de atualização do estoque não está agendado.");
        numero = job->field(0).value();
    }
    framework::ExecutaSql("BEGIN SYS.DBMS_IJOB.RUN(:JOB, TRUE); END;", {{"JOB", numero}});
}

void TF_ConsultaEstoqueVendas::b_AtualizarEstoqueClick(ui::Component*) {
    if (ui::messageDlg("Deseja executar o processo de atualização do estoque?",
                       ui::MessageKind::Confirmation, ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    try {
        ExecutaJobEstoque();
        ui::messageBox("Procedimento de atualização do Estoque concluído.", kAdvertencia,
                       ui::MessageKind::Information, ui::Buttons::OK);
    } catch (const std::exception&) {
        ui::messageBox("Ocorreu algum erro na atualização do Estoque.", kAdvertencia,
                       ui::MessageKind::Error, ui::Buttons::OK);
    }
    // Reached after success and after a reported failure alike, so the caption shows the last run
    // as it now stands. Answering no leaves it untouched.
    lbl_ultimaAtualizacaoJob->setCaption(UltimaAtualizacaoJob());
}

void TF_ConsultaEstoqueVendas::B_DetalhePedidoClick(ui::Component*) {
    const data::Variant empresa = U_QUARN::EmpresaAtual();
    // For companies of another line of business the click ends silently, before any right is read
    // or form created.
    if (U_QUARN::RamoAtividadeEmpresa(empresa.toFloatOrZero()) != "FRIG") return;
    if (DireitoDoUsuario("ALTERAR_PEDIDOS") == 0) {
        ui::messageBox(kSemPermissaoAlterar, "Atenção", ui::MessageKind::Warning, ui::Buttons::OK);
        return;
    }
    using U_DigitacaoPedido::F_DigitacaoPedido;
    F_DigitacaoPedido =
        &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(*this, "F_DigitacaoPedido");
    // Whatever happens to the list, it is released and the orders are checked afterwards.
    struct Depois {
        TF_ConsultaEstoqueVendas& f;
        // Starts as true so that an exception at any point below leaves it true; only the two
        // normal exits set it to false.
        bool falhou = true;
        // Destructors are noexcept by default, so without noexcept(false) an error from the
        // refresh would end the program instead of reaching the caller. While another exception is
        // already unwinding, a second one must not escape, which is why that branch swallows it.
        ~Depois() noexcept(false) {
            if (auto* lista = F_DigitacaoPedido) {
                // The global pointer is cleared before the form is destroyed, so nothing can reach
                // the dying form through it.
                F_DigitacaoPedido = nullptr;
                f.destroyComponent(*lista);
            }
            if (falhou) {
                try {
                    f.AtualizaAposPedido();
                } catch (...) {
                    // The failure that ended the click is the one reported.
                }
            } else {
                f.AtualizaAposPedido();
            }
        }
    } depois{*this};
    U_DigitacaoPedido::TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    FiltraListaNoPedido(lista, Q_ConsultaDetalhe);
    // The refusal is only worked out, and its message only shown, when the filtered list is empty.
    // A refused order counts as a normal end, so errors of the refresh are still reported.
    if (lista.MainTable.isEmpty() && RecusaPedidoOculto(Q_ConsultaDetalhe)) {
        depois.falhou = false;
        return;
    }
    AbrePedidoNaLista(lista, Q_ConsultaDetalhe);
    depois.falhou = false;
}

// Compares first and leaves the grids alone when nothing changed. The layouts are taken before the
// queries are touched and restored last, once the new rows are in place.
void TF_ConsultaEstoqueVendas::AtualizaAposPedido() {
    if (!Q_ConsultaDetalhe.isActive() || !VerificaAlteracaoPedidos(Q_ConsultaDetalhe)) return;
    LayoutConsulta = std::make_unique<TcxGridStatus>(*DBTVConsultaDados);
    LayoutDetalhe = std::make_unique<TcxGridStatus>(*DBTVConsultaDetalheDados);
    if (U_QUARN::LeConfiguracao("ESTOQUE_ON_LINE").toText() == "1") {
        try {
            ExecutaJobEstoque();
        } catch (...) {
            // The caption is updated even when the job fails. The error then goes on, so the
            // detail query is not reopened and the layouts are not restored.
            lbl_ultimaAtualizacaoJob->setCaption(UltimaAtualizacaoJob());
            throw;
        }
        lbl_ultimaAtualizacaoJob->setCaption(UltimaAtualizacaoJob());
    }
    Q_ConsultaDetalhe.close();
    Q_ConsultaDetalhe.open();
    AtualizaLinhaProduto();
    LayoutConsulta->Restore(*DBTVConsultaDados);
    LayoutDetalhe->Restore(*DBTVConsultaDetalheDados);
}

// Runs the same SQL with the same parameters in a temporary query and compares the result with the
// rows held in memory. The first new or differing row ends the search with true.
bool TF_ConsultaEstoqueVendas::VerificaAlteracaoPedidos(data::Query& query) {
    auto nova = U_QUARN::QueryTemporaria();
    nova->sql().assign(query.sql());
    for (int i = 0; i < query.params().count() && i < nova->params().count(); ++i)
        nova->params().at(i).setValue(query.params().at(i).value());
    nova->open();
    int linhas = 0;
    for (nova->first(); !nova->eof(); nova->next()) {
        ++linhas;
        // Order and product together identify a row. A successful locate also moves the held query
        // to that row, and the field comparison below depends on it.
        if (!query.locate("SEQUENCIAL_PEDIDO;SEQUENCIAL_PRODUTO",
                          {nova->fieldByName("SEQUENCIAL_PEDIDO").value(),
                           nova->fieldByName("SEQUENCIAL_PRODUTO").value()}))
            return true;
        for (int c = 0; c < nova->fieldCount(); ++c) {
            const data::Field& campo = nova->field(c);
            data::Field* antigo = query.findField(campo.fieldName());
            if (antigo == nullptr || !(antigo->value() == campo.value())) return true;
        }
    }
    // Reaching this point means each fresh row has an equal held row, so only removed rows remain
    // to be found. With 5 rows held and 4 read, 4 < 5 reports the change.
    return linhas < query.recordCount();
}

void TF_ConsultaEstoqueVendas::AtualizaLinhaProduto() {
    if (!Q_ConsultaDetalhe.isActive() || Q_ConsultaDetalhe.isEmpty() || !Q_Consulta.isActive() ||
        Q_Consulta.isEmpty())
        return;
    // Equal box and weight totals mean the product row already agrees with the orders, so the
    // extra query is saved.
    if (Q_ConsultaDetalhe.fieldByName("QUANTIDADE_PEDIDO_CAIXA_TOTAL").value() ==
            Q_Consulta.fieldByName("PEDIDO_CAIXA").value() &&
        Q_ConsultaDetalhe.fieldByName("QUANTIDADE_PEDIDO_PESO_TOTAL").value() ==
            Q_Consulta.fieldByName("PEDIDO_PESO").value())
        return;
    // Closes the helper query on each way out, including after an error.
    struct Fecha {
        data::Query& q;
        ~Fecha() { q.close(); }
    } fecha{Q_AtualizaGrid};
    try {
        Q_AtualizaGrid.close();
        const std::optional<data::DateTime> entrega = cxDataEntrega->date();
        Q_AtualizaGrid.paramByName("DATA_ENTREGA")
            .setValue(entrega ? data::Variant(*entrega) : data::Variant::null());
        for (const char* chave : {"CODIGO_MATERIAL", "SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA"})
            Q_AtualizaGrid.paramByName(chave).setValue(Q_Consulta.fieldByName(chave).value());
        Q_AtualizaGrid.open();
        // The fresh figures are read before the row enters edit mode, so a failing query leaves
        // the row untouched.
        Q_Consulta.edit();
        for (const char* campo :
             {"ESTOQUE_PESO", "ESTOQUE_CAIXA", "PEDIDO_PESO", "PEDIDO_CAIXA", "PRODUCAO_DIA_PESO",
              "PRODUCAO_DIA_CAIXA", "DISPONIVEL_PESO", "DISPONIVEL_CAIXA", "QUANTIDADE_BLOQUEADA",
              "PESO_BLOQUEADO", "DISPONIVEL_PESO_PRODUCAO", "DISPONIVEL_CAIXA_PRODUCAO"})
            Q_Consulta.fieldByName(campo).setValue(Q_AtualizaGrid.fieldByName(campo).value());
        Q_Consulta.post();
    } catch (const std::exception&) {
        // A failure halfway through the copy drops the partial edit, and the row keeps its old
        // figures. The error goes no further, as the caller still has the layouts to restore.
        if (Q_Consulta.state() != data::DatasetState::Browse) Q_Consulta.cancel();
    }
}

void TF_ConsultaEstoqueVendas::DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick(
    ui::Component*) {
    using U_ConsultaPedidosDetalheCliente::F_ConsultaPedidosDetalheCliente;
    ui::Application& app = ui::Application::current();
    F_ConsultaPedidosDetalheCliente =
        &ui::createForm<U_ConsultaPedidosDetalheCliente::TF_ConsultaPedidosDetalheCliente>(
            app, "F_ConsultaPedidosDetalheCliente");
    // Runs after the modal window closes or when opening the query fails. The application owns the
    // form, so it is the application that destroys it, after the query is closed and the global
    // pointer cleared.
    struct Libera {
        ui::Application& app;
        ~Libera() {
            if (auto* f = F_ConsultaPedidosDetalheCliente) {
                f->Q_Cliente.close();
                F_ConsultaPedidosDetalheCliente = nullptr;
                app.destroyComponent(*f);
            }
        }
    } libera{app};
    auto& detalhe = *F_ConsultaPedidosDetalheCliente;
    detalhe.Q_Cliente.close();
    detalhe.Q_Cliente.paramByName("CODIGO_CLIENTE")
        .setValue(Q_ConsultaDetalhe.fieldByName("CODIGO_CLIENTE").value());
    detalhe.Q_Cliente.open();
    detalhe.showModal();
}

}  // namespace U_ConsultaEstoqueVendas

// The order's agent, sales team and commercial section: their searches and exits, and the sales
// team an agent shares with the user. Which agents a user may pick depends on the company's
// order-entry mode: "R" by the user's sales regions, "E" by the user's sales teams.

#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/CamposCabecalho.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/base/Text.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using cabecalho::Foca;
using cabecalho::Inteiro;
using cabecalho::Recusa;
using framework::ConsultaAberta;
using U_DigitacaoPedidoDetalheProduto::Literal;

// Null and zero both mean "not filled in" here, so a region stored as 0 does not become a filter
// that matches nothing.
bool temValor(const data::Field& f) {
    return !f.isNull() && f.value().toFloatOrZero() != 0;
}

// The order's sales team, when it has one ("0" counts as none).
bool temEquipe(const data::Field& f) {
    // The comparison is made on trimmed text, not on a number: " 0 " becomes "0" and counts as no
    // team, while "00" would count as one.
    const std::string codigo = base::trimSpaces(f.asString());
    return !codigo.empty() && codigo != "0";
}

// Ends inside its WHERE clause and has no ORDER BY, so the caller can append further AND
// conditions and then the sort. EV adds no column; it is joined so that a condition on the team's
// code can be appended. DISTINCT is needed because an agent who belongs to two of the user's teams
// would otherwise be listed twice.
const char* const kAgentesDasEquipesDoUsuario =
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\", E.NOME \"Razão "
    "Social\" FROM QUARN_VEN.V_ENTIDADE E, QUARN_FIN.REPRESENTANTE R, "
    "QUARN_VEN.EQUIPE_VENDA_MEMBRO M, QUARN_VEN.EQUIPE_VENDA_USUARIO U, QUARN_VEN.EQUIPE_VENDA EV "
    "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND "
    "U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND "
    "U.USERNAME = USER";

}  // namespace

// ---- Agent ----

void TF_DigitacaoPedidoDetalhe::b_representanteClick(ui::Component*) {
    Foca(DBEdit1);
    // Any mode other than "R" searches by the user's teams.
    const bool porRegiao = vFiltro_digitacao_pedido == "R";
    std::string sql;
    if (!porRegiao) {
        sql = kAgentesDasEquipesDoUsuario;
        // An order that already has a team narrows the list to that team's members, the same
        // condition AgenteDaEquipe checks on exit.
        if (temEquipe(Campo("CODIGO_EQUIPE_VENDA")))
            sql +=
                " AND EV.CODIGO_EQUIPE_VENDA = " + Literal(Campo("CODIGO_EQUIPE_VENDA").asString());
    } else {
        // The text stops inside the EXISTS subquery, and the last piece closes it: a bare ")"
        // accepts a region assigned to any user, the longer ending only one assigned to the
        // current user. Conditions appended afterwards therefore belong to the outer WHERE.
        sql =
            "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" FROM "
            "QUARN_VEN.V_ENTIDADE E, QUARN_FIN.REPRESENTANTE R, QUARN_FIN.REGIAO_REPRESENTANTE RR, "
            "QUARN_FIN.REGIAO_VENDA V WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND "
            "RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND V.SEQUENCIAL_REGIAO_VENDA = "
            "RR.SEQUENCIAL_REGIAO_VENDA AND EXISTS (SELECT 1 FROM QUARN_FIN.REGIAO_USUARIO U WHERE "
            "U.SEQUENCIAL_REGIAO_VENDA = V.SEQUENCIAL_REGIAO_VENDA" +
            std::string(Lista().VisualizaTodasAsRegioes() ? ")" : " AND U.USUARIO = USER)");
        if (temValor(Campo("SEQUENCIAL_REGIAO_VENDA")))
            sql += " AND V.SEQUENCIAL_REGIAO_VENDA = " +
                   Inteiro(Campo("SEQUENCIAL_REGIAO_VENDA").value());
        // With a client on the order, only agents linked to that client are offered. A link with
        // an exclusion date or an exclusion user is treated as deleted and does not count.
        if (!Campo("CODIGO_ENTIDADE_CLIENTE").isNull())
            sql +=
                " AND EXISTS (SELECT 1 FROM QUARN_FIN.CLIENTE_REPRESENTANTE CR, QUARN_FIN.CLIENTE "
                "C, QUARN_VEN.ENTIDADE EC WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
                "AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = EC.ID_ENTIDADE AND "
                "CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND EC.CODIGO_ENTIDADE "
                "= " +
                Inteiro(Campo("CODIGO_ENTIDADE_CLIENTE").value()) + ")";
    }
    // Column 2 is the trade name in both queries, so one ORDER BY serves either mode although the
    // team list has a third column.
    const data::Variant escolhido = Pesquisa(sql + " ORDER BY 2", 1, 3, 2);
    // Leaving before edit() means a cancelled search does not put the order into edit mode.
    if (escolhido.isNullOrEmpty()) return;
    // Only a browsed order needs edit(); one already being inserted or edited keeps its state.
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(escolhido);
    // Runs the field's exit by hand, so a code picked from the list goes through the same checks
    // and fills the same dependent fields as a typed one.
    DBEdit1Exit(DBEdit1);
    if (!porRegiao || !Campo("CODIGO_ENTIDADE_CLIENTE").isNull()) DBEdit4Exit(DBEdit4);
}

// Works in a fixed order: check that the user may pick this agent, look the entity up, copy or
// clear the dependent fields, find a team if none is set, and last refuse an inactive agent. The
// search button calls it too, so it must not assume that the code was typed.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(ui::Component*) {
    const data::Variant agente = Campo("CODIGO_ENTIDADE_REPRESENTANTE").value();
    // The permission checks run only for a filled agent on a changed record, and not while sair is
    // set. Passing through the field of an unchanged order thus raises no refusal, even if the
    // user's regions or teams are different now.
    const bool verifica =
        agente.toFloatOrZero() != 0 && U_QUARN::RegistroAlterado(MainTable) && !sair;
    if (verifica && vFiltro_digitacao_pedido == "R") AgenteDaRegiao(agente);
    if (verifica && vFiltro_digitacao_pedido == "E") AgenteDaEquipe(agente);
    // The LEFT JOIN keeps an entity that has no agent record: its name still arrives, with a null
    // agent code and a null VENDA_PADRAO. The query is also opened for an empty agent, as code 0,
    // because Agente_OK below is read from its result.
    auto entidade = ConsultaAberta(
        "SELECT E.ID_ENTIDADE, E.FANTASIA, R.CODIGO_REPRESENTANTE, R.VENDA_PADRAO FROM "
        "QUARN_VEN.ENTIDADE E LEFT JOIN QUARN_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = "
        "E.ID_ENTIDADE "
        "WHERE E.CODIGO_ENTIDADE = :C",
        {{"C", data::Variant(agente.toFloatOrZero())}});
    if (agente.toFloatOrZero() != 0) {
        Campo("CODIGO_REPRESENTANTE")
            .setValue(entidade->fieldByName("CODIGO_REPRESENTANTE").value());
        Campo("NOME_FANTASIA_REPRESENTANTE").setValue(entidade->fieldByName("FANTASIA").value());
        Campo("FORMA_PEDIDO").setValue(entidade->fieldByName("VENDA_PADRAO").value());
        // In team mode an order without a team takes the one that the user and this agent share.
        // BuscaEquipeVendaUsuario gives a code only when there is exactly one, and the team's exit
        // then fills in its description and id.
        if (!temEquipe(Campo("CODIGO_EQUIPE_VENDA")) && vFiltro_digitacao_pedido == "E") {
            Campo("CODIGO_EQUIPE_VENDA")
                .setAsString(BuscaEquipeVendaUsuario(
                    entidade->fieldByName("CODIGO_REPRESENTANTE").value().toFloatOrZero()));
            dbEquipeVendaExit(dbEquipeVenda);
        }
    } else if (MainTable->state() != data::DatasetState::Browse) {
        for (const char* c :
             {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            Campo(c).clear();
    }
    // Comes after both branches, when the agent's fields, FORMA_PEDIDO among them, have their
    // final values.
    Visualiza_Descontos();
    Agente_OK = !entidade->isEmpty();
    // The row must exist before its ID_ENTIDADE can be looked up, hence the test of Agente_OK
    // first.
    if (Agente_OK &&
        U_QUARN::EntidadeAtiva(entidade->fieldByName("ID_ENTIDADE").value().toFloatOrZero()) == 0)
        Recusa(
            "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            ui::MessageKind::Error);
}

// In region mode the agent must serve the order's region, or at least one region, among the
// user's regions (all of them for a user who sees every order).
void TF_DigitacaoPedidoDetalhe::AgenteDaRegiao(const data::Variant& agente) {
    const bool todas = Lista().VisualizaTodasAsRegioes();
    const bool comRegiao = temValor(Campo("SEQUENCIAL_REGIAO_VENDA"));
    // Two parameters switch conditions off: TODAS = 1 drops the user filter and REGIAO = 0 the
    // region filter. With TODAS = 0 and REGIAO = 12, a row comes back only if the agent serves
    // region 12 and the user is assigned to it; with REGIAO = 0, one shared region is enough. The
    // join to REGIAO_USUARIO stays even for TODAS = 1, so the region must still be assigned to
    // some user.
    auto q = ConsultaAberta(
        "SELECT 1 FROM QUARN_FIN.REPRESENTANTE R, QUARN_VEN.ENTIDADE E, "
        "QUARN_FIN.REGIAO_REPRESENTANTE RR, QUARN_FIN.REGIAO_USUARIO U WHERE R.ID_ENTIDADE = "
        "E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :AGENTE AND RR.CODIGO_REPRESENTANTE = "
        "R.CODIGO_REPRESENTANTE AND U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND "
        "(:TODAS = 1 OR U.USUARIO = USER) AND (:REGIAO = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = "
        ":REGIAO)",
        {{"AGENTE", agente},
         {"TODAS", data::Variant(todas ? 1 : 0)},
         {"REGIAO",
          data::Variant(comRegiao ? Campo("SEQUENCIAL_REGIAO_VENDA").value().toFloat() : 0.0)}});
    if (!q->isEmpty()) return;
    // Relies on Recusa not returning: if it did, the message below, meant for an order with a
    // region, would follow this one.
    if (!comRegiao)
        Recusa(
            "Este representante não está relacionado com pelo menos uma região de venda ou \r\n"
            "não há permissões nas regiões de venda para o usuário ! ",
            ui::MessageKind::Warning);
    Recusa(todas ? "Este representante não está relacionado com a região de venda ou \r\n"
                   "não há permissões na região de venda para o usuário ! "
                 : "Este representante não está relacionado com pelo a região de venda ou \r\n"
                   "não há permissões nas região de venda para o usuário ! ",
           ui::MessageKind::Warning, DBEdit1);
}

// In team mode the agent must be a member of one of the user's teams (of the order's team when
// it has one).
void TF_DigitacaoPedidoDetalhe::AgenteDaEquipe(const data::Variant& agente) {
    const bool comEquipe = temEquipe(Campo("CODIGO_EQUIPE_VENDA"));
    // COM_EQUIPE is a separate switch because the team code is text: at 0 any team shared by user
    // and agent will do, at 1 the shared team must carry the order's code.
    auto q = ConsultaAberta(
        "SELECT 1 FROM QUARN_FIN.REPRESENTANTE R, QUARN_VEN.ENTIDADE E, "
        "QUARN_VEN.EQUIPE_VENDA_MEMBRO M, QUARN_VEN.EQUIPE_VENDA_USUARIO U, QUARN_VEN.EQUIPE_VENDA "
        "EV WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :AGENTE AND "
        "M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA "
        "AND EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER AND (:COM_EQUIPE = 0 OR "
        "EV.CODIGO_EQUIPE_VENDA = :EQUIPE)",
        {{"AGENTE", agente},
         {"COM_EQUIPE", data::Variant(comEquipe ? 1 : 0)},
         {"EQUIPE", data::Variant(Campo("CODIGO_EQUIPE_VENDA").asString())}});
    if (!q->isEmpty()) return;
    Recusa(
        "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda "
        "informada !",
        ui::MessageKind::Warning, vRepresentanteDigitando ? nullptr : DBEdit1);
}

// ---- Sales team ----

std::string TF_DigitacaoPedidoDetalhe::BuscaEquipeVendaUsuario(double codigoRepresentante) {
    // An agent code of 0 drops the agent condition and leaves all the user's teams. DISTINCT
    // matters for the count below: several member rows of one team must count as one team.
    auto q = ConsultaAberta(
        "SELECT DISTINCT EV.CODIGO_EQUIPE_VENDA FROM QUARN_VEN.EQUIPE_VENDA EV, "
        "QUARN_VEN.EQUIPE_VENDA_MEMBRO M, QUARN_VEN.EQUIPE_VENDA_USUARIO U WHERE "
        "M.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND "
        "U.USERNAME = USER AND (:AGENTE = 0 OR M.CODIGO_REPRESENTANTE = :AGENTE)",
        {{"AGENTE", data::Variant(codigoRepresentante)}});
    // Only an unambiguous answer is used. If user and agent share teams 3 and 7, the result is
    // empty, just as when they share none, and the choice is left to the user.
    if (q->recordCount() != 1) return {};
    return q->field(0).asString();
}

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(ui::Component*) {
    Foca(dbEquipeVenda);
    // Carries the same user condition as the lookup in dbEquipeVendaExit, so a team picked here is
    // one that the exit can find.
    const data::Variant escolhido = Pesquisa(
        "SELECT DISTINCT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" FROM "
        "QUARN_VEN.EQUIPE_VENDA EV, QUARN_VEN.EQUIPE_VENDA_USUARIO U WHERE U.ID_EQUIPE_VENDA = "
        "EV.ID_EQUIPE_VENDA AND U.USERNAME = USER ORDER BY 2",
        1, 1, 2);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("CODIGO_EQUIPE_VENDA").setValue(escolhido);
    dbEquipeVendaExit(dbEquipeVenda);
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(ui::Component*) {
    if (Campo("CODIGO_EQUIPE_VENDA").isNull() || !U_QUARN::RegistroAlterado(MainTable)) return;
    auto q = ConsultaAberta(
        "SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM QUARN_VEN.EQUIPE_VENDA EV, "
        "QUARN_VEN.EQUIPE_VENDA_USUARIO U WHERE U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND "
        "U.USERNAME = USER AND EV.CODIGO_EQUIPE_VENDA = :EQUIPE",
        {{"EQUIPE", data::Variant(Campo("CODIGO_EQUIPE_VENDA").asString())}});
    // A team that is unknown or not the user's raises no message: the typed code stays, but its
    // description and id are cleared so that those of an earlier team do not remain beside it.
    if (q->isEmpty()) {
        Campo("DESCRICAO_EQUIPE_VENDA").clear();
        Campo("ID_EQUIPE_VENDA").clear();
        return;
    }
    Campo("DESCRICAO_EQUIPE_VENDA").setValue(q->fieldByName("DESCRICAO").value());
    Campo("ID_EQUIPE_VENDA").setValue(q->fieldByName("ID_EQUIPE_VENDA").value());
}

// ---- Commercial section ----

void TF_DigitacaoPedidoDetalhe::b_secaoClick(ui::Component*) {
    Foca(DBEdit9);
    // Offers only sections linked to the order's client. Description is column 1 and code column
    // 2, the reverse of the other searches, and the 2 and 1 passed to Pesquisa are swapped
    // accordingly.
    const data::Variant escolhido = Pesquisa(
        "SELECT S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\" FROM "
        "QUARN_VEN.SECAO_COMERCIAL S WHERE EXISTS (SELECT 1 FROM QUARN_VEN.SECAO_COMERCIAL_CLIENTE "
        "SC WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND SC.CODIGO_CLIENTE = " +
            Inteiro(Campo("CODIGO_CLIENTE").value()) + ") ORDER BY 1",
        2, 3, 1);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("ID_SECAO_COMERCIAL").setValue(escolhido);
    DBEdit9Exit(DBEdit9);
}

// The section brings its price table whole: with sections no other exit sets the table's kinds,
// mix flags and currency index that the item rules read.
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(ui::Component*) {
    if (Campo("ID_SECAO_COMERCIAL").isNull() || !U_QUARN::RegistroAlterado(MainTable)) return;
    // The link between client and section decides the price table, so the same section can bring
    // different tables for different clients. The inner join to TABELA_PRECO means a link without
    // a table gives no row. The NVLs give FlagsDaTabela 'I' and 0 in place of nulls.
    auto q = ConsultaAberta(
        "SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA, T.TIPO_PRECO, "
        "NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) "
        "VARIACAO_UNIDADE_VENDIDA FROM QUARN_VEN.SECAO_COMERCIAL_CLIENTE SC, "
        "QUARN_VEN.SECAO_COMERCIAL S, QUARN_VEN.TABELA_PRECO T WHERE S.ID_SECAO_COMERCIAL = "
        "SC.ID_SECAO_COMERCIAL AND T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO AND "
        "SC.CODIGO_CLIENTE = :CLIENTE AND SC.ID_SECAO_COMERCIAL = :SECAO",
        {{"CLIENTE", Campo("CODIGO_CLIENTE").value()},
         {"SECAO", Campo("ID_SECAO_COMERCIAL").value()}});
    if (q->isEmpty()) return;
    Campo("DESCRICAO_SECAO_COMERCIAL").setValue(q->fieldByName("DESCRICAO").value());
    Campo("NUMERO_TABELA").setValue(q->fieldByName("NUMERO_TABELA").value());
    Campo("TIPO_PRECO").setValue(q->fieldByName("TIPO_PRECO").value());
    FlagsDaTabela(q->fieldByName("TIPO_QTDE_NEGOCIADA").asString(),
                  q->fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero());
    // If the parameter query is closed or empty, the setting counts as 0, that is, not
    // decentralized. Both tests must come before the field is read.
    const double descentralizada =
        Lista().ConsultaParametros().isActive() && !Lista().ConsultaParametros().isEmpty()
            ? Lista()
                  .ConsultaParametros()
                  .fieldByName("TABELA_PRECO_DESCENTRALIZADA")
                  .value()
                  .toFloatOrZero()
            : 0;
    DescricaoDaTabela(descentralizada == 1);
    // A fallback that has to follow DescricaoDaTabela: the table's own description is used only if
    // the field is still empty after that call.
    if (Campo("DESCRICAO_TABELA_PRECO").asString().empty())
        Campo("DESCRICAO_TABELA_PRECO").setValue(q->fieldByName("DESCRICAO_TABELA").value());
    // Both flags are raised last, once the section's and the table's fields are filled; the table
    // counts as checked because it came from the client's own section link.
    Secao_OK = true;
    TabelaPreco_OK = true;
}

}  // namespace U_DigitacaoPedidoDetalhe

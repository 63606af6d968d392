// The re-invoicing routines of the unit: the load list and link of a re-invoicing order, their
// undoing, and the bulletin's situation.

#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutosBoletim.h"

#include <functional>
#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/cortes/BlocoDeCorte.h"
#include "platform/base/Text.h"
#include "platform/data/Database.h"

namespace U_DigitacaoPedidoListaCortesProdutos {

namespace {

// NOT EXISTS drops a link when its order has SITUACAO 'F' or an exit note of that order has
// SITUACAO 'C'. A link whose order row is gone passes both tests. The sort on the link's key
// matters because the caller reads only the first row.
constexpr const char* kRomaneioReutilizavel =
    "SELECT B.SEQUENCIAL_ROMANEIO FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO B WHERE "
    "B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND NOT EXISTS (SELECT 1 FROM QUARN_VEN.PEDIDO P "
    "WHERE P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND P.SITUACAO = 'F') AND NOT EXISTS "
    "(SELECT 1 FROM QUARN_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND "
    "N.SITUACAO = 'C') ORDER BY B.ID_BOLETIM_PEDIDO_REFATURADO";
// LIBERADO and EXPEDIDO are fixed at 1 and DATA takes the database's clock. The other columns come
// from the binds, whose names must match the list in CriaRomaneio.
constexpr const char* kInsereRomaneio =
    "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, "
    "SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, PLACA_VEICULO, NUMERO_LACRE, "
    "SEQUENCIAL_TRANSPORTADORA, LIBERADO, UF_PLACA, PLACA_CARRETA, PLACA_CARRETA2, "
    "CODIGO_VEICULO, EXPEDIDO) VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :DATA_SAIDA, :REGIAO, "
    ":USUARIO, :PLACA_VEICULO, :NUMERO_LACRE, :TRANSPORTADORA, 1, :UF_PLACA, :PLACA_CARRETA, "
    ":PLACA_CARRETA2, :CODIGO_VEICULO, 1)";
// Selecting from DUAL under NOT EXISTS makes a repeated call harmless: when the same bulletin,
// load list and order are already linked, no row is inserted and no error is raised.
constexpr const char* kLigaBoletim =
    "INSERT INTO QUARN_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, "
    "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) SELECT "
    "QUARN_VEN.SQ_BOLETIM_PEDIDO_REFATURADO.NEXTVAL, :BOLETIM, :ROMANEIO, :PEDIDO FROM DUAL "
    "WHERE NOT EXISTS (SELECT 1 FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO WHERE "
    "ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND SEQUENCIAL_ROMANEIO = :ROMANEIO AND "
    "SEQUENCIAL_PEDIDO = :PEDIDO)";
constexpr const char* kFechaPedidoNoRomaneio =
    "UPDATE QUARN_VEN.PEDIDO SET FECHADO = 1, ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = "
    ":ROMANEIO WHERE SEQUENCIAL_PEDIDO = :PEDIDO";
// With REFATURAMENTO 1 the text is 'SIM' once PENDENTE_REFATURAMENTO is 0 and 'NÃO' while it is 1.
// REFATURAMENTO 0 gives 'NÃO', and a null one gives a null text. The alias DESC_RAFATURAMENTO is
// also the field name used in BuscaSituacaoRefaturamento, so both spellings must change together.
constexpr const char* kSituacao =
    "SELECT PENDENTE_REFATURAMENTO, CASE WHEN REFATURAMENTO = 1 AND PENDENTE_REFATURAMENTO = 0 "
    "THEN 'SIM' WHEN REFATURAMENTO = 1 OR REFATURAMENTO = 0 THEN 'NÃO' END DESC_RAFATURAMENTO "
    "FROM QUARN_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM";

data::Database& Banco() {
    return *data::Database::find(U_QUARN::kDataBase);
}

// Runs `passo`; a failure becomes an error of `primeiraLinha`, the database's text below it.
void ComErro(const char* primeiraLinha, const std::function<void()>& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        // The new text is built while the caught exception is still alive, since what() belongs to
        // it. Exceptions not derived from std::exception pass through unchanged.
        throw U_QUARN::Erro(std::string(primeiraLinha) + "\r" + e.what());
    }
}

// Binds a real NULL for an empty field, so optional columns such as region, seal, carrier and
// vehicle do not receive an empty value.
data::Variant ValorOuNulo(const data::Field& campo) {
    return campo.value().isNullOrEmpty() ? data::Variant::null() : campo.value();
}

// Returns the number of the load list it has inserted. On failure ComErro throws, so a caller
// never receives a number whose insert failed. It opens no transaction itself and relies on the
// one around it in GeraRomaneioRefaturamento.
double CriaRomaneio(IContextoBoletim& contexto) {
    double romaneio = 0;
    ComErro("Problemas ao Gerar o Romaneio! ", [&] {
        romaneio = U_QUARN::ProximoSequencial("QUARN_VEN.SQ_ROMANEIO");
        data::Dataset& cabecalho = contexto.CabecalhoPedido();
        data::Dataset& transporte = contexto.Transporte();
        auto placa = [&transporte](const char* campo) {
            return PlacaDoRomaneio(transporte.fieldByName(campo).asString());
        };
        // The departure date is the order's DATA_EMISSAO. The three plates go through
        // PlacaDoRomaneio, so a missing trailer plate is stored as null.
        framework::ExecutaSql(
            kInsereRomaneio,
            {{"ROMANEIO", romaneio},
             {"EMPRESA", cabecalho.fieldByName("CODIGO_EMPRESA").value()},
             {"DATA_SAIDA", cabecalho.fieldByName("DATA_EMISSAO").value()},
             {"REGIAO", ValorOuNulo(cabecalho.fieldByName("SEQUENCIAL_REGIAO_VENDA"))},
             {"USUARIO", U_QUARN::UsuarioAtual()},
             {"PLACA_VEICULO", placa("PLACA_VEICULO")},
             {"NUMERO_LACRE", ValorOuNulo(transporte.fieldByName("NUMERO_LACRE"))},
             {"TRANSPORTADORA", ValorOuNulo(transporte.fieldByName("SEQUENCIAL_TRANSPORTADORA"))},
             {"UF_PLACA", transporte.fieldByName("UF_PLACA").asString()},
             {"PLACA_CARRETA", placa("PLACA_CARRETA")},
             {"PLACA_CARRETA2", placa("PLACA_CARRETA2")},
             {"CODIGO_VEICULO", ValorOuNulo(transporte.fieldByName("CODIGO_VEICULO"))}});
    });
    return romaneio;
}

}  // namespace

data::Variant PlacaDoRomaneio(const std::string& placa) {
    const std::string p = base::trimSpaces(placa);
    if (p.empty()) return data::Variant::null();
    // Blanks around the plate are trimmed before the length is tested: " ABC1234 " becomes "ABC
    // 1234". A plate of another length, such as the 8 characters of "ABC-1234", is kept as typed.
    if (p.size() == 7) return data::Variant(p.substr(0, 3) + " " + p.substr(3));
    return data::Variant(p);
}

double BuscaRomaneioRefaturamento(IContextoBoletim&, const data::Variant& boletim) {
    auto q = framework::ConsultaAberta(kRomaneioReutilizavel, {{"BOLETIM", boletim}});
    // A null load list number in the first row also yields 0, which GeraRomaneioRefaturamento
    // takes as the sign to create one.
    return q->isEmpty() ? 0 : q->field(0).value().toFloatOrZero();
}

void GeraRomaneioRefaturamento(IContextoBoletim& contexto, const data::Variant& pedido,
                               const data::Variant& boletim) {
    // The load list, its link and the order's place on it are committed together: a failure
    // leaves none of them.
    orders::cortes::EmTransacao(Banco(), [&] {
        double romaneio = BuscaRomaneioRefaturamento(contexto, boletim);
        if (romaneio == 0) romaneio = CriaRomaneio(contexto);
        // Without a positive number neither the link nor the order is touched, so the order stays
        // open.
        if (romaneio <= 0) return;
        GravaBoletimPedidoRefaturado(contexto, romaneio, pedido, boletim);
        // The steps before this one report under their own first lines, so the message tells which
        // of them failed. The number bound here is the one just linked to the bulletin, whether
        // reused or new.
        ComErro("Problemas ao Relacionar o Pedido com o Romaneio! ", [&] {
            framework::ExecutaSql(kFechaPedidoNoRomaneio,
                                  {{"ROMANEIO", romaneio}, {"PEDIDO", pedido}});
        });
    });
}

void GravaBoletimPedidoRefaturado(IContextoBoletim&, double romaneio, const data::Variant& pedido,
                                  const data::Variant& boletim) {
    ComErro("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ", [&] {
        orders::cortes::EmTransacao(Banco(), [&] {
            framework::ExecutaSql(
                kLigaBoletim, {{"BOLETIM", boletim}, {"ROMANEIO", romaneio}, {"PEDIDO", pedido}});
        });
    });
}

// The order is removed from the outside in: links, then items, then the order row, so no step
// leaves rows pointing at a deleted order. One transaction covers all the statements, and an error
// in any of them leaves the method before the situation is read again.
void DesfazPedidoRefaturamento(IContextoBoletim& contexto, const data::Variant& pedido) {
    orders::cortes::EmTransacao(Banco(), [&] {
        // The bulletin's key comes from the context's record, while the deletions go by the order
        // passed in, so the caller must have that order's bulletin current.
        if (!contexto.MantemPendente())
            framework::ExecutaSql(
                "UPDATE QUARN_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 0 WHERE "
                "ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM",
                {{"BOLETIM", contexto.Boletim().fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value()}});
        framework::ExecutaSql(
            "DELETE FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            {{"PEDIDO", pedido}});
        // The shipped quantities are zeroed while the item rows still exist, so this has to stay
        // ahead of the delete below.
        framework::ExecutaSql(
            "UPDATE QUARN_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0, "
            "QUANTIDADE_PESO = 0 WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            {{"PEDIDO", pedido}});
        framework::ExecutaSql("DELETE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                              {{"PEDIDO", pedido}});
        framework::ExecutaSql("DELETE FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                              {{"PEDIDO", pedido}});
    });
    // Runs after the transaction block, so the query reads the flag as the block left it.
    BuscaSituacaoRefaturamento(contexto);
}

void BuscaSituacaoRefaturamento(IContextoBoletim& contexto) {
    data::Dataset& boletim = contexto.Boletim();
    auto q = framework::ConsultaAberta(
        kSituacao, {{"BOLETIM", boletim.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value()}});
    // A bulletin that is not found leaves the record's present values in place.
    if (q->isEmpty()) return;
    const auto estado = boletim.state();
    // Fields can be assigned only in a record that is in edit or insert state, so a record merely
    // being browsed is left alone. The values are set but not posted; saving the record remains
    // with whoever opened it for editing.
    if (estado != data::DatasetState::Edit && estado != data::DatasetState::Insert) return;
    boletim.fieldByName("PENDENTE_REFATURAMENTO")
        .setValue(q->fieldByName("PENDENTE_REFATURAMENTO").value());
    boletim.fieldByName("DESC_RAFATURAMENTO")
        .setValue(q->fieldByName("DESC_RAFATURAMENTO").value());
}

}  // namespace U_DigitacaoPedidoListaCortesProdutos

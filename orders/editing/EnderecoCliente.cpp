/*
 * Judges whether a customer address can be invoiced by reading one row of a query the caller has
 * already opened. Both public functions run the same checks and differ only in the texts they
 * pass. The checks go from postal code to city to IBGE code, and the first gap found shows a
 * warning and aborts.
 */
#include "orders/editing/EnderecoCliente.h"

#include <string>

#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace orders::endereco {
namespace {

void Recusa(const std::string& texto) {
    ui::messageDlg(texto, ui::MessageKind::Warning, ui::Buttons::OK);
    ui::abort();
}

// The last row's CEP, its city and the city's IBGE code; the texts name whose address it is.
void VerificaEndereco(data::Query& q, const std::string& semCep, const std::string& cepAusente,
                      const std::string& semCidade) {
    // A query without rows passes silently: only an address that exists can be refused.
    if (q.isEmpty()) return;
    q.last();
    const std::string cep = q.fieldByName("CEP").asString();
    if (cep.empty()) Recusa(semCep + "\r\n" + cepAusente);
    // Testing the city before its IBGE code lets the last message quote the city's id and name.
    if (q.fieldByName("ID_CIDADE").isNull())
        Recusa("Verifique o cadastro de CEP!\r\n" + semCidade + "\r\nCEP: " + cep);
    if (q.fieldByName("CODIGO_MUNICIPIO_IBGE").isNull())
        Recusa(
            "Verifique o cadastro de cidade!\r\nCódigo do município no IBGE não "
            "informado!\r\nCidade: " +
            q.fieldByName("ID_CIDADE").value().toText() + " - " +
            q.fieldByName("CIDADE").asString());
}

}  // namespace

void VerificaEnderecoEntidade(data::Query& endereco) {
    VerificaEndereco(endereco, "Verifique o cadastro de entidade!",
                     "CEP da entidade do cliente não informado!",
                     "Cidade não informada para o CEP da entidade do cliente!");
}

void VerificaEnderecoCliente(data::Query& endereco) {
    VerificaEndereco(endereco, "Verifique o detalhe do cliente no cadastro de entidade!",
                     "CEP do cliente não informado!",
                     "Cidade não informada para o CEP do cliente!");
}

}  // namespace orders::endereco

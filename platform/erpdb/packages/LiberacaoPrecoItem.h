#pragma once
// The price release granted for one sale: a row of QUARN_VEN.LIBERACAO_PRECO of the sale's
// company, customer, agent, price table and product whose period (DATA_VENCIMENTO up to
// DATA_VENCIMENTO_FINAL, or that one day) holds the sale's date, made for the sale's payment
// condition or for none, for the sale's order item or for none, and for a quantity not above the
// sale's planned quantity. A release made for the item comes before a general one, then the
// newest. Binds: EMPRESA, CLIENTE, REPRESENTANTE, TABELA, PRODUTO, CONDICAO, DATA, ITEM,
// QUANTIDADE (not null). Its one column is PRECO_LIBERADO.

#include <string>

namespace erpdb::packages {

const std::string& liberacaoPrecoItem();

}  // namespace erpdb::packages

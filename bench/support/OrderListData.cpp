/*
 * Fills the order list's database in one transaction: first the shared registers, then two extra
 * rows, then the orders with their items. insereListaDePedidos inserts each order and calls back
 * here, where one prepared statement adds that order's items.
 */
#include "bench/support/OrderListData.h"

#include "bench/support/SalesOrders.h"

namespace bench {

namespace {

// Beside the shared registers: a second product and the representative's minimum order.
constexpr const char* kCadastrosExtras[] = {
    "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
    "CODIGO_UNIDADE_MEDIDA) "
    "VALUES (2, 'P2', 'Linguiça', 5, 'CX')",
    "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, "
    "PEDIDO_MINIMO) "
    "VALUES (201, 1, 100)",
};

}  // namespace

void preencheBaseDaLista(erpdb::Connection& connection) {
    connection.begin();
    for (const char* sql : kCadastrosDaLista) connection.execute(sql);
    // Runs after the shared registers, because the second row names their representative 201 and
    // charge kind 1.
    for (const char* sql : kCadastrosExtras) connection.execute(sql);
    auto item = connection.prepare(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_EXPEDIDO, "
        "QUANTIDADE_PESO) "
        "VALUES (:1, :2, :3, 'U', :4, :5, :6, :7, :8)");
    // Counts on across orders, so order 1 gets items 1 to 5 and order 2 gets 6 to 10.
    int proximoItem = 0;
    insereListaDePedidos(connection, kPedidosDaLista, [&](int p) {
        for (int i = 0; i < kItensPorPedido; ++i) {
            // Orders 1, 5, 9 and so on ship their items 0, 2 and 4, which are those of product 1;
            // for i = 2 the quantity and shipped quantity are 4 and the weight is 4.5.
            const bool expedido = p % 4 == 1 && i % 2 == 0;
            item->reset();
            item->bind(1, erpdb::Value(++proximoItem));
            item->bind(2, erpdb::Value(p));
            item->bind(3, erpdb::Value(1 + i % 2));
            item->bind(4, erpdb::Value(expedido ? 1 : 0));
            item->bind(5, erpdb::Value(10.0 + i));
            item->bind(6, erpdb::Value(2.0 + i));
            item->bind(7, erpdb::Value(expedido ? 2.0 + i : 0.0));
            item->bind(8, erpdb::Value(expedido ? 2.5 + i : 0.0));
            item->execute();
        }
    });
    connection.commit();
}

}  // namespace bench

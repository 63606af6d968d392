#include "bench/peer/PeerRoutines.h"

#include "bench/peer/PeerLoad.h"

namespace peer {

void createRoutines(PGconn* pg) {
    // The customer's legal name when the company's sales parameters ask for it, else its trade
    // name (its legal name when it has none).
    run(pg,
        "CREATE OR REPLACE FUNCTION QUARN_FIN.PKG_CLIENTE__RETORNA_NOME_CLIENTE("
        "P_CODIGO_CLIENTE NUMERIC, P_CODIGO_EMPRESA NUMERIC) RETURNS VARCHAR LANGUAGE SQL STABLE "
        "AS $$ SELECT CASE WHEN COALESCE((SELECT P.TIPO_NOME_CLIENTE FROM QUARN_VEN.PARAMETROS P "
        "WHERE P.CODIGO_EMPRESA = P_CODIGO_EMPRESA), 'F') = 'R' THEN C.RAZAO_SOCIAL "
        "ELSE COALESCE(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) END "
        "FROM QUARN_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = P_CODIGO_CLIENTE $$");
    // Every product negotiated one to one: the quantity as given, 0 for none.
    run(pg,
        "CREATE OR REPLACE FUNCTION QUARN_VEN.PKG_ITEM_PRECO__CALCULA_FATOR("
        "P_SEQUENCIAL_TABELA_PRECO NUMERIC, P_SEQUENCIAL_PRODUTO NUMERIC, P_QUANTIDADE NUMERIC) "
        "RETURNS NUMERIC LANGUAGE SQL IMMUTABLE AS $$ SELECT COALESCE(P_QUANTIDADE, 0) $$");
    // Called only when the search asks for orders waiting for a price release, which this
    // comparison does not: reaching it is an error, not a silent figure.
    run(pg,
        "CREATE OR REPLACE FUNCTION QUARN_VEN.PKG_ITEM_PEDIDO__AGUARDANDO_LIBERACAO_PRECO("
        "NUMERIC, NUMERIC, NUMERIC, NUMERIC, NUMERIC, TIMESTAMP, NUMERIC, NUMERIC, NUMERIC, "
        "NUMERIC, NUMERIC) RETURNS NUMERIC LANGUAGE PLPGSQL AS $$ BEGIN "
        "RAISE EXCEPTION 'not part of the comparison'; END $$");
}

}  // namespace peer

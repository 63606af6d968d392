#pragma once
// The SQL of the order list, kept in the .sql files beside this header and embedded at build
// time: the order query with its FILTRO markers and the three statements of the header update.

namespace SqlPedido {

// The orders the user may see, with their figures and situations (MainTable.sql). Parameters
// DATA, DATA_FINAL, REGIAO_VENDA, CODIGO_EQUIPE_VENDA, CODIGO_EMPRESA,
// SOMENTE_AGUARDANDO_LIBERACAO, CONSULTA; markers /*FILTRO_DATA*/, /*FILTRO_PEDIDO*/,
// /*FILTRO_ROMANEIO*/ (both branches), /*FILTRO*/ and /*FILTRO_SITUACAO*/ (outermost).
extern const char* const MainTable;
// UPD_MainTable's statements: insert, modify and delete by :OLD_SEQUENCIAL_PEDIDO.
extern const char* const UPD_MainTable_Insert;
extern const char* const UPD_MainTable_Modify;
extern const char* const UPD_MainTable_Delete;

}  // namespace SqlPedido

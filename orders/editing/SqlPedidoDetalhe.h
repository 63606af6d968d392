#pragma once
// The SQL of the order form: each statement is the .sql file of its name beside this header,
// embedded at build time. The short statements of a single use stay with the code that runs them.

namespace SqlPedidoDetalhe {

// The order's items with their derived columns (Q_Item_Pedido.sql); parameters V_INDICE_DOLAR
// and SEQUENCIAL_PEDIDO.
extern const char* const Q_Item_Pedido;
// UpdQ_Item_Pedido: insert, modify and delete by :OLD_SEQUENCIAL_ITEM_PEDIDO.
extern const char* const UpdQ_Item_Pedido_Insert;
extern const char* const UpdQ_Item_Pedido_Modify;
extern const char* const UpdQ_Item_Pedido_Delete;
// The modify statement that also writes COMISSAO and QUANTIDADE_ORIGINAL.
extern const char* const Q_UpdateItemPedido;

// The form's datasets.
extern const char* const Q_Cliente;
extern const char* const Q_Categoria;
// The customer's main address (LOCAL_ENTREGA 0) or its delivery places (1), one place or all (0).
extern const char* const Q_LocalEntrega;
// The customer's own freight mode first, then the others.
extern const char* const Q_ModalidadePadrao;
extern const char* const Q_HistoricoReentrega;
// The situation texts by the list's rules: invoiced, cancelled, expedited, closed, open.
extern const char* const Q_BuscaSituacao;
extern const char* const Q_ValidaBotaoSolicitaCredito;
extern const char* const Q_ItemComissao;
extern const char* const Q_ItemDistribuicaoRede;
// UPD_ItemDistribuicaoRede: the 50 store quantities by :OLD_ID_PEDIDO_DISTRIBUICAO_REDE.
extern const char* const UPD_ItemDistribuicaoRede_Modify;
// Kilo items count their quantity; unit items quantity x net weight, per package unless the
// product's weight unit (else its unit) is KG.
extern const char* const Q_Peso;
// The kind of the order's charge and its card-payment integration.
extern const char* const IntegracaoDaCobranca;
// The price line of a product (a table function of fifteen parameters).
extern const char* const Q_PPL_TABELA_PRECO;

// Customer credit: the figures computed locally (Q_CreditoCliente.sql) or read from the
// replicated history (Q_CreditoClienteRPL.sql), the value of the customer's (or its chain's)
// other orders of one day (Q_Pedidos_Dia.sql), and the logo of an outside credit analysis.
extern const char* const Q_CreditoCliente;
extern const char* const Q_CreditoClienteRPL;
extern const char* const Q_Pedidos_Dia;
extern const char* const Q_LogoAnaliseCredito;
// Closing and reopening (.sql files; parameter SEQUENCIAL_PEDIDO): the close block (server
// validation, closed flag, store-chain distribution, commit), the two reopen blocks, the
// deletion of the items and that of a re-invoicing order; the order's card transactions.
extern const char* const FechaPedido;
extern const char* const ReabrePedido;
extern const char* const ReabrePedidoDistribuicao;
extern const char* const Q_ExcluirPedido;
extern const char* const ExcluiPedidoBoletim;
extern const char* const Q_HistoricoTransacaoPagamento;
// A re-invoicing order closed with boxed items leaves its occurrence bulletin pending
// re-invoicing.
extern const char* const BoletimPendenteRefaturamento;

// An item's save: what the database holds of its shipping (parameter item), whether the billing
// unit converts for the product's material, and the store-chain distribution of the item (written
// for the item, or kept when it has one).
extern const char* const ExpedicaoGravadaItem;
extern const char* const ConversaoUnidadeFaturamento;
extern const char* const DistribuicaoRedeItem;
// The grouped distributions of the order whose invoice is not cancelled (parameter P).
extern const char* const AgrupamentoNaoCancelado;

// The opening: how many of the customer's charging species its payment condition allows.
extern const char* const CobrancasPermitidasAoCliente;
// The control states: how many distinct species of the customer the condition allows.
extern const char* const CobrancasDistintasPermitidasAoCliente;
// The customer's own price tables (parameter CODIGO_CLIENTE); also the text of the price-table
// search, so the file holds one line and no line end.
extern const char* const TabelasPrecoCliente;

// An item's minimum price from its price line (the price-calculation button).
extern const char* const PrecoMinimoItem;

// The item form (.sql files). The product typed: its unit, shipping form, line, material and
// classification (Q_ProdutoItem); the customer's own code for it on earlier orders
// (Q_CodigoProdutoClienteAnterior); the quota stock left to sell (Q_Disponibilidade) and the
// commercial stock, as the configuration's stock version reads it (Q_Estoque_vendaComercial) or
// from production (Q_Estoque_vendaProducao); the order's commission settings (Q_Comissao).
extern const char* const Q_ProdutoItem;
extern const char* const Q_CodigoProdutoClienteAnterior;
extern const char* const Q_Disponibilidade;
extern const char* const Q_Estoque_vendaComercial;
extern const char* const Q_Estoque_vendaProducao;
extern const char* const Q_Comissao;
// The item's price table, by its number: one row per way it serves the order's payment condition
// (TabelaPrecoDaCondicao), its last occurrence (SituacaoTabelaPreco), one row per way it belongs
// to the customer or the agent (TabelaPrecoDoClienteOuRepresentante).
extern const char* const TabelaPrecoDaCondicao;
extern const char* const SituacaoTabelaPreco;
extern const char* const TabelaPrecoDoClienteOuRepresentante;
// The FIFO campaigns of the order's company valid on its emission date and holding the product:
// those offered to the order's agent and table (CampanhaFifoOferecida), and the item's own
// (CampanhaFifoVigente).
extern const char* const CampanhaFifoOferecida;
extern const char* const CampanhaFifoVigente;

// The agent record of the connected user, if the user is an agent's employee.
extern const char* const RepresentanteDoUsuario;
// Counts the order's load lists already sealed with vehicle and seal (:P).
extern const char* const PedidoEmRomaneioLacrado;
// Records a customer occurrence (:CODIGO_CLIENTE, :HISTORICO) by the user, now.
extern const char* const InsereOcorrenciaCliente;
// The material's latest blocking entry (Q_Verifica).
extern const char* const UltimoBloqueioMaterial;
// The first default warehouse of the sales parameters that belongs to :EMPRESA.
extern const char* const AlmoxarifadoPadraoDaEmpresa;
// The agent's line holding the product (:codigo_representante, :codigo_produto).
extern const char* const LinhaDoProdutoLiberadaAoAgente;
// The product's sequence, net weight (0 if none) and material type (:CODIGO_PRODUTO).
extern const char* const PesoLiquidoProduto;
// The table's unit price of the product for the order's line, condition, customer and region.
extern const char* const ValorUnitarioTabela;
// Counts the order's items in a platform distribution (:P).
extern const char* const PedidoEmDistribuicao;

// The item form's statements with placeholders, filled by PreencheSql (PreencheSql.h): whether
// the product is in the item's price table (:CODIGO, :TABELA; the payment condition's and the
// returned invoice's clauses when the order has them), and whether a billing unit converts for the
// product (:PRODUTO, :UNIDADE); the searches of the product within the item's table and agent,
// of a billing unit among the product's conversions, of a sales order holding the product and of
// the FIFO campaigns holding it.
extern const char* const ProdutoNaTabelaPreco;
extern const char* const UnidadeFaturamentoDoProduto;
extern const char* const PesquisaProdutoDaTabela;
extern const char* const PesquisaUnidadeFaturamento;
extern const char* const PesquisaOrdemVenda;
extern const char* const PesquisaCampanhaFifo;
// Header fields and discounts: the customer's link to the agent (and region), the customer's
// agents in the order's region, its default price tables, conditions and species, its address,
// the mode's categories, the price table an order may use and its currency index, the
// conditions allowed to the customer, the species of the newest invoiced order, the return note
// and the remittance customer, and the discount rights and rates of the order.
extern const char* const ClienteDoRepresentante;
extern const char* const RepresentantesDoClienteNaRegiao;
extern const char* const TabelasPadraoDoCliente;
extern const char* const TabelasPadraoDoRepresentante;
extern const char* const CondicoesDaSituacaoNaTabela;
extern const char* const CobrancasPermitidasNaCondicao;
extern const char* const CobrancasDoRepresentanteNaCondicao;
extern const char* const EnderecoEntidadeDoCliente;
extern const char* const EnderecoDoCliente;
extern const char* const CategoriasDoPedido;
extern const char* const TabelaPrecoPermitida;
extern const char* const IndiceDaTabelaPreco;
extern const char* const CondicaoAutorizadaAoCliente;
extern const char* const CobrancaDoUltimoPedidoFaturado;
extern const char* const NotaDevolucaoAberta;
extern const char* const ClienteRemessaDoRepresentante;
extern const char* const DescontosDoPedido;
// Reservations of an item: the boxes of :sequencial_produto that may still be reserved (each with
// its count toward a pallet, QUANTIDADE_CAIXA), and the item's pallet and box reservations
// (:sequencial_item_pedido).
extern const char* const CaixasCandidatasReserva;
extern const char* const Q_ReservaPallet;
extern const char* const Q_ReservaCaixa;
// The entry notes an indirect-export item may reference, with their balance: {PRODUTO} is
// replaced by the product code as a quoted literal, {ITEM} by the item key as a number.
extern const char* const NotasEntradaExportacao;
// The item's references with their note, supplier and purchased quantity
// (:sequencial_item_pedido).
extern const char* const Q_ItemPedidoExportacao;

// Re-invoicing from a return bulletin: the bulletin's products still to re-invoice for the
// customer (:ID_BOLETIM_OCORRENCIA_DEV, :CLIENTE_REFATURAMENTO), summed per product; and the
// insert of a copied item (shipped, its shipped quantity rounded to a whole number).
extern const char* const Q_boletim_ocorrencia_dev_item;
extern const char* const UpdQ_Item_Refaturado;
// The price release that already covers the item in focus (the one made for the item first).
extern const char* const Q_LiberacaoPreco;

}  // namespace SqlPedidoDetalhe

// The order form's opening: creation, showing (the settings, the datasets and the starting
// state of every control), activation (the charging-species check), closing and destruction.

#include <string>

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using U_DigitacaoPedido::F_DigitacaoPedido;

int inteiro(const data::Variant& v) { return v.isNullOrEmpty() ? 0 : v.toInteger(); }
std::string texto(const data::Variant& v) { return v.isNullOrEmpty() ? std::string() : v.toText(); }

// A sales parameter of the list's Q_Parametros (null when the company has none).
data::Variant parametro(const char* coluna) {
  data::Query& q = F_DigitacaoPedido->Q_Parametros;
  if (!q.isActive() || q.isEmpty()) return data::Variant::null();
  return q.fieldByName(coluna).value();
}

// A column of the current user's QUARN_RH.FUNCIONARIO row.
data::Variant funcionario(const std::string& coluna) {
  return U_QUARN::BuscaCampo("QUARN_RH.FUNCIONARIO", coluna, "USERNAME", "", data::Variant(U_QUARN::UsuarioAtual()));
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::FormCreate(ui::Component* Sender) {
  FConsultaRomaneio = false;
  FEdicaoDoRomaneio = false;
  v_gerado_automatico_ordem_transferencia = false;
  TF_DetailGrid5::FormCreate(Sender);
  promocional_ate = 0;
  especial_ate = 0;
  financeiro_ate = 0;
  // The price-release form is created here once the price-release screens exist.
}

void TF_DigitacaoPedidoDetalhe::FormDestroy(ui::Component*) {
  if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component* Sender) {
  TF_DetailGrid5::FormShow(Sender);  // 1
  OnCommit = [this](int n) { GravaObservacoesPedido(n); };
  avisouOrdemTransferencia_ = false;

  const bool multiTabela = inteiro(U_QUARN::LeConfiguracao("MULTI_TABELA_APP_PEDIDO")) == 1;  // 2
  for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i) {
    ui::GridColumn& c = cxGridItensDBTableView1->column(i);
    if (c.fieldName() == "NUMERO_TABELA" || c.fieldName() == "DESCRICAO_TABELA") c.setVisible(multiTabela);
  }

  Q_Credito_Cliente.sql().setText(Q_CreditoCliente.sql().text());  // 3

  data::Query& obs = F_DigitacaoPedido->Q_Observacoes;  // 4
  obs.close();
  obs.paramByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
  obs.open();
  if (obs.state() != data::DatasetState::Edit) obs.edit();

  ValidaIndiceDolar();  // 5

  vExigeInfPedidoCompraXML = 0;  // 6
  vExigeInfQtdeAuxiliar = 0;
  GravandoPedido = false;
  permiteFechar = true;
  exibeMensagem = true;

  const std::string tipoQtde = Campo("TIPO_QTDE_NEGOCIADA").asString();  // 7
  const int variacao = inteiro(Campo("VARIACAO_UNIDADE_VENDIDA").value());
  F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = tipoQtde == "P" && variacao == 1;
  F_DigitacaoPedido->vQtdeNegociadaPorItem = tipoQtde == "I" && variacao == 1;

  if (!Inserindo()) {  // 8
    auto q = U_QUARN::QueryTemporaria();
    q->sql().setText("SELECT uf FROM QUARN_FIN.cliente WHERE codigo_cliente = :p_codigo_cliente");
    q->paramByName("p_codigo_cliente").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    q->open();
    vUf_Cliente = q->isEmpty() ? "" : q->fieldByName("uf").asString();
    Tab_Exp->setTabVisible(vUf_Cliente == "EX");
  }

  ConfiguraRemessaContaOrdem();  // 9

  if (vUpdateItemPedido.empty()) vUpdateItemPedido = UpdQ_Item_Pedido.modifySql().text();  // 10
  UpdQ_Item_Pedido.modifySql().setText(inteiro(parametro("ALTERA_COMISSAO_ITEM_PEDIDO")) != 0
                                           ? Q_UpdateItemPedido.sql().text()
                                           : vUpdateItemPedido);

  const bool cortes = inteiro(parametro("CORTE_AUTOMATICO_PEDIDO")) != 0;  // 11
  for (ui::SpeedButton* b : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
    b->setEnabled(cortes);
    b->setVisible(cortes);
  }
  EntradaMenuItens(4)->setVisible(cortes);
  EntradaMenuItens(5)->setVisible(cortes);

  const int obsCorpo = inteiro(parametro("PED_EXIBIR_OBS_CORPO"));  // 12
  const int obsFaturamento = inteiro(parametro("PED_EXIBIR_OBS_FATURAMENTO"));
  gbObsCorpo->setVisible(obsCorpo == 1);
  gbObsFaturamento->setVisible(obsFaturamento == 1);
  const int largura = pnObervacao->width() / (obsCorpo + obsFaturamento + 2);
  for (ui::GroupBox* g : {gbObsPedido, gbObsCorpo, gbObsExpedicao, gbObsFaturamento}) g->setWidth(largura);

  LeParametrosVenda();  // 13

  Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == "E");  // 14
  setActiveControl(Panel_EquipeVenda->isVisible() ? static_cast<ui::Control*>(dbEquipeVenda) : DBEdit1);

  limite_itens_pedido = inteiro(U_QUARN::LeConfiguracao("limite_itens_pedido"));  // 15
  pnlNumeroReservado->setVisible(false);
  const data::Variant replicacao = U_QUARN::LeConfiguracao("utiliza_replicacao_dados");
  vUtilizaReplicacaoDados = replicacao.isNullOrEmpty() ? data::Variant(0) : replicacao;
  vUtilizaLimiteCreditoRpl = parametro("UTILIZA_LIMITE_CREDITO_RPL");

  vcodClienteAntigo = Campo("CODIGO_ENTIDADE_CLIENTE").asFloat();  // 16
  vUf_Cliente = Campo("UF").asString();

  pnlOrdem->setVisible(F_DigitacaoPedido->vGerarRomaneioPedido == 0);  // 17

  modifica_item = inseriu = Agente_OK = Cliente_OK = Categoria_OK = false;  // 18
  TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
  NotaDevolucao_Ok = QuantidadePrevista_OK = true;
  DataEntrega_OK = texto(parametro("LAYOUT_EXPORTACAO_DADOS")) != "3";

  const bool categoriaAberta = Campo("SITUACAO").asString() != "F" && Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull();  // 19
  DBEdit3->setEnabled(categoriaAberta);
  B_Categoria->setEnabled(categoriaAberta);
  DBEdit3->setColor(categoriaAberta ? ui::colors::Window : ui::colors::Menu);

  Panel_Secao->setVisible(false);  // 20

  if (!Inserindo()) {  // 21 (the discounts are shown by their own screen)
    vExigeInfQtdeAuxiliar = inteiro(Campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE").value());
    HabilitaNumeroReservado();
    Q_Cliente.close();
    Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_Cliente.open();
    const bool porDia = !Q_Cliente.isEmpty() && Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == "D";
    lbLimitePedido->setCaption(porDia ? "Limite p/ Dia" : "Limite p/ Pedido");
  } else {
    TabSheet1->setTabVisible(false);
    tabRemessaContaOrdem->setTabVisible(false);
  }

  CarregaLocalEntrega();  // 22

  vExecutouAtualizacaoLimiteCredCliente = false;  // 23
  CarregaCreditoCliente();

  Q_Item_Pedido.close();  // 24
  Q_Item_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
  Q_Item_Pedido.open();
  Q_Peso.close();
  Q_Peso.paramByName("sequencial_pedido").setValue(Campo("SEQUENCIAL_PEDIDO").value());
  Q_Peso.open();
  sair = false;

  if (!Inserindo()) {  // 25
    auto q = U_QUARN::QueryTemporaria();
    q->sql().setText(
        "SELECT COUNT(*) QTDE FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE E\n"
        " WHERE E.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND QUARN_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,\n"
        "         :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1");
    q->paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
    q->paramByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    q->open();
    especie_pagamento_cliente = q->fieldByName("QTDE").asInteger() > 0 ? 1 : 0;
  }

  CheckBox1->setChecked(!Campo("DATA_ENTREGA").isNull());  // 26
  HabilitaDataEntrega();

  btnHabilitaPedido->setEnabled(Campo("SITUACAO_SINTEGRA").asString() == "N");  // 27
  txtSituacaoConsultaSefaz->setCaption(Campo("DESCRICAO_SITUACAO_SINTEGRA").asString());

  const bool frete = inteiro(parametro("UTILIZA_FRETE_PEDIDO")) == 1 &&  // 28
                     inteiro(funcionario("VISUALIZA_FRETE_PEDIDO")) == 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{chkCobrarFrete, lbValorFrete, edtValorFrete})
    c->setVisible(frete);

  ConfiguraBotoesItem();  // 29
  AgenteConectado();      // 30

  TabFretes->setTabVisible(true);  // 31

  if (!Inserindo()) {  // 32
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
      c->setEnabled(false);
    DBEdit1->setColor(ui::colors::Menu);
    DBEdit4->setColor(ui::colors::Menu);
  } else {
    DBEdit1->setEnabled(true);
    DBEdit1->setColor(ui::colors::Window);
    b_representante->setEnabled(!(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando) ||
                                vTipoRepresentante == "S" || vTipoRepresentante == "G");
    DBEdit4->setEnabled(true);
    DBEdit4->setColor(ui::colors::Window);
    B_Cliente->setEnabled(true);
  }

  B_Altera->setEnabled(true);  // 33

  const bool boletim = Origem() == "BO";  // 34
  gbAdicionaItensBO->setVisible(boletim);
  EntradaMenuItens(7)->setVisible(boletim);
  EntradaMenuItens(8)->setVisible(boletim);
  U_QUARN::HabilitaControles(*gbAdicionaItensBO,
                             boletim &&
                                 (MainTable->state() == data::DatasetState::Edit || Inserindo()) &&
                                 Campo("SITUACAO_PED").asString() != "Faturado");
  for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i)
    if (cxGridItensDBTableView1->column(i).fieldName() == "QUANTIDADE_EXPEDIDO")
      cxGridItensDBTableView1->column(i).setVisible(boletim);

  try {  // 35
    gbConsultaSefaz->setVisible(ativaConsultaSEFAZ(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat()));
  } catch (const std::exception&) {
    gbConsultaSefaz->setVisible(false);
  }

  AjustaPainelSituacaoCliente();  // 36
  Q_Item_Pedido.first();

  v_codigo_pais_empresa = U_QUARN::LeConfiguracao("codigo_pais_empresa").isNullOrEmpty()  // 37
                              ? 0
                              : U_QUARN::LeConfiguracao("codigo_pais_empresa").toFloat();
  const data::Variant totalItens = U_QUARN::LeConfiguracao("total_itens_nota");
  v_total_itens_nota = totalItens.isNullOrEmpty() ? 0 : totalItens.toFloat();

  const bool notaDevolucao = !Inserindo() && !Campo("NOTA_DEVOLUCAO").isNull();  // 38
  pnlNotaDevolucao->setVisible(notaDevolucao);
  NotaDevolucao_Ok = !notaDevolucao;

  if (Origem() == "CO") {  // 39
    B_Sair->setEnabled(true);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    Adiciona2->setEnabled(false);
    Exclui2->setEnabled(false);
  }

  ExisteOrdemTransferencia();  // 40
  AvisaPedidoOrdemTransferencia();
  AtualizaBotaoFechar();

  vPERMITE_LIBERAR_PRECO_VENDA = inteiro(funcionario("PERMITE_LIBERAR_PRECO_VENDA")) == 1;  // 41 (null is 0)

  const bool variacaoUnidade = variacao > 0;  // 42
  for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i) {
    ui::GridColumn& c = cxGridItensDBTableView1->column(i);
    if (c.name() == "cxGridItensUNIDADES_VENDIDAS" || c.name() == "cxGridItensPRECO_MINIMO") c.setVisible(variacaoUnidade);
  }

  btnLiberarPrecoVenda->setEnabled(B_FecharPedido->caption() == "&Fechar" &&  // 43
                                   Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull());
  btnLiberarPrecoVenda->setVisible(vPERMITE_LIBERAR_PRECO_VENDA);

  const bool distribuicao = inteiro(Campo("DISTRIBUICAO_REDE").value()) == 1;  // 44
  {
    auto clique = chkDistribuicaoRede->onClick.handler();  // checked from the row, not by the user
    chkDistribuicaoRede->onClick.clear();
    chkDistribuicaoRede->setChecked(distribuicao);
    chkDistribuicaoRede->onClick.set(clique);
  }
  tabDistribuicaoRede->setTabVisible(distribuicao);
  if (distribuicao) {
    Q_ItemDistribuicaoRede.close();
    Q_ItemDistribuicaoRede.paramByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_ItemDistribuicaoRede.open();
  }

  AtualizaControlesPedido();  // 45
  atualizaCorSituacaoPedido();
  CarregaModalidadeFretePadrao();

  dblkModalidadeFrete->chooseKey(Campo("CODIGO_MODALIDADE_FRETE").value());  // 46
  AplicaModalidadeFrete();

  AjustaAlturaCabecalho();  // 47

  Q_ValidaBotaoSolicitaCredito.close();  // 48
  Q_ValidaBotaoSolicitaCredito.paramByName("CODIGO_EMPRESA").setValue(U_QUARN::EmpresaAtual());
  Q_ValidaBotaoSolicitaCredito.open();
  const bool solicita = !Q_ValidaBotaoSolicitaCredito.isEmpty() &&
                        Q_ValidaBotaoSolicitaCredito.fieldByName("SOLICITAR_CREDITO").asInteger() == 1;
  B_SolicitaCredito->setShowHint(true);
  B_SolicitaCredito->setVisible(!Q_ValidaBotaoSolicitaCredito.isEmpty() &&
                                Q_ValidaBotaoSolicitaCredito.fieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").asInteger() == 1);
  B_SolicitaCredito->setEnabled(solicita);
  B_SolicitaCredito->setHint(solicita ? "Criar Solicitação de Crédito"
                                      : "Você não possui permissão para Solicitar Crédito!");

  if (buscaEspecieCobrancaVenda_) {  // 49
    DBEdit11->setEnabled(false);
    B_EspecieCobranca->setEnabled(false);
    DBEdit11->setColor(ui::colors::Menu);
  }

  if (ExisteNotaAutorizadaOrigem()) {  // 50
    DBEdit12->setReadOnly(false);
    DBEdit12->setEnabled(true);
  }

  if (Tab_LocalEntrega->tabVisible()) PageControl1->setActivePage(Tab_LocalEntrega);  // 51
  PageControl1->setActivePage(Tab_Produto);

  pnlSituacaoPagamento->setVisible(Campo("TIPO_ESPECIE_COBRANCA").asString() == "CT");  // 52
  AjustaPainelSituacaoCliente();

  vValidarCotaEstoqueComercial = inteiro(Campo("UTILIZA_COTA_ESTOQUE").value()) == 1;  // 53

  PageControlEntrega->setActivePage(TbS_Local);  // 54
  TbS_HistoricoReentrega->setTabVisible(false);
  if (inteiro(Campo("REENTREGA").value()) == 1) {
    Q_HistoricoReentrega.close();
    Q_HistoricoReentrega.paramByName("sequencial_pedido").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_HistoricoReentrega.open();
    TbS_HistoricoReentrega->setTabVisible(!Q_HistoricoReentrega.isEmpty());
  }
}

void TF_DigitacaoPedidoDetalhe::LeParametrosVenda() {
  const data::Variant empresa = Campo("CODIGO_EMPRESA").value();
  auto busca = [&](const char* coluna) {
    return U_QUARN::BuscaCampo("QUARN_VEN.PARAMETROS", coluna, "CODIGO_EMPRESA", "", empresa);
  };
  busca("PERCENTUAL_FRETE_PEDIDO");
  vFiltroCategoriaVenda = inteiro(busca("FILTRO_CATEGORIA_PEDIDO"));
  vFiltro_digitacao_pedido = texto(busca("FILTRO_DIGITACAO_PEDIDO"));
  vCota_Estoque_Segmentar = texto(busca("COTA_ESTOQUE_SEGMENTAR"));
  buscaEspecieCobrancaVenda_ = inteiro(parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 1;
}

void TF_DigitacaoPedidoDetalhe::ConfiguraBotoesItem() {
  if (texto(U_QUARN::LeConfiguracao("CALCULO_FATURAMENTO")) == "METODO_C") return;
  const std::string& origem = Origem();
  const bool itemSemLote = Q_Item_Pedido.isEmpty() || Q_Item_Pedido.fieldByName("EXPEDIDO").asInteger() <= 0;
  auto estados = [&](bool adiciona, bool altera, bool exclui) {
    B_Adiciona->setEnabled(adiciona);
    B_Altera->setEnabled(altera);
    B_Exclui->setEnabled(exclui);
  };
  auto semIncluirExcluir = [&] {
    B_Adiciona->setEnabled(false);
    B_Exclui->setEnabled(false);
  };
  const bool refaturado = inteiro(Campo("PEDIDO_REFATURADO").value()) == 1;
  if (texto(U_QUARN::LeConfiguracao("forma_faturamento")) != "R") {
    if (Campo("CONDICAO_PEDIDO").asString() == "FATURADO" || (refaturado && origem != "BO")) {
      semIncluirExcluir();
    } else if (origem == "CA") {
      estados(true, true, itemSemLote);
    } else if (origem == "BO") {
      estados(false, true, true);
    } else {
      semIncluirExcluir();
    }
    return;
  }
  const bool faturado = Campo("SITUACAO_PED").asString() == "Faturado";
  if (origem == "BO" && !faturado) {
    estados(false, true, true);
  } else if ((Campo("NUMERO_LACRE").isNull() && origem == "CA") ||
             (Campo("MODO_EMBARQUE").asFloat() > 0 && !faturado && !refaturado)) {
    estados(true, true, itemSemLote);
  } else {
    semIncluirExcluir();
  }
}

void TF_DigitacaoPedidoDetalhe::AgenteConectado() {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText(
      "SELECT e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.nome_fantasia fantasia, r.venda_padrao\n"
      "  FROM QUARN_FIN.representante r, QUARN_VEN.entidade e, QUARN_RH.funcionario f\n"
      " WHERE r.id_entidade = e.id_entidade AND f.id_entidade = e.id_entidade AND f.username = USER");
  q->open();
  vRepresentanteDigitando = !q->isEmpty();
  vCodigoRepresentanteConectado = 0;
  vTipoRepresentante.clear();
  const std::string condicao = Campo("CONDICAO_PEDIDO").asString();
  const bool aberto = condicao != "FATURADO" && condicao != "CANCELADO" && inteiro(Campo("PEDIDO_REFATURADO").value()) != 1;
  if (vRepresentanteDigitando) {
    vCodigoRepresentanteConectado = q->fieldByName("codigo_entidade").asFloat();
    vTipoRepresentante = q->fieldByName("tipo_agente").asString();
    if (Inserindo()) {
      Campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(q->fieldByName("codigo_entidade").value());
      Campo("CODIGO_REPRESENTANTE").setValue(q->fieldByName("codigo_representante").value());
      Campo("NOME_FANTASIA_REPRESENTANTE").setValue(q->fieldByName("fantasia").value());
      Campo("FORMA_PEDIDO").setValue(q->fieldByName("venda_padrao").value());
      // The sales-team lookup of the agent belongs to the team field's screen.
    }
    if (vFiltro_digitacao_pedido == "E" && aberto) {
      const bool edita = vTipoRepresentante == "S" || vTipoRepresentante == "G";
      DBEdit1->setReadOnly(!edita);
      DBEdit1->setColor(edita ? ui::colors::Window : ui::colors::Menu);
      b_representante->setEnabled(edita);
    }
    return;
  }
  if (Inserindo()) {
    for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE",
                          "FORMA_PEDIDO"})
      Campo(c).clear();
  }
  if (aberto) {
    DBEdit1->setReadOnly(false);
    DBEdit1->setColor(ui::colors::Window);
    b_representante->setEnabled(true);
  }
}

void TF_DigitacaoPedidoDetalhe::FormActivate(ui::Component* Sender) {
  TF_DetailGrid5::FormActivate(Sender);
  if (Inserindo()) return;
  if (buscaEspecieCobrancaVenda_) return;
  const data::Variant especie(DBEdit11->text());
  auto conta = [](const std::string& sql, const char* nome, const data::Variant& valor, const data::Variant& especie) {
    auto q = U_QUARN::QueryTemporaria();
    q->sql().setText(sql);
    q->paramByName(nome).setValue(valor);
    if (!especie.isNull()) q->paramByName("ESPECIE").setValue(especie);
    q->open();
    return q->fieldByName("QTDE").asInteger();
  };
  const data::Variant cliente(DBEdit4->text());
  const int especiesCliente = conta("SELECT COUNT(*) QTDE FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
                                    "CLIENTE", cliente, data::Variant::null());
  const bool permitida =
      especiesCliente == 0
          ? conta("SELECT COUNT(*) QTDE FROM QUARN_FIN.ESPECIE_COBRANCA_REPRES\n"
                  " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_REPRESENTANTE = :REPRESENTANTE",
                  "REPRESENTANTE", data::Variant(DBEdit1->text()), especie) > 0
          : conta("SELECT COUNT(*) QTDE FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE\n"
                  " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_CLIENTE = :CLIENTE",
                  "CLIENTE", cliente, especie) > 0;
  if (permitida) return;
  ui::messageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::MessageKind::Error, ui::Buttons::OK);
  DBEdit11->setEnabled(true);
  DBEdit11->setReadOnly(false);
  DBEdit11->setColor(ui::colors::White);
  B_EspecieCobranca->setEnabled(true);
  // The activation ends here and the form stays open on the species edit.
  if (DBEdit11->canFocus()) DBEdit11->setFocus();
}

void TF_DigitacaoPedidoDetalhe::FormClose(ui::Component* Sender, ui::CloseAction& Action) {
  if (exibeMensagem) TF_DetailGrid5::FormClose(Sender, Action);
  if (Action == ui::CloseAction::None) return;
  ValidaFecharAutomatico();
  const std::string& origem = Origem();
  if (origem == "CA") {
    sair = true;
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
      c->setEnabled(true);
  } else if (origem == "BO") {
    sair = true;
  } else {
    setModalResult(ui::ModalResult::Cancel);
  }
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(ui::Component*) {
  const bool semFaturamento = Campo("DATA_FATURAMENTO").isNull();
  DBMemo5->setEnabled(semFaturamento);
  DBMemo2->setEnabled(semFaturamento);
  if (PageControl1->activePage() == tabComissao) {
    Q_ItemComissao.close();
    Q_ItemComissao.paramByName("sequencial_pedido").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_ItemComissao.open();
  }
}

void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(int operacao) {
  if (operacao != 0) return;
  data::Query& obs = F_DigitacaoPedido->Q_Observacoes;
  if (obs.state() == data::DatasetState::Edit) obs.post();
}

// ---- Delivery and freight at opening ----

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
  const bool marcado = CheckBox1->isChecked();
  AdrockDBDateTimeEdit1->setEnabled(marcado);
  if (marcado) {
    AdrockDBDateTimeEdit1->setColor(ui::colors::Window);
  } else {
    if (!Campo("DATA_ENTREGA").isNull()) Campo("DATA_ENTREGA").clear();
    AdrockDBDateTimeEdit1->setColor(ui::colors::Menu);
  }
}

void TF_DigitacaoPedidoDetalhe::CarregaLocalEntrega() {
  const bool outro = !Campo("SEQUENCIAL_LOCAL_ENTREGA").isNull();
  check_enderecoprincipal->setChecked(!outro);
  check_outro->setChecked(outro);
  Q_LocalEntrega.close();
  Q_LocalEntrega.paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
  Q_LocalEntrega.paramByName("LOCAL_ENTREGA").setAsFloat(outro ? 1 : 0);
  Q_LocalEntrega.paramByName("SEQUENCIAL_LOCAL_ENTREGA").setAsFloat(0);
  Q_LocalEntrega.open();
  const bool vazio = Q_LocalEntrega.isEmpty();
  auto rotulo = [&](ui::Label* l, const char* coluna) {
    l->setCaption(vazio ? "" : Q_LocalEntrega.fieldByName(coluna).asString());
  };
  rotulo(lbBairro, "BAIRRO_LOCAL_ENTREGA");
  rotulo(lbCidade, "CIDADE_LOCAL_ENTREGA");
  rotulo(lbCep, "CEP_LOCAL_ENTREGA");
  rotulo(lbUf, "UF_LOCAL_ENTREGA");
}

void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFretePadrao() {
  Q_ModalidadePadrao.close();
  Q_ModalidadePadrao.paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
  Q_ModalidadePadrao.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
  Q_ModalidadePadrao.open();
  if (!Inserindo() || Q_ModalidadePadrao.isEmpty()) return;
  Campo("CODIGO_MODALIDADE_FRETE").setValue(Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").value());
  dblkModalidadeFrete->chooseKey(Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").value());
  AplicaModalidadeFrete();
  if (!chkCobrarFrete->isEnabled() && chkCobrarFrete->isReadOnly()) return;
  Campo("COBRAR_FRETE_VENDA").setAsFloat(Q_ModalidadePadrao.fieldByName("COBRAR_FRETE_VENDA").asInteger() == 1 ? 1 : 0);
}

void TF_DigitacaoPedidoDetalhe::AplicaModalidadeFrete() {
  const data::Variant modo = Campo("CODIGO_MODALIDADE_FRETE").value();
  const bool cobravel = !modo.isNullOrEmpty() && (modo.toFloat() == 0 || modo.toFloat() == 3);
  const bool editando = MainTable->state() == data::DatasetState::Edit || Inserindo();
  if (!cobravel) {
    chkCobrarFrete->setChecked(false);
    if (editando && inteiro(Campo("COBRAR_FRETE_VENDA").value()) != 0) Campo("COBRAR_FRETE_VENDA").setAsFloat(0);
    chkCobrarFrete->setEnabled(false);
  } else {
    chkCobrarFrete->setEnabled(inteiro(Campo("FECHADO").value()) == 0);
  }
  AplicaCobrarFrete();
}

void TF_DigitacaoPedidoDetalhe::AplicaCobrarFrete() {
  const bool editando = MainTable->state() == data::DatasetState::Edit || Inserindo();
  if (inteiro(Campo("COBRAR_FRETE_VENDA").value()) != 1) {
    edtValorFrete->setReadOnly(true);
    edtValorFrete->setColor(ui::colors::BtnFace);
    if (editando && Campo("VALOR_FRETE").asFloat() > 0) Campo("VALOR_FRETE").setAsFloat(0);
  } else if (inteiro(Campo("FECHADO").value()) == 0) {
    edtValorFrete->setReadOnly(false);
    edtValorFrete->setColor(ui::colors::White);
  }
}

// ---- Export, remittance, reserved number, transfer orders, currency index ----

void TF_DigitacaoPedidoDetalhe::ConfiguraRemessaContaOrdem() {
  Q_Categoria.close();
  const data::Variant categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value();
  Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(categoria.isNull() ? data::Variant(0) : categoria);
  Q_Categoria.open();
  const bool editando = MainTable->state() == data::DatasetState::Edit || Inserindo();
  auto limpaPorto = [&] {
    Tab_Exp->setTabVisible(false);
    if (editando && !Campo("SEQUENCIAL_PORTO").isNull()) Campo("SEQUENCIAL_PORTO").clear();
  };
  if (Q_Categoria.isEmpty()) {
    limpaPorto();
    return;
  }
  if (Q_Categoria.fieldByName("SUB_OPERACAO").asString() != "EXP" && vUf_Cliente != "EX") {
    limpaPorto();
  } else {
    Tab_Exp->setTabVisible(true);
  }
  if (inteiro(Q_Categoria.fieldByName("GERAR_NOTA_REMESSA").value()) != 1) {
    tabRemessaContaOrdem->setTabVisible(false);
    if (editando && !Campo("CODIGO_CLIENTE_REMESSA").isNull()) Campo("CODIGO_CLIENTE_REMESSA").clear();
    data::Query& obs = F_DigitacaoPedido->Q_Observacoes;
    if (obs.isActive() && !obs.isEmpty()) {
      std::string atual = obs.fieldByName("OBSERVACAO_NOTA_REMESSA").asString();
      if (atual.find_first_not_of(' ') != std::string::npos) {
        if (obs.state() != data::DatasetState::Edit) obs.edit();
        obs.fieldByName("OBSERVACAO_NOTA_REMESSA").clear();
      }
    }
  } else {
    tabRemessaContaOrdem->setTabVisible(true);
  }
}

void TF_DigitacaoPedidoDetalhe::HabilitaNumeroReservado() {
  if (texto(U_QUARN::LeConfiguracao("codigo_pais_empresa")) != "5860") return;
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText(
      "SELECT NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) R FROM QUARN_VEN.CATEGORIA_PEDIDO\n"
      " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C");
  q->paramByName("C").setValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value());
  q->open();
  pnlNumeroReservado->setVisible(!q->isEmpty() && q->fieldByName("R").asInteger() == 1);
}

bool TF_DigitacaoPedidoDetalhe::ExisteNotaAutorizadaOrigem() {
  if (Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText(
      "SELECT COUNT(*) QTDE FROM QUARN_NFE.NOTA_FISCAL\n"
      " WHERE SEQUENCIAL_NOTA = :NOTA AND TIPO_DOCUMENTO = 1 AND SITUACAO = 'A'");
  const data::Variant nota = Campo("NOTA_SAIDA").value();
  q->paramByName("NOTA").setValue(nota.isNull() ? data::Variant(0) : nota);
  q->open();
  return q->fieldByName("QTDE").asInteger() == 0;
}

void TF_DigitacaoPedidoDetalhe::ExisteOrdemTransferencia() {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText("SELECT COUNT(*) QTDE FROM QUARN_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :P");
  q->paramByName("P").setValue(Campo("SEQUENCIAL_PEDIDO").value());
  q->open();
  v_gerado_automatico_ordem_transferencia = q->fieldByName("QTDE").asInteger() > 0;
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoOrdemTransferencia() {
  if (!v_gerado_automatico_ordem_transferencia) return;
  U_QUARN::HabilitaControles(*this, false);
  B_Sair->setEnabled(true);
}

void TF_DigitacaoPedidoDetalhe::AvisaPedidoOrdemTransferencia() {
  if (!v_gerado_automatico_ordem_transferencia) return;
  BloqueiaPedidoOrdemTransferencia();
  if (avisouOrdemTransferencia_) return;
  avisouOrdemTransferencia_ = true;
  ui::messageDlg(
      "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido visualizar "
      "os dados",
      ui::MessageKind::Information, ui::Buttons::OK);
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
  if (texto(U_QUARN::LeConfiguracao("codigo_pais_empresa")) != "5860") return;
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText(
      "SELECT P.CODIGO_INDICE FROM QUARN_VEN.TABELA_PRECO P JOIN QUARN_FIN.INDICE I ON I.CODIGO_INDICE = P.CODIGO_INDICE\n"
      " WHERE P.NUMERO_TABELA = :NUMERO_TABELA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q->paramByName("NUMERO_TABELA").setAsString(Campo("NUMERO_TABELA").asString());
  data::Query& empresa = F_DigitacaoPedido->Q_Empresa;
  q->paramByName("CODIGO_EMPRESA").setAsString(empresa.isEmpty() ? "" : empresa.fieldByName("CODIGO_EMPRESA").asString());
  q->open();
  vIndiceDolar = q->isEmpty() ? 0 : q->fieldByName("CODIGO_INDICE").asFloat();
}

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
  if (categoriaPedido == 0) return true;
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText(
      "SELECT COUNT(*) QTDE FROM QUARN_VEN.CATEGORIA_PEDIDO\n"
      " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C AND NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1");
  q->paramByName("C").setAsFloat(categoriaPedido);
  q->open();
  return q->fieldByName("QTDE").asInteger() > 0;
}

bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
  try {
    return inteiro(U_QUARN::LeConfiguracao("UTILIZA_TABELA_PRECO")) == 1;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace U_DigitacaoPedidoDetalhe

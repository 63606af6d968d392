// Every form the two libraries create, in a window (offscreen) at the size it opens with, as it
// is designed (created on the demo data; the window built from the form before any show handler
// runs) and again once its show handlers ran: no visible control lies outside its parent, no two
// siblings lie over each other, no caption is cut and no button is empty. The forms that need
// another form to exist are created under it, as the screens create them; for the second look,
// the forms whose show handlers need the set-up of the screen that opens them are opened by that
// screen, in a window, as a clerk opens them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/U_Erro.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/bases/C_Print_Form5.h"
#include "framework/bases/U_RelatorioExportar.h"
#include "framework/dialogs/C_FiltroGlobal2.h"
#include "framework/dialogs/C_PesquisaGlobal.h"
#include "framework/dialogs/C_PesquisaGlobal2.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "framework/dialogs/C_PesquisaGlobalXE.h"
#include "framework/dialogs/U_Login_Confirmacao.h"
#include "framework/dialogs/U_MotivoSintegra.h"
#include "framework/dialogs/U_Preview.h"
#include "integration/U_CEP.h"
#include "integration/U_ExpedicaoLogin.h"
#include "integration/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "integration/U_SEFAZ.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orders/editing/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/editing/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "orders/editing/U_HistoricoTransacaoPagamento.h"
#include "orders/editing/cortes/U_DigitacaoPedidoCorteProduto.h"
#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutos.h"
#include "orders/list/AbreTelaRomaneio.h"
#include "orders/list/U_DigitacaoPedidoCancelamento.h"
#include "orders/list/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/list/U_DigitacaoPedidoMover.h"
#include "orders/list/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "orders/loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "orders/pricerelease/U_LiberacaoPreco.h"
#include "orders/pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "orders/pricerelease/U_LiberacaoPrecoProduto.h"
#include "orders/pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/data/DataSource.h"
#include "platform/ui/qt/FormView.h"
#include "stock/C_PesquisaGlobal5Report.h"
#include "stock/U_ConsultaEstoqueVendas.h"
#include "stock/U_ConsultaPedidosDetalheCliente.h"
#include "tests/orders/editing/PedidoJanela.h"
#include "tests/support/qt/GeometryCheck.h"
#include "tests/support/qt/QtApplication.h"

namespace orders::testing {
namespace {

class FormGeometry;

// Checks a form on screen while it is in front.
using Confere = std::function<void(ui::Form&)>;

// A form of the libraries and how a screen creates it. A form whose show handlers need the
// set-up of the screen that opens it (the caller's rows, query or list) also says how that
// screen opens it: in a window, with that set-up, handing it to the check while it is in front.
struct Tela {
    std::string nome;
    std::function<ui::Form&(FormGeometry&)> cria;
    void (FormGeometry::*abre)(const Confere&) = nullptr;
    // What the check allows on it, as the form is designed.
    ui::qt::testing::GeometryRules regras{};
};

void PrintTo(const Tela& tela, std::ostream* os) {
    *os << tela.nome;
}

class FormGeometry : public PedidoNaJanela, public ::testing::WithParamInterface<Tela> {
  public:
    ui::Application& aplicacao() { return app; }

    // The forms the screens open with their set-up; each runs `confere` once on the form.
    void abrePesquisaGlobal(const Confere& confere);
    void abreRomaneio(const Confere& confere);
    void abreRomaneioCarregamento(const Confere& confere);
    void abreLiberacaoPrecoDetalhe(const Confere& confere);
    void abreLimiteCreditoDetalhe(const Confere& confere);
    void abrePedido(const Confere& confere);
    void abreItem(const Confere& confere);
    void abreListaCortes(const Confere& confere);
    void abreCorte(const Confere& confere);
    void abreCriterioExpedicao(const Confere& confere);
    void abreExportacao(const Confere& confere);
    void abrePesquisaGlobal5Report(const Confere& confere);

    // The order list, the order form under it and the item form under that, each made once.
    U_DigitacaoPedido::TF_DigitacaoPedido& listaDePedidos() {
        if (lista == nullptr) abreLista();
        return *lista;
    }
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido() {
        auto*& f = U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
        if (f == nullptr)
            f = &ui::createForm<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe>(
                app, "F_DigitacaoPedidoDetalhe", listaDePedidos());
        return *f;
    }
    U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item() {
        auto*& f = U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto;
        if (f == nullptr)
            f = &ui::createForm<U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto>(
                pedido(), "F_DigitacaoPedidoDetalheProduto");
        return *f;
    }
    // A form that its parent form creates at its own creation, found by its name.
    template <class Pai>
    ui::Form& criadoPor(const char* pai, const char* nome) {
        return ui::createForm<Pai>(app, pai).template get<ui::Form>(nome);
    }

    data::DataSource fonte;

    // The window's person opens the form as its screen does and the check runs on it.
    void confereAberta(const Tela& tela) {
        app.setInteraction(&desktop);
        int conferidas = 0;
        (this->*tela.abre)([&](ui::Form& f) {
            ui::qt::testing::settle();  // the window takes its place once it is up
            ++conferidas;
            SCOPED_TRACE(f.name());
            confereDesenho(f, tela.regras);
        });
        pessoa.verifyDone();
        EXPECT_EQ(conferidas, 1) << tela.nome << " was not opened";
    }

  protected:
    // The forms made alone are shown by the test's own window; the headless user answers
    // until a test opens a form as its screen does.
    void SetUp() override {
        PedidoNaJanela::SetUp();
        app.setInteraction(&user);
    }
    void TearDown() override {
        U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto = nullptr;
        U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe = nullptr;
        C_PesquisaGlobal5Report::F_PesquisaGlobal5Report = nullptr;
        PedidoNaJanela::TearDown();
    }

  private:
    void abreTelaRomaneio(U_DigitacaoPedido::TelaRomaneio tela, const Confere& confere);

    // The next window that comes up is the form to check; the clerk then leaves it with its
    // button `sair`, answering "Não" to the question whether to save a new record when `novo`.
    void confereAProxima(const Confere& confere, const char* sair = "B_Sair", bool novo = false) {
        pessoa.answerWith([this, confere, sair, novo](QWidget&) {
            ui::Form* form = pessoa.formInFront();
            ASSERT_NE(form, nullptr);
            confere(*form);
            if (novo) pessoa.answer("Não", kGravar);
            pessoa.click(*form, sair);
        });
    }
    static constexpr const char* kGravar = "Dados alterados. Deseja gravar o registro?";

    // The list's first demo order opened by a double click, and its first item by a double click
    // on its row; `noItemAberto` works in the item form, which is then left, and so is the order.
    // The header is saved before the item opens, and the customer's other order for that
    // delivery day asks whether to go on.
    void noItem(const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& noItemAberto) {
        abreListaNaJanela();
        pessoa.answerWith([&](QWidget&) {
            auto& f = formularioPedido();
            pessoa.answer("Sim", "Esse cliente já possui pedido para a entrega no dia");
            pessoa.answerWith([&](QWidget&) {
                auto& i = formularioItem();
                noItemAberto(i);
                pessoa.click(i, "B_Sair");
            });
            pessoa.doubleClickRow(f, "cxGridItens", 0, 1);
            pessoa.click(f, "B_Sair");
        });
        pessoa.doubleClickRow(*lista, "grd_Pedido", 0, 1);
    }

    // The demo order 131 of company 2, whose two items were cut, opened from the list as the
    // clerk of that company finds it; `noPedido` works in the order form, which is then left.
    void abrePedidoComCortes(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& noPedido) {
        session->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(2); END;");
        abreLista();
        ui::qt::testing::settle();
        pessoa.type(*lista, "Word_Search", "131");
        pessoa.click(*lista, "B_Localiza");
        reabrePedido([&](TF_DigitacaoPedidoDetalhe& f) {
            noPedido(f);
            pessoa.click(f, "B_Sair");
        });
    }

    // The order list in its window, searched with its default period (the demo orders of
    // today), as the clerk starts.
    void abreListaNaJanela() {
        abreLista();
        ui::qt::testing::settle();
        pessoa.click(*lista, "B_Localiza");
    }
};

// The oldest search dialog, which no screen opens: a caller's query of the demo customers, searched
// by a typed word. Its grid shows the query's fields in the columns it makes for them, each as
// wide as its field shows.
void FormGeometry::abrePesquisaGlobal(const Confere& confere) {
    auto& busca = ui::createForm<C_PesquisaGlobal::TF_PesquisaGlobal>(app, "F_PesquisaGlobal");
    busca.Query().sql().setText(
        "SELECT CODIGO_ENTIDADE AS CODIGO, NOME, FANTASIA, UF FROM QUARN_VEN.ENTIDADE\n"
        "WHERE UPPER(NOME) LIKE :WordSearch\nORDER BY CODIGO");
    busca.ResultField = 1;
    busca.WordSearch = true;
    confereAProxima(confere, "B_Cancela");
    data::Variant escolhido;
    busca.Open(escolhido);
}

// The load-list screens as the list's "&Gerar Romaneio" opens them, by sales region.
void FormGeometry::abreRomaneio(const Confere& confere) {
    abreTelaRomaneio(U_DigitacaoPedido::TelaRomaneio::AdicionaPedidoRomaneio, confere);
}
void FormGeometry::abreRomaneioCarregamento(const Confere& confere) {
    abreTelaRomaneio(U_DigitacaoPedido::TelaRomaneio::AdicionaPedidoRomaneioCarregamento, confere);
}
void FormGeometry::abreTelaRomaneio(U_DigitacaoPedido::TelaRomaneio tela, const Confere& confere) {
    abreListaNaJanela();
    confereAProxima(confere);
    U_DigitacaoPedido::AbreTelaRomaneio(tela, "R", false);
}

// A demo price release changed from the release list.
void FormGeometry::abreLiberacaoPrecoDetalhe(const Confere& confere) {
    auto& lista = ui::createForm<U_LiberacaoPreco::TF_LiberacaoPreco>(app, "F_LiberacaoPreco");
    lista.show();
    ui::qt::testing::settle();
    pessoa.click(lista, "B_Localiza");
    confereAProxima(confere);
    pessoa.click(lista, "B_Altera");
}

// A new credit-limit request from the request list, left untouched.
void FormGeometry::abreLimiteCreditoDetalhe(const Confere& confere) {
    auto& lista =
        ui::createForm<U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito>(
            app, "F_Solicita_Alteracao_Limite_Credito");
    lista.show();
    ui::qt::testing::settle();
    confereAProxima(confere, "B_Sair", true);
    pessoa.click(lista, "B_Novo");
}

// The list's current demo order, opened by a double click on its row and left as it was.
void FormGeometry::abrePedido(const Confere& confere) {
    abreListaNaJanela();
    reabrePedido([&](TF_DigitacaoPedidoDetalhe& f) {
        confere(f);
        pessoa.click(f, "B_Sair");
    });
}

// The first item of that order, opened by a double click on its row.
void FormGeometry::abreItem(const Confere& confere) {
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) { confere(i); });
}

// A new shipping criterion of that item, from its page "Critério Expedição", which the clerk's
// employee record shows.
void FormGeometry::abreCriterioExpedicao(const Confere& confere) {
    session->execute(
        "UPDATE QUARN_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = "
        "'DEMO'");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        pessoa.clickTab(i, "PageControl1", "Critério Expedição");
        confereAProxima(confere, "B_Sair", true);
        pessoa.click(i, "btnIncluirCriterio");
        pessoa.answer("Não", kGravar);  // the item, on leaving
    });
}

// A new referenced purchase note of that item, from its page "Exportação", which an order of an
// indirect-export category shows. The item is not left until its referenced notes add up to the
// quantity the page shows: the clerk had referenced that quantity already.
void FormGeometry::abreExportacao(const Confere& confere) {
    session->execute(
        "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = "
        "1");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        pessoa.clickTab(i, "PageControl1", "Exportação");
        confereAProxima(confere, "B_Sair", true);
        pessoa.click(i, "btnincluiNEEXP");
        std::string quantidade = i.lblQuantExpt->caption();
        std::replace(quantidade.begin(), quantidade.end(), ',', '.');
        session->execute(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
            "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (1, " +
            i.Q_ItemPedidoExportacao.paramByName("sequencial_item_pedido").value().toText() + ", " +
            quantidade + ", 'RE-1')");
        pessoa.answer("Não", kGravar);  // the item, on leaving
    });
}

// The order's pending cuts, from its "Lista de Cortes".
void FormGeometry::abreListaCortes(const Confere& confere) {
    abrePedidoComCortes([&](TF_DigitacaoPedidoDetalhe& f) {
        confereAProxima(confere);
        pessoa.click(f, "btnListaCortesProdutos");
    });
}

// The cut of the order's first item, from its "Cortar Produto".
void FormGeometry::abreCorte(const Confere& confere) {
    abrePedidoComCortes([&](TF_DigitacaoPedidoDetalhe& f) {
        pessoa.clickRow(f, "cxGridItens", 0, 1);
        confereAProxima(confere);
        pessoa.click(f, "btnCortarProdutoPedido");
    });
}

// The stock query's warehouse picker (its search button beside the warehouses).
void FormGeometry::abrePesquisaGlobal5Report(const Confere& confere) {
    C_PesquisaGlobal5Report::F_PesquisaGlobal5Report =
        &ui::createForm<C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report>(
            app, "F_PesquisaGlobal5Report");
    auto& estoque = ui::createForm<U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas>(
        app, "F_ConsultaEstoqueVendas");
    estoque.show();
    ui::qt::testing::settle();
    confereAProxima(confere, "B_Cancela");
    pessoa.click(estoque, "b_Almoxarifado");
}

template <class T, class... A>
std::function<ui::Form&(FormGeometry&)> simples(const char* nome, A... args) {
    return [=](FormGeometry& t) -> ui::Form& {
        return ui::createForm<T>(t.aplicacao(), nome, args...);
    };
}

// Every form, named as the screens name it.
std::vector<Tela> telas() {
    using namespace U_DigitacaoPedidoDetalhe;
    using namespace U_DigitacaoPedidoDetalheProduto;
    return {
        {"F_Erro", simples<U_Erro::TF_Erro>("F_Erro")},
        {"F_ProcessarContabilizacaoInconsistencia",
         simples<U_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia>(
             "F_ProcessarContabilizacaoInconsistencia")},
        {"F_PesquisaGlobal", simples<C_PesquisaGlobal::TF_PesquisaGlobal>("F_PesquisaGlobal"),
         &FormGeometry::abrePesquisaGlobal},
        {"F_PesquisaGlobal2", simples<C_PesquisaGlobal2::TF_PesquisaGlobal2>("F_PesquisaGlobal2")},
        {"F_PesquisaGlobal5",
         [](FormGeometry&) -> ui::Form& { return *C_PesquisaGlobal5::F_PesquisaGlobal5; }},
        {"F_PesquisaGlobalXE",
         simples<C_PesquisaGlobalXE::TF_PesquisaGlobalXE>("F_PesquisaGlobalXE")},
        {"F_FiltroGlobal2", simples<C_FiltroGlobal2::TF_FiltroGlobal2>("F_FiltroGlobal2")},
        {"F_Preview", simples<U_Preview::TF_Preview>("F_Preview")},
        {"F_Login_Confirmacao",
         simples<U_Login_Confirmacao::TF_Login_Confirmacao>("F_Login_Confirmacao")},
        {"F_MotivoSintegra", simples<U_MotivoSintegra::TF_MotivoSintegra>("F_MotivoSintegra")},
        {"F_Print_Form5", simples<C_Print_Form5::TF_Print_Form5>("F_Print_Form5")},
        {"F_RelatorioExportar",
         simples<U_RelatorioExportar::TF_RelatorioExportar>("F_RelatorioExportar")},
        {"FSEFAZ", simples<U_SEFAZ::TF_SEFAZ>("FSEFAZ")},
        {"F_CEP", simples<U_CEP::TF_CEP>("F_CEP")},
        {"F_ExpedicaoLogin", simples<U_ExpedicaoLogin::TF_ExpedicaoLogin>("F_ExpedicaoLogin")},
        {"F_ExpedicaoNovoConsultaClienteSefaz",
         simples<U_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz>(
             "F_ExpedicaoNovoConsultaClienteSefaz")},
        {"F_DigitacaoPedido", [](FormGeometry& t) -> ui::Form& { return t.listaDePedidos(); }},
        {"F_DigitacaoPedidoCancelamento",
         simples<U_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento>(
             "F_DigitacaoPedidoCancelamento")},
        {"F_DigitacaoPedidoConsultaSaldo",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<U_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo>(
                 t.listaDePedidos(), "F_DigitacaoPedidoConsultaSaldo", t.listaDePedidos());
         }},
        {"F_DigitacaoPedidoMover",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<U_DigitacaoPedidoMover::TF_DigitacaoPedidoMover>(
                 t.listaDePedidos(), "F_DigitacaoPedidoMover", t.listaDePedidos());
         }},
        {"F_DigitacaoPedidoParametroRelatorio",
         simples<U_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio>(
             "F_DigitacaoPedidoParametroRelatorio")},
        {"F_AdicionaPedidoRomaneio",
         simples<U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio>("F_AdicionaPedidoRomaneio"),
         &FormGeometry::abreRomaneio},
        {"F_AdicionaPedidoRomaneioCarregamento",
         simples<U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneioCarregamento>(
             "F_AdicionaPedidoRomaneioCarregamento"),
         &FormGeometry::abreRomaneioCarregamento},
        {"F_DigitacaoPedidoSelecionaRomaneio",
         simples<U_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio>(
             "F_DigitacaoPedidoSelecionaRomaneio")},
        {"F_LiberacaoPreco", simples<U_LiberacaoPreco::TF_LiberacaoPreco>("F_LiberacaoPreco")},
        {"F_LiberacaoPrecoDetalhe",
         [](FormGeometry& t) -> ui::Form& {
             return t.criadoPor<U_LiberacaoPreco::TF_LiberacaoPreco>("F_LiberacaoPreco",
                                                                     "F_LiberacaoPrecoDetalhe");
         },
         &FormGeometry::abreLiberacaoPrecoDetalhe},
        {"F_LiberacaoPrecoProduto",
         simples<U_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto>("F_LiberacaoPrecoProduto")},
        {"F_LiberacaoPrecoProdutoPadrao",
         simples<U_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao>(
             "F_LiberacaoPrecoProdutoPadrao")},
        {"F_Solicita_Alteracao_Limite_Credito",
         simples<U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito>(
             "F_Solicita_Alteracao_Limite_Credito")},
        {"F_Solicita_Alteracao_Limite_Credito_Detalhe",
         [](FormGeometry& t) -> ui::Form& {
             return t.criadoPor<
                 U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito>(
                 "F_Solicita_Alteracao_Limite_Credito",
                 "F_Solicita_Alteracao_Limite_Credito_Detalhe");
         },
         &FormGeometry::abreLimiteCreditoDetalhe},
        {"F_DigitacaoPedidoDetalhe", [](FormGeometry& t) -> ui::Form& { return t.pedido(); },
         &FormGeometry::abrePedido},
        {"F_DigitacaoPedidoDetalheProduto", [](FormGeometry& t) -> ui::Form& { return t.item(); },
         &FormGeometry::abreItem},
        {"F_HistoricoTransacaoPagamento",
         simples<U_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento>(
             "F_HistoricoTransacaoPagamento")},
        {"F_DigitacaoPedidoListaCortesProdutos",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<
                 U_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos>(
                 t.pedido(), "F_DigitacaoPedidoListaCortesProdutos", t.pedido());
         },
         &FormGeometry::abreListaCortes,
         // "Data Corte" is 110 pixels wide by design: a cut's date and time fits it in the
         // designed Tahoma, not in the wider font drawn in its place.
         {.designedForItsFont = {"Data Corte"}}},
        {"F_DigitacaoPedidoCorteProduto",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<U_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto>(
                 t.pedido(), "F_DigitacaoPedidoCorteProduto", t.pedido());
         },
         &FormGeometry::abreCorte},
        {"F_DigitacaoPedidoDetalheReservaCaixa",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<
                 U_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa>(
                 t.item(), "F_DigitacaoPedidoDetalheReservaCaixa", t.item());
         }},
        {"F_DigitacaoPedidoDetalheReservaPallet",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<
                 U_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet>(
                 t.item(), "F_DigitacaoPedidoDetalheReservaPallet", t.item());
         }},
        {"F_DigitacaoPedidoDetalheProdutoCriterioExpedicao",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<U_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
                                       TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
                 t.aplicacao(), "F_DigitacaoPedidoDetalheProdutoCriterioExpedicao", t.fonte,
                 [] { return false; });
         },
         &FormGeometry::abreCriterioExpedicao},
        {"F_DigitacaoPedidoDetalheProdutoExportacao",
         [](FormGeometry& t) -> ui::Form& {
             return ui::createForm<U_DigitacaoPedidoDetalheProdutoExportacao::
                                       TF_DigitacaoPedidoDetalheProdutoExportacao>(
                 t.aplicacao(), "F_DigitacaoPedidoDetalheProdutoExportacao", t.fonte,
                 [] { return std::string("1001"); }, [] { return 0.0; });
         },
         &FormGeometry::abreExportacao},
        {"F_ConsultaEstoqueVendas",
         simples<U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas>("F_ConsultaEstoqueVendas")},
        {"F_ConsultaPedidosDetalheCliente",
         simples<U_ConsultaPedidosDetalheCliente::TF_ConsultaPedidosDetalheCliente>(
             "F_ConsultaPedidosDetalheCliente")},
        {"F_PesquisaGlobal5Report",
         simples<C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report"),
         &FormGeometry::abrePesquisaGlobal5Report},
    };
}

TEST_P(FormGeometry, AtItsOpeningSizeEveryControlShowsInFull) {
    ui::Form& form = GetParam().cria(*this);
    ui::qt::FormView view(form, [] {});
    view.showWindow(false);
    ui::qt::testing::settle();
    const std::vector<std::string> faults =
        ui::qt::testing::geometryFaults(view, GetParam().regras);
    EXPECT_TRUE(faults.empty()) << form.name() << " at " << view.window()->width() << "x"
                                << view.window()->height() << ":\n"
                                << ::testing::PrintToString(faults);
}

// The show handlers place and show controls of their own (a tool bar lined up from its left
// edge, panels shown for the data): after them the window still shows everything in full.
TEST_P(FormGeometry, AfterItsShowHandlersEveryControlShowsInFull) {
    if (GetParam().abre != nullptr) {
        confereAberta(GetParam());
        return;
    }
    ui::Form& form = GetParam().cria(*this);
    ui::qt::FormView view(form, [] {});
    view.showWindow(false);
    form.show();
    ui::qt::testing::settle();
    const std::vector<std::string> faults =
        ui::qt::testing::geometryFaults(view, GetParam().regras);
    EXPECT_TRUE(faults.empty()) << form.name() << " at " << view.window()->width() << "x"
                                << view.window()->height() << ":\n"
                                << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Telas, FormGeometry, ::testing::ValuesIn(telas()),
                         [](const ::testing::TestParamInfo<Tela>& info) {
                             return info.param.nome;
                         });

}  // namespace
}  // namespace orders::testing

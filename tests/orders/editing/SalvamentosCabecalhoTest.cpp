// How often one toolbar action of the order form saves the header, seen through a header check
// that asks a question: the duplicate-delivery question comes once for every save the action
// makes. Saving and closing saves the header at each of its steps (the species' minimum, the
// payment link, the close before and after the server's block, the form's own save), so the
// question comes that many times; without the close only the minimum and the form's own save
// remain.

#include <gtest/gtest.h>

#include "tests/orders/editing/OrderFormFixture.h"

namespace orders::testing {
namespace {

using ui::MessageKind;
using ui::ModalResult;
using ui::testing::Match;

constexpr const char* kDuplicado =
    "Esse cliente já possui pedido para a entrega no dia 18/03/2024. Este pedido foi digitado em "
    "14/03/2024! Deseja continuar?";

struct Acao {
    const char* nome;
    bool novo;            // "Novo" instead of "Grava"
    ModalResult fechar;   // the answer to "Fechar o pedido?"
    int perguntasAntes;   // saves before the close question
    int perguntasDepois;  // saves after it
};

std::ostream& operator<<(std::ostream& os, const Acao& a) {
    return os << a.nome;
}

class SalvamentosDoCabecalho : public OrderFormTest, public ::testing::WithParamInterface<Acao> {};

TEST_P(SalvamentosDoCabecalho, EachSaveOfTheHeaderRunsItsChecksOnce) {
    const Acao& a = GetParam();
    exec(
        "UPDATE QUARN_VEN.PARAMETROS SET VALIDAR_DUPLICIDADE_PEDIDO = 1, DIAS_MAXIMO_ENTREGA = 30 "
        "WHERE CODIGO_EMPRESA = 1");
    pedido(1, {{"FECHADO", "0"}, {"CODIGO_EMPRESA", "1"}, {"DATA_ENTREGA", "DATE '2024-03-18'"}});
    item(1);
    pedido(2, {{"FECHADO", "0"},
               {"DATA_ENTREGA", "DATE '2024-03-18'"},
               {"DATA_EMISSAO", "DATE '2024-03-14'"}});
    abreLista();
    int salvamentos = 0;
    auto verificacoes = lista->MainTable.beforePost;
    lista->MainTable.beforePost = [&](data::Dataset& d) {
        ++salvamentos;
        verificacoes(d);
    };
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.CheckBox1->setChecked(true);
        for (int i = 0; i < a.perguntasAntes; ++i)
            user.expectMessage(MessageKind::Confirmation, kDuplicado, ModalResult::Yes);
        user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", a.fechar);
        for (int i = 0; i < a.perguntasDepois; ++i)
            user.expectMessage(MessageKind::Confirmation, kDuplicado, ModalResult::Yes);
        user.click(a.novo ? *f.B_Novo : *f.B_Grava);
        EXPECT_EQ(user.pending(), 0u);
        if (a.novo) {
            user.expectMessage(MessageKind::Confirmation, "Dados alterados", ModalResult::No,
                               Match::Contains);
            user.click(*f.B_Sair);
        }
    });
    EXPECT_EQ(salvamentos, a.perguntasAntes + a.perguntasDepois);
}

INSTANTIATE_TEST_SUITE_P(Acoes, SalvamentosDoCabecalho,
                         ::testing::Values(Acao{"GravaEFecha", false, ModalResult::Yes, 1, 4},
                                           Acao{"GravaSemFechar", false, ModalResult::No, 1, 1},
                                           Acao{"NovoEFecha", true, ModalResult::Yes, 1, 4},
                                           Acao{"NovoSemFechar", true, ModalResult::No, 1, 1}),
                         [](const ::testing::TestParamInfo<Acao>& info) {
                             return std::string(info.param.nome);
                         });

}  // namespace
}  // namespace orders::testing

// The load-list screens' commands: adding and removing orders, the loading order, opening an
// open list, the release and closing.

#include <cmath>
#include <string>
#include <vector>

#include "framework/Consultas.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/loadlists/LiberaRomaneio.h"
#include "orders/loadlists/Romaneio.h"
#include "orders/loadlists/SqlRomaneio.h"
#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "orders/loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/data/Database.h"
#include "platform/ui/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"

namespace U_Adiciona_Pedido_Romaneio {

namespace {

using loadlists::OrdemDoLote;
using loadlists::PedidoAtribuido;

// Carries out the screen's commands on the list held in estado.sequencial_romaneio. Adding passes
// through AdicionaPedidos, which parts Marchant orders from the rest, creates or picks a list when
// none is open, and hands the orders to IncluiPedidos or IncluiUmAUm. Removing passes through
// RetiraLinhas and deletes a list left without orders. After orders join or leave, the grids are
// read again, so row indices must be used before that. A refusal is a ui::Abort that ends the
// command; FormClose turns it into a form that stays open.
constexpr const char* kSelecione =
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
constexpr const char* kMarchantSozinho =
    " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";

// Never returns, so the code after a refused test may rely on the test having passed. The user has
// seen the text by the time Abort is thrown.
[[noreturn]] void Recusa(const std::string& texto, ui::MessageKind tipo = ui::MessageKind::Error) {
    ui::messageDlg(texto, tipo, ui::Buttons::OK);
    throw ui::Abort();
}

// Rounds to a whole number and writes it without decimals: 1234567.0 becomes "1234567", where
// std::to_string on the double would add ".000000".
std::string Numero(double valor) {
    return std::to_string(static_cast<long long>(std::llround(valor)));
}

// `pedidos` must end in ", ", as AdicionaPedidos builds it, because the sentence goes on directly
// behind it: "Os pedidos: 10, 12, não serão...".
std::string MarchantDeixados(const std::string& pedidos) {
    return " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! "
           "Os pedidos: " +
           pedidos + "não serão incluidos no romaneio!";
}

// Row indices from 0 to rowCount - 1; an empty grid gives an empty vector.
std::vector<int> TodasAsLinhas(const ui::GridTableView& view) {
    std::vector<int> linhas;
    for (int i = 0; i < view.rowCount(); ++i) linhas.push_back(i);
    return linhas;
}

}  // namespace

// ---- Rows of the order grid ----

PedidoAtribuido TF_AdicionaPedidoRomaneio::PedidoDaLinha(int linha) const {
    // Focusing the row makes it the dataset's current record, and the fields are read from there.
    // Although const, the method moves the user's focus, so a caller that needs the old focus must
    // save it first.
    view_Pedidos->setFocusedRowIndex(linha);
    return {Q_Pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat(),
            Q_Pedidos.fieldByName("CODIGO_EMPRESA").asFloat(),
            Q_Pedidos.fieldByName("CODIGO_CLIENTE").asFloat()};
}

bool TF_AdicionaPedidoRomaneio::MarchantNaLinha(int linha) const {
    view_Pedidos->setFocusedRowIndex(linha);
    // Both conditions must hold: composition "R" and a Marchant count above 0. Like PedidoDaLinha,
    // this leaves the focus on the row.
    return Q_Pedidos.fieldByName("COMPOSICAO").asString() == "R" &&
           Q_Pedidos.fieldByName("QTDE_MARCHANT").asInteger() > 0;
}

// ---- Creating or choosing the list ----

bool TF_AdicionaPedidoRomaneio::GeraNovoRomaneio(const PedidoAtribuido& referencia,
                                                 bool marchantSozinho) {
    // The question comes up only when the list's AlterarPedidos is 1; otherwise a new list is
    // created straight away. Only a cancelled picker gives false, while a refused list throws.
    const bool pergunta = lista->AlterarPedidos() == 1;
    if (pergunta && ui::messageDlg("Deseja gerar um novo romaneio? ", ui::MessageKind::Confirmation,
                                   ui::Buttons::YesNo) != ui::ModalResult::Yes) {
        auto picker =
            ui::makeForm<U_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio>(
                "F_DigitacaoPedidoSelecionaRomaneio");
        picker->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        picker->codigoEmpresa = Empresa();
        // The picker works on this screen's `estado`, so NumeroRomaneio reads the chosen list
        // right after showModal returns.
        picker->tela = &estado;
        picker->showModal();
        if (picker->cancela == 1) return false;
        const double romaneio = NumeroRomaneio();
        // A refusal here or below leaves the picked number in `estado`, but the list's dataset is
        // still closed, so the next attempt in AdicionaPedidos clears it and starts again.
        ValidaAlteracaoRomaneioIntegrado(romaneio);
        if (loadlists::QuantidadeMarchant(romaneio) > 0) Recusa(kMarchantSozinho);
        // A Marchant order joins only an empty list.
        if (marchantSozinho && loadlists::QuantidadePedidos(romaneio) > 0) Recusa(kMarchantSozinho);
        edtObservacoes->setText(
            framework::ConsultaAberta(SqlRomaneio::ObservacoesRomaneio,
                                      {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}})
                ->field(0)
                .asString());
        return true;
    }
    // The new list is made from the reference order alone; the orders themselves join afterwards
    // in IncluiPedidos.
    estado.sequencial_romaneio = Numero(loadlists::CriaRomaneio(referencia.pedido));
    return true;
}

void TF_AdicionaPedidoRomaneio::ValidaAlteracaoRomaneioIntegrado(double romaneio) {
    const loadlists::Roteirizacao r = loadlists::VerificaRoteirizacao(romaneio);
    // The permission is asked for only when the list has been routed; a list that was not routed
    // passes at once.
    if (!r.possui || loadlists::PermiteAlterarRomaneioIntegrado()) return;
    Recusa(
        "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
        "integrado no " +
            r.roteirizador + "! Verifique!",
        ui::MessageKind::Warning);
}

// Applies the rule of ValidaAlteracaoRomaneioIntegrado to the buttons instead of refusing. It must
// run after AbreRomaneio, whose events set some of the same buttons and would otherwise override
// it.
void TF_AdicionaPedidoRomaneio::VerificaRomaneioIntegrado(double romaneio) {
    const loadlists::Roteirizacao r = loadlists::VerificaRoteirizacao(romaneio);
    const bool habilita = !r.possui || loadlists::PermiteAlterarRomaneioIntegrado();
    for (ui::SpeedButton* b :
         {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        b->setEnabled(habilita);
}

// ---- Assigning ----

void TF_AdicionaPedidoRomaneio::IncluiPedidos(const std::vector<PedidoAtribuido>& pedidos,
                                              bool listaNova) {
    const double romaneio = NumeroRomaneio();
    // Read before the assignment, so it covers only the orders already on the list.
    const int maior = loadlists::MaiorOrdemCarregamento(romaneio);
    OrdemDoLote ordem;
    if (carregamento_) {
        std::vector<double> numeros;
        for (const PedidoAtribuido& p : pedidos) numeros.push_back(p.pedido);
        // The whole batch is checked before an order is assigned, so a refusal leaves the list as
        // it was. IncluiUmAUm checks order by order instead.
        loadlists::ValidaObjetoCustoRomaneio(romaneio, numeros);
        // Every order of one batch gets the same loading order.
        ordem = {OrdemDoLote::Modo::Fixa, maior + static_cast<int>(pedidos.size())};
    } else if (estado.existe_romaneio == 1) {
        // On a picked list the numbers continue from the highest one and stay so, because the
        // method returns before Renumera. With neither profile, `ordem` keeps its default and
        // Renumera sets the final numbers.
        ordem = {OrdemDoLote::Modo::Sequencial, maior};
    }
    // Returns the orders that really joined, which can be fewer than were passed. Only these are
    // remembered for FormClose.
    const auto entraram = loadlists::AtribuiPedidos(
        romaneio, pedidos, ordem,
        [this](double empresa, double cliente) { return lista->ValidaCliente(empresa, cliente); });
    adicionadosNestaTela_.insert(adicionadosNestaTela_.end(), entraram.begin(), entraram.end());
    AbrePedidos();
    AbreRomaneio();
    if (estado.existe_romaneio == 1) return;
    // The loading-order screen keeps the order of the orders already on an open list: the new
    // ones go last.
    if (carregamento_ && !listaNova) {
        framework::Consultas consultas;
        // The count already includes the new orders, and all of them get it: two orders joining
        // four both end up with 6.
        const int quantidade = loadlists::QuantidadePedidos(romaneio);
        for (double pedido : entraram)
            consultas.Executa(SqlRomaneio::AtualizaOrdemCarregamento,
                              {{"ORDEM_CARREGAMENTO", data::Variant(quantidade)},
                               {"SEQUENCIAL_PEDIDO", data::Variant(pedido)}});
        // The updates went straight to the database, so the list is read once more to show them.
        AbreRomaneio();
        Q_Pedido_Romaneio.last();
        return;
    }
    // Reached for a new list on either screen and, on the plain screen, for an open list that was
    // not picked.
    Renumera();
}

// Writes each row's POSICAO back as its loading order, so a row at position 3 gets order 3. A
// closed or empty list is left alone.
void TF_AdicionaPedidoRomaneio::Renumera() {
    if (!Q_Pedido_Romaneio.isActive() || Q_Pedido_Romaneio.isEmpty()) return;
    framework::Consultas consultas;
    std::vector<std::pair<double, double>> ordens;
    // Positions are gathered before the first update, so the walk over the rows is finished when
    // the numbers start to change.
    for (Q_Pedido_Romaneio.first(); !Q_Pedido_Romaneio.eof(); Q_Pedido_Romaneio.next())
        ordens.emplace_back(Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").asFloat(),
                            Q_Pedido_Romaneio.fieldByName("POSICAO").asFloat());
    for (const auto& [pedido, posicao] : ordens)
        consultas.Executa(SqlRomaneio::AtualizaOrdemCarregamento,
                          {{"ORDEM_CARREGAMENTO", data::Variant(posicao)},
                           {"SEQUENCIAL_PEDIDO", data::Variant(pedido)}});
    AbreRomaneio();
    Q_Pedido_Romaneio.last();
}

void TF_AdicionaPedidoRomaneio::IncluiUmAUm(const std::vector<PedidoAtribuido>& pedidos) {
    const double romaneio = NumeroRomaneio();
    int ordem = loadlists::MaiorOrdemCarregamento(romaneio);
    try {
        for (const PedidoAtribuido& p : pedidos) {
            // Read again in each round so that the last row includes the order that joined just
            // before.
            AbreRomaneio();
            // A list not picked continues after its last row.
            if (estado.existe_romaneio != 1 && !Q_Pedido_Romaneio.isEmpty()) {
                // If the last row holds 5, the next order gets 6. A picked list skips this and
                // counts on from its highest number.
                Q_Pedido_Romaneio.last();
                ordem = static_cast<int>(
                    Q_Pedido_Romaneio.fieldByName("ORDEM_CARREGAMENTO").asInteger());
            }
            if (carregamento_) loadlists::ValidaObjetoCustoRomaneio(romaneio, {p.pedido});
            const auto entrou =
                loadlists::AtribuiPedidos(romaneio, {p}, {OrdemDoLote::Modo::Fixa, ordem + 1},
                                          [this](double empresa, double cliente) {
                                              return lista->ValidaCliente(empresa, cliente);
                                          });
            // An order that did not join uses up no number. With a highest order of 4 on a picked
            // list, the first order gets 5, a second one left out gets none, and the third gets 6.
            if (entrou.empty()) continue;
            ++ordem;
            adicionadosNestaTela_.push_back(p.pedido);
        }
    } catch (const ui::Abort&) {
        // The orders that joined before the refusal stay: the grids show them.
        AbrePedidos();
        AbreRomaneio();
        // Passed on so that AdicionaPedidos stops too and doesn't go on to the weight and the
        // buttons.
        throw;
    }
    // The order grid is read again up to the end date the list shows.
    AbrePedidos(true);
    AbreRomaneio();
}

void TF_AdicionaPedidoRomaneio::AdicionaAoRomaneioAberto(
    const std::vector<PedidoAtribuido>& normais, const std::vector<PedidoAtribuido>& marchant,
    const std::string& deixados, bool referenciaMarchant, bool todos) {
    // The Marchant count is read from the list's current row, so an empty list must be excluded
    // first.
    if (!Q_Pedido_Romaneio.isEmpty() && Q_Pedido_Romaneio.fieldByName("MARCHANT").asInteger() > 0)
        Recusa(carregamento_ ? "O Romaneio já possui um represente Marchant. Crie um novo "
                               "Romaneio!! "
                             : "O Romaneio já possui um representante Marchant. Crie um novo "
                               "Romaneio!! ",
               ui::MessageKind::Information);
    if (!marchant.empty()) {
        // With nothing but Marchant orders chosen, a list that already has rows refuses them. In a
        // mixed selection they are only named in the message and the others go on.
        if (normais.empty() && !Q_Pedido_Romaneio.isEmpty()) Recusa(kMarchantSozinho);
        if (referenciaMarchant || !normais.empty())
            ui::messageDlg(MarchantDeixados(deixados), ui::MessageKind::Information,
                           ui::Buttons::OK);
        if (normais.empty()) throw ui::Abort();
    }
    // `normais` has at least one order here: AdicionaPedidos refuses an empty selection, and a
    // selection of Marchant orders alone has thrown above.
    if (todos)
        IncluiUmAUm(normais);
    else
        IncluiPedidos(normais, false);
}

// Settles who joins before touching a list. First the chosen rows are parted into Marchant and
// other orders, then a list is created or picked if none is open, and last the orders are
// assigned.
void TF_AdicionaPedidoRomaneio::AdicionaPedidos(const std::vector<int>& linhas, bool todos) {
    if (linhas.empty()) Recusa(kSelecione);
    // Saved before the loop, because MarchantNaLinha and PedidoDaLinha move the focus.
    const int foco = view_Pedidos->focusedRowIndex();
    std::vector<PedidoAtribuido> normais, marchant;
    std::string deixados;
    for (int linha : linhas) {
        if (MarchantNaLinha(linha)) {
            marchant.push_back(PedidoDaLinha(linha));
            deixados += Numero(marchant.back().pedido) + ", ";
        } else {
            normais.push_back(PedidoDaLinha(linha));
        }
    }
    // The focused row gives the order a new list is created from, even when it is not among the
    // selected ones. With no focus (a negative index) the first chosen row stands in.
    const int referenciaLinha = foco >= 0 ? foco : linhas.front();
    const bool referenciaMarchant = MarchantNaLinha(referenciaLinha);
    const PedidoAtribuido referencia = PedidoDaLinha(referenciaLinha);
    // Marchant orders travel alone.
    if (carregamento_ && !marchant.empty() && linhas.size() > 1) Recusa(kMarchantSozinho);
    if (!RomaneioAberto()) {
        // Drops a number left by an earlier attempt that was refused before its list was opened.
        estado.sequencial_romaneio.clear();
        if (marchant.size() > 1 && normais.empty()) Recusa(kMarchantSozinho);
        if (!marchant.empty() && !normais.empty())
            ui::messageDlg(MarchantDeixados(deixados), ui::MessageKind::Information,
                           ui::Buttons::OK);
        // When true, `marchant` holds exactly one order: the selection is not empty, and two or
        // more Marchant orders alone were refused above.
        const bool soMarchant = normais.empty();
        // A cancelled picker ends here: no order has joined and the buttons are unchanged.
        if (!GeraNovoRomaneio(referencia, soMarchant)) return;
        MostraRomaneioAberto();
        IncluiPedidos(soMarchant ? marchant : normais, true);
    } else {
        AdicionaAoRomaneioAberto(normais, marchant, deixados, referenciaMarchant, todos);
    }
    // Reached only when nothing was refused. From here the way out is to release or empty the
    // list, since the exit button is disabled.
    AtualizaPeso();
    b_Enviar->setEnabled(true);
    B_Sair->setEnabled(false);
}

void TF_AdicionaPedidoRomaneio::b_AdicionaClick(ui::Component*) {
    // An empty selection is refused in AdicionaPedidos with the hint on how to select rows.
    AdicionaPedidos(view_Pedidos->selectedRowIndices(), false);
}

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick(ui::Component*) {
    // The loading-order screen refuses at once when the focused order's day holds more than one
    // Marchant order.
    if (carregamento_ && Q_Pedidos.isActive() && !Q_Pedidos.isEmpty() &&
        Q_Pedidos.fieldByName("QTDE_MARCHANT").asInteger() > 1)
        Recusa(kMarchantSozinho);
    // The grid is read again before the indices are taken, so they match the rows now shown. An
    // empty result is refused in AdicionaPedidos.
    AbrePedidos();
    std::vector<int> linhas = TodasAsLinhas(*view_Pedidos);
    for (int linha : linhas) view_Pedidos->selectRow(linha, true);
    // Makes the first row the reference order for a new list.
    if (!linhas.empty()) view_Pedidos->setFocusedRowIndex(0);
    AdicionaPedidos(linhas, true);
}

// ---- Removing ----

void TF_AdicionaPedidoRomaneio::RetiraLinhas(const std::vector<int>& linhas) {
    // All order numbers are gathered first and removed in one call, while the row indices still
    // match the grid.
    std::vector<double> pedidos;
    for (int linha : linhas) {
        view_Romaneio->setFocusedRowIndex(linha);
        pedidos.push_back(Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    }
    loadlists::RetiraPedidos(pedidos);
}

void TF_AdicionaPedidoRomaneio::b_RemoveClick(ui::Component*) {
    if (!RomaneioAberto()) Recusa(kSelecione);
    const std::vector<int> linhas = view_Romaneio->selectedRowIndices();
    if (linhas.empty()) Recusa(kSelecione);
    RetiraLinhas(linhas);
    AbrePedidos();
    AbreRomaneio();
    // While orders remain, the weight is refreshed and the rest renumbered; otherwise the list
    // itself is deleted.
    if (!Q_Pedido_Romaneio.isEmpty()) {
        AtualizaPeso();
        Renumera();
        return;
    }
    // Needs the list's number, so it has to run before FechaRomaneio clears it.
    loadlists::ExcluiRomaneioVazio(NumeroRomaneio(), carregamento_);
    FechaRomaneio();
}

void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick(ui::Component*) {
    if (!RomaneioAberto()) return;
    std::vector<int> linhas;
    for (int linha : TodasAsLinhas(*view_Romaneio)) {
        view_Romaneio->setFocusedRowIndex(linha);
        // The loading-order screen leaves the orders with expedition batches.
        if (carregamento_ && Q_Pedido_Romaneio.fieldByName("QDTE_EXPEDIDO").asFloat() > 0) continue;
        linhas.push_back(linha);
    }
    if (!linhas.empty()) RetiraLinhas(linhas);
    AbrePedidos();
    AbreRomaneio();
    // A list that keeps orders with expedition batches is not deleted, yet the screen closes it
    // either way.
    if (Q_Pedido_Romaneio.isEmpty())
        loadlists::ExcluiRomaneioVazio(NumeroRomaneio(), carregamento_);
    FechaRomaneio();
}

// ---- Loading order ----

void TF_AdicionaPedidoRomaneio::MoveOrdem(const char* rotina) {
    // `rotina` becomes part of the SQL text, since a routine's name can't be a bind parameter; the
    // two callers pass fixed names. The order number is noted first because the reopening loses
    // the current row.
    if (!RomaneioAberto() || Q_Pedido_Romaneio.isEmpty()) return;
    const double pedido = Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    framework::ExecutaSql(std::string("BEGIN QUARN_VEN.PKG_PEDIDO.") + rotina +
                              "(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO); END;",
                          {{"SEQUENCIAL_ROMANEIO", data::Variant(NumeroRomaneio())},
                           {"SEQUENCIAL_PEDIDO", data::Variant(pedido)}});
    data::Database& base = *data::Database::find("Data_Base");
    // Commits the move before the list is read again; with no transaction running there is nothing
    // to commit.
    if (base.inTransaction()) base.commit();
    ReposicionaRegistro(pedido);
}

// Finds the moved order by its number, since its row has changed. Stopping on it also lets
// Q_Pedido_RomaneioAfterScroll set the arrows for the new place.
void TF_AdicionaPedidoRomaneio::ReposicionaRegistro(double pedido) {
    AbreRomaneio();
    for (Q_Pedido_Romaneio.first(); !Q_Pedido_Romaneio.eof(); Q_Pedido_Romaneio.next())
        if (Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").asFloat() == pedido) return;
}

void TF_AdicionaPedidoRomaneio::b_SobeClick(ui::Component*) {
    MoveOrdem("ADIANTA_ORDEM_CARREGAMENTO");
}

void TF_AdicionaPedidoRomaneio::b_DesceClick(ui::Component*) {
    MoveOrdem("RETARDA_ORDEM_CARREGAMENTO");
}

// ---- Opening one of the user's open lists ----

void TF_AdicionaPedidoRomaneio::b_RomaneioClick(ui::Component*) {
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        loadlists::ComEmpresa(SqlRomaneio::RomaneiosAbertosUsuario, Empresa()), 1, 1, 1,
        C_PesquisaGlobal5::pgWordSearch);
    // Nothing chosen: the screen stays as it was.
    if (escolhido.isNullOrEmpty()) return;
    const double romaneio = escolhido.toFloatOrZero();
    // Checked before `estado` changes, so a refusal leaves the present list number in place.
    ValidaAlteracaoRomaneioIntegrado(romaneio);
    estado.sequencial_romaneio = Numero(romaneio);
    // The loading-order screen numbers the orders added afterwards after the list's highest.
    if (carregamento_) estado.existe_romaneio = 1;
    AbreRomaneio();
    MostraRomaneioAberto();
    VerificaRomaneioIntegrado(romaneio);
    edtObservacoes->setText(
        framework::ConsultaAberta(SqlRomaneio::ObservacoesRomaneio,
                                  {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}})
            ->field(0)
            .asString());
    B_Sair->setEnabled(false);
    b_Enviar->setEnabled(true);
}

// ---- Release and closing ----

void TF_AdicionaPedidoRomaneio::b_EnviarClick(ui::Component*) {
    loadlists::Liberacao l;
    l.romaneio = NumeroRomaneio();
    l.codigoEmpresa = Empresa();
    l.observacoes = edtObservacoes->text();
    l.inverteOrdemEntrega = !carregamento_;
    l.validaTipoFrete = [this](double romaneio) { return lista->ValidaTipoFrete(romaneio); };
    l.dono = this;
    // Must succeed before the screen lets go of the list. If it throws, the lines below don't run
    // and the list stays open with its number and notes.
    loadlists::LiberaRomaneio(l);
    FechaRomaneio();
    B_Sair->setEnabled(true);
    // Has to follow FechaRomaneio, which hides the button this call may show again.
    ExisteRomaneioAbertoUsuario();
    edtObservacoes->setText("");
    // Released orders are forgotten here, so a later close with No can't take them out of their
    // list.
    adicionadosNestaTela_.clear();
}

void TF_AdicionaPedidoRomaneio::FormClose(ui::Component*, ui::CloseAction& action) {
    // No list, or one without rows, closes without a question.
    if (!RomaneioAberto() || Q_Pedido_Romaneio.isEmpty()) return;
    if (carregamento_) {
        // The loading-order screen refuses to close while its list has rows; they must be released
        // or removed first.
        action = ui::CloseAction::None;
        return;
    }
    try {
        if (ui::messageDlg("Deseja enviar o romaneio gerado para expedição ?",
                           ui::MessageKind::Confirmation,
                           ui::Buttons::YesNo) == ui::ModalResult::Yes) {
            b_EnviarClick(b_Enviar);
        } else if (estado.existe_romaneio == 1) {
            // From a list chosen in the picker only this showing's orders go.
            loadlists::RetiraPedidos(adicionadosNestaTela_);
            adicionadosNestaTela_.clear();
            FechaRomaneio();
        } else {
            // A list that was not picked is undone entirely: its orders go and the empty list is
            // deleted.
            b_Remove_TodosClick(b_Remove_Todos);
        }
    } catch (const ui::Abort&) {
        // A refusal during the release or the removal keeps the form open, so the list is not left
        // behind unfinished.
        action = ui::CloseAction::None;
    }
}

}  // namespace U_Adiciona_Pedido_Romaneio

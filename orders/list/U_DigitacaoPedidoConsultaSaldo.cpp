/*
 * Shows what each product has allotted, sold and left, on a grid and as a printed report, with one
 * query, data source and report for the region and another set for the team. The constructor only
 * prepares both sets; FormShow reads the company's parameter and opens the query it selects. The
 * value kept in vFiltro_digitacao_pedido then also decides which report SpeedButton1Click
 * previews, so the button prints the rows already open on screen. With a parameter other than "R"
 * or "E", both queries stay closed and the button does nothing.
 */
#include "orders/list/U_DigitacaoPedidoConsultaSaldo.h"

#include <charconv>

#include "framework/RelatorioDataset.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/U_Preview.h"
#include "orders/list/SqlPedido.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/base/Text.h"
#include "platform/ui/Builder.h"

namespace U_DigitacaoPedidoConsultaSaldo {

namespace {

// Red goes in the lowest byte: rgb(190, 222, 222) gives 0xDEDEBE.
constexpr ui::Color rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The region the list searches, as the platform converts a text to an integer: anything but an
// integer raises.
int inteiro(const std::string& texto) {
    int valor = 0;
    const char* fim = texto.data() + texto.size();
    auto [resto, erro] = std::from_chars(texto.data(), fim, valor);
    // The whole text must be consumed: "12a" stops at the "a", so resto differs from fim and it
    // raises. Leading spaces and a plus sign are refused too, and a number too large for an int
    // comes back in erro.
    if (texto.empty() || erro != std::errc() || resto != fim)
        throw std::invalid_argument("'" + texto + "' is not a valid integer value");
    return valor;
}

// The type is set before the value so that the parameter is declared as a date even when no date
// is given and it goes out as null.
void DefineData(data::Query& q, std::optional<data::DateTime> data) {
    data::Param& p = q.paramByName("DATA");
    p.setDataType(data::FieldType::Date);
    if (data)
        p.setAsDate(*data);
    else
        p.clear();
}

// Only names the query and gives it its database and text; opening waits for the parameters that
// AbreRegiao or AbreEquipe sets.
void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

}  // namespace

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(
    U_DigitacaoPedido::TF_DigitacaoPedido& lista)
    : lista_(lista) {
    setCaption("Consulta Saldo Estoque");
    setWidth(855);
    setHeight(466);
    consulta(Q_ConsultaEstoqueR, "Q_ConsultaEstoqueR", SqlPedido::ConsultaEstoqueR);
    consulta(Q_ConsultaEstoqueE, "Q_ConsultaEstoqueE", SqlPedido::ConsultaEstoqueE);
    SpeedButton1 = ui::add<ui::SpeedButton>(*this, "SpeedButton1")
                       .parent(*ToolBar1)
                       .caption("&Imprime")
                       .bold()
                       .fontColor(ui::colors::Navy)
                       .size(70, 26)
                       .onClick(this, &TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click);
    DBGrid1 = ui::add<ui::DBGrid>(*this, "DBGrid1").parent(*this).align(ui::Align::Client);
    DBGrid1->setDataSource(&DS_ConsultaEstoqueR);
    DBGrid1->addColumn("DESCRICAO_PRODUTO", "Descrição Produto", 500);
    DBGrid1->addColumn("ESTOQUE", "Alocado ");
    // Two pixels over the first design, so that the titles fit in the system font.
    DBGrid1->addColumn("VENDIDOS", "Vendidos", 60);
    DBGrid1->addColumn("DISPONIVEL", "Saldo p/ Venda", 96);
    // Tints the balance column alone; other columns return an untouched style.
    DBGrid1->onDrawStyle = [](ui::DBGrid&, ui::DBGridColumn& coluna) {
        ui::CellStyle estilo;
        if (coluna.fieldName() == "DISPONIVEL") estilo.color = rgb(190, 222, 222);
        return estilo;
    };
    MontaRelatorio(RB_RelatorioR, "Região de Venda:", "REGIAO_VENDA");
    MontaRelatorio(RB_RelatorioE, "Equipe de Venda:", "EQUIPE_VENDA");
    onShow.bind(this, &TF_DigitacaoPedidoConsultaSaldo::FormShow);
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // With no company row the code falls back to 0, which is then used both for the parameter
    // lookup and in the query.
    const double empresa =
        lista_.Q_Empresa.isEmpty() ? 0 : lista_.Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat();
    vFiltro_digitacao_pedido =
        U_QUARN::BuscaCampo("QUARN_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", "",
                            data::Variant(empresa))
            .toText();
    const std::optional<data::DateTime> data = lista_.Data->date();
    if (vFiltro_digitacao_pedido == "R")
        AbreRegiao(empresa, data);
    else if (vFiltro_digitacao_pedido == "E")
        AbreEquipe(empresa, data);
}

void TF_DigitacaoPedidoConsultaSaldo::AbreRegiao(double empresa,
                                                 std::optional<data::DateTime> data) {
    // The grid starts on the region's source, so each of the two methods points it at its own
    // query.
    DBGrid1->setDataSource(&DS_ConsultaEstoqueR);
    Q_ConsultaEstoqueR.close();
    Q_ConsultaEstoqueR.paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    DefineData(Q_ConsultaEstoqueR, data);
    // A region text that is not an integer raises here, after the close and before the open, so no
    // rows of an earlier opening remain.
    Q_ConsultaEstoqueR.paramByName("REGIAO_VENDA").setAsInteger(inteiro(lista_.RegVenda()));
    Q_ConsultaEstoqueR.open();
}

void TF_DigitacaoPedidoConsultaSaldo::AbreEquipe(double empresa,
                                                 std::optional<data::DateTime> data) {
    DBGrid1->setDataSource(&DS_ConsultaEstoqueE);
    Q_ConsultaEstoqueE.close();
    Q_ConsultaEstoqueE.paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    DefineData(Q_ConsultaEstoqueE, data);
    // The team's code travels as text, trimmed, and needs no integer conversion as the region's
    // does.
    Q_ConsultaEstoqueE.paramByName("CODIGO_EQUIPE_VENDA")
        .setAsString(base::trimSpaces(lista_.EqpVenda()));
    Q_ConsultaEstoqueE.open();
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(ui::Component*) {
    print::Report* relatorio = vFiltro_digitacao_pedido == "R"   ? &RB_RelatorioR
                               : vFiltro_digitacao_pedido == "E" ? &RB_RelatorioE
                                                                 : nullptr;
    if (relatorio == nullptr) return;
    framework::RelatorioDataset linhas(relatorio == &RB_RelatorioR ? Q_ConsultaEstoqueR
                                                                   : Q_ConsultaEstoqueE);
    relatorio->setRows(&linhas);
    // The report is a member and outlives linhas, a local. Declared after linhas, solta is
    // destroyed before it, so the report never keeps a pointer to rows that are gone, even if the
    // preview throws.
    struct Solta {
        print::Report& relatorio;
        ~Solta() { relatorio.setRows(nullptr); }
    } solta{*relatorio};
    auto preview = ui::makeForm<U_Preview::TF_Preview>("F_Preview");
    preview->Execute(*relatorio);
}

}  // namespace U_DigitacaoPedidoConsultaSaldo

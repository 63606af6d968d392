#pragma once
// TF_DigitacaoPedidoParametroRelatorio: prints the orders the list hands over under key 2 of
// QUARN.CLAUSULA_IN ("Impressão de Pedidos"), one after the other, in the layout and page format
// chosen. "Venda" and "Distribuição" (and the model 'B' a company may impose) are page reports,
// one order a group with its items as a sub-report; a report sent to a printer or a file marks
// its orders IMPRESSO. "Venda (Matricial)" is the text-mode print for dot-matrix printers: 33
// lines a page for one order a page, 66 for two.
// Calling pattern: created by the list's print command, showModal, released.

#include <string>

#include "framework/bases/C_Print_Form5.h"
#include "platform/data/Query.h"
#include "platform/data/Variant.h"
#include "platform/print/Report.h"
#include "platform/print/TextPrinter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Lists.h"

namespace U_DigitacaoPedidoParametroRelatorio {

enum Layout { lyVenda = 0, lyVendaMatricial, lyDistribuicao };
enum Formato { fmContinuo = 0, fmUmPorPagina, fmDoisPorPagina };

class TF_DigitacaoPedidoParametroRelatorio : public C_Print_Form5::TF_Print_Form5 {
  public:
    TF_DigitacaoPedidoParametroRelatorio();

    // Set by the list before showing: the company's print model (sales parameters) and its name.
    std::string modelo;
    std::string empresa;
    int vQtdePedidos = 0;

    void FormShow(ui::Component* Sender) override;
    void B_VisualizaClick(ui::Component* Sender) override;
    void B_ImprimeClick(ui::Component* Sender) override;
    void RadioGroup1Click(ui::Component* Sender);
    void RadioGroup2Click(ui::Component* Sender);
    // Prints the current order of Q_Pedidos from line `inicio` on the text printer.
    void ImprimePedidoMatricial(int inicio);

    // The orders under key 2, with the list's visibility; its marker /*FILTRO*/ takes them.
    data::Query Q_Pedidos;
    data::Query Q_ItemPedido;
    print::TextPrinter Impressora;
    ui::Label* lbEmpresa = nullptr;
    ui::RadioGroup* RadioGroup1 = nullptr;
    ui::RadioGroup* RadioGroup2 = nullptr;
    ui::CheckBox* CheckBox2 = nullptr;

  private:
    void Imprime(bool visualiza);
    void ImprimeMatricial(bool visualiza);
    void AbreItens();
    // The widest unit price's decimals among the order's items (an integer price counts 1).
    int QtdeDecimal();
    void CabecalhoMatricial(int a);
    void FechamentoMatricial(int linha);

    // Page reports (U_DigitacaoPedidoParametroRelatorioPaginas.cpp).
    enum class Pagina { Venda, Distribuicao, ModeloB };
    Pagina PaginaEscolhida() const;
    void ImprimePaginas(bool visualiza);
    void FiltraNaoImpressos();
    void MontaRelatorio(print::Report& relatorio, Pagina pagina, print::RowSource& itens);
    void MontaCabecalhoPagina(print::Report& relatorio, Pagina pagina);
    void MontaGrupo(print::Report& relatorio, Pagina pagina);
    void MontaItens(print::Report& relatorio, Pagina pagina, print::RowSource& itens);
    void MontaObservacoes(print::Report& relatorio);
    void Visualiza(print::Report& relatorio);
    // Prints on the printer or the file the user chooses; false when the dialog is cancelled.
    bool ImprimeNaImpressora(print::Report& relatorio);
    void MarcaImpressos();
    bool logoLido_ = false;
    data::Bytes logo_;
    bool divergencia_ = false;  // the order being printed has an item of incomplete registration
    int itemNumero_ = 0;
};

}  // namespace U_DigitacaoPedidoParametroRelatorio

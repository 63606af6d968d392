// TF_ExpedicaoNovoConsultaClienteSefaz: the SEFAZ consult of every customer of a load list
// before its release to dispatch. It consults each order's customer and, where the order's
// category produces a remittance note, its remittance customer; records each outcome as a
// customer occurrence; blocks customers found not enabled; writes each order's SEFAZ letter;
// and shows the outcome as a coloured text table. The load-list forms read bloqueado,
// qtdeNaoConsultado and sMsg.
//
// What stays true:
// - A consult that gives -1 (no usable answer, the manager unreachable included) is shown as
//   " ISENTO" with the letter "H" and is not counted in qtdeNaoConsultado: no caller blocks a
//   customer on -1.
// - A failure inside one customer's consult is a red line and the walk goes on; a failure
//   outside it ends the walk and reaches the application's error window.
// - Every write is a single statement on the library's shared connection; nothing commits here.
#pragma once

#include <string>

#include "framework/C_Form5.h"
#include "integration/U_SEFAZ.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Progress.h"

namespace U_ExpedicaoNovoConsultaClienteSefaz {

class TF_ExpedicaoNovoConsultaClienteSefaz : public C_Form5::TF_Single_Form5 {
  public:
    TF_ExpedicaoNovoConsultaClienteSefaz();
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    bool bloqueado = false;
    double romaneioConsulta = 0;
    double qtdeNaoConsultado = 0;
    std::string sMsg;

    // Shows the dialog modally (the consult runs while it is shown) when the load list needs a
    // consult; otherwise clears bloqueado and qtdeNaoConsultado without showing anything.
    void gerenciaConsultaClienteSefaz(double romaneio);
    // Whether the release of a load list with unconsulted customers may go on: the session user
    // and the user who confirms in the login both need LIBERA_PEDIDO_SEM_SINTEGRA; without it the
    // warning "Usuário sem permissão para Liberar Romaneio" ends the caller's action (ui::Abort).
    bool validarPedidosSemConsulta();
    void executaConsultaSefaz();

    void FormCreate(ui::Component* sender);
    void FormShow(ui::Component* sender);
    void FormActivate(ui::Component* sender);
    void FormDestroy(ui::Component* sender);

    ui::Label* lblConsultandoRomaneio = nullptr;
    ui::ProgressBar* barraProgressoConsulta = nullptr;
    ui::RichEdit* redtResultado = nullptr;
    U_SEFAZ::TF_SEFAZ* FSEFAZ = nullptr;

  private:
    // The order of a load list row whose customer is consulted, and the row's opening cells.
    struct PedidoConsultado {
        double pedido = 0;
        int tipo = 0;
        double cliente = 0;
        std::string prefixo;
    };

    void ConsultaSefazRomaneio(double romaneio);
    void AbreRelatorio(double romaneio, int pedidos);
    void ConsultaPedido(data::Query& q);
    void RegistraConsulta(const PedidoConsultado& pedido, const std::string& cgc, int resultado);
    void MarcaBloqueado(double cliente);
    void LimpaConsulta();
    void AdicionaLinhaRelatorio(const std::string& linha, ui::Color cor,
                                ui::TextStyle estilo = ui::TextStyle::Plain);
    std::string RetornaTipoBloqueioCliente(double cliente);
    bool RomaneioExigeConsultaSefaz(double romaneio);
};

}  // namespace U_ExpedicaoNovoConsultaClienteSefaz

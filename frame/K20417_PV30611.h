// The frame that both plug-in libraries share, as the host sees it: the main block run at load
// time, the adoption of the host's database session, the opening of a screen and the shut-down.
// K20417_PV30611 (the sales orders and the print entry points) and K20417_PV30611_2 (the stock
// query) each link their own copy of it, with their own state and registries; a Perfil tells
// them apart. Without one, the frame is the first library's.
//
// Everything runs in the host's main thread. No exception leaves these functions: the C
// exports call them, and an error goes to the library's application (the error window once
// DBSync has installed it) instead of unwinding into the host.
#pragma once

#include <functional>
#include <string>

#include "frame/HeadlessInteraction.h"
#include "framework/dialogs/C_PesquisaGlobal2.h"
#include "framework/dialogs/C_PesquisaGlobalXE.h"
#include "platform/data/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace K20417_PV30611 {

// The library's application object (owner of the singletons) and its user. Created at load
// time and freed by Finaliza only.
struct Biblioteca {
    std::unique_ptr<frame::HeadlessInteraction> interacao;
    // The desktop user (windows), chosen in place of the headless one under erp-host --desktop.
    std::unique_ptr<ui::Interaction> tela;
    std::unique_ptr<ui::Application> aplicacao;
};
Biblioteca& biblioteca();

// What one library adds to the shared frame.
struct Perfil {
    // The library's name, in the messages written where no error window can show them.
    std::string nome = "K20417_PV30611";
    // The fourth singleton of LibInit: its variable's name, its creation into that variable and
    // its freeing (which clears the variable before freeing the object).
    std::string quartoSingleton = "F_PesquisaGlobalXE";
    std::function<void(ui::Application&)> criaQuartoSingleton;
    std::function<void(ui::Application&)> liberaQuartoSingleton;
    // Run by LibExit before the singletons are freed: screens the library frees itself.
    std::function<void(ui::Application&)> antesDosSingletons;
};
// The first library's frame: F_PesquisaGlobalXE fourth; LibExit frees a non-modal order list.
Perfil PerfilPrimeiraBiblioteca();
// The profile of the loaded library (the first library's until Inicializa sets another).
const Perfil& perfil();

// The library's application. Throws std::runtime_error when there is none (its start at load
// time failed, on an answers file that cannot be read for one): no export runs without it.
ui::Application& Aplicacao();

// Run once when the object is loaded: the units' start-up work in order (IniciaUnidades),
// then LibInit, with the library's profile.
void Inicializa();
void Inicializa(Perfil perfilDaBiblioteca);
// The units' start-up work, in the units' order: the SOAP proxy units register their
// interfaces and types into this library's registries (web::soap::libraryRegistries()), then
// the bank-slip field maps are built.
// Registering again changes nothing. Throws std::logic_error for a faulty embedded description.
void IniciaUnidades();
// Run when the object is unloaded: frees the bank-slip field maps, the singletons LibExit left (in
// their order of creation), then the application object. At the end of the process (exit() with
// the library still loaded, LibExit called or not) it frees nothing: the run-time has already
// destroyed the statics the objects would reach, and the process's memory goes with it.
void Finaliza();

// The two search dialogs that no screen of this library opens: they live from LibInit to
// LibExit like the others, and the frame holds them. nullptr outside that time.
extern C_PesquisaGlobal2::TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern C_PesquisaGlobalXE::TF_PesquisaGlobalXE* F_PesquisaGlobalXE;

// Creates the singletons in this order, owned by the application, each into its variable:
// F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, the profile's fourth (F_PesquisaGlobalXE
// or F_PesquisaGlobal5Report), F_Erro, then
// DataModule_Library (which reads the translation file beside the host program); then sets the
// short date format "dd/mm/yyyy".
void LibInit();
// Runs the profile's step before the singletons (the first library frees the order list left by
// a non-modal showing), then frees the singletons in the order of creation, clearing each unit
// variable first.
void LibExit();
// What LibExit does, without the note in the transcript: false when there is no application
// (nothing to free).
bool LiberaSingletons();
// Adopts the host's connection (`handle`, an erpdb::Connection*): makes F_Erro the handler of
// unhandled exceptions, reads and deletes the session rows, makes them Database1's parameters
// and selects the interface language from LANGUAGE (1 when missing, not a number or outside
// 1 to 3).
void DBSync(void* reservado1, void* handle, void* reservado2);
// The sales-order screen: creates the order list into F_DigitacaoPedido, owned by the
// application, and shows it with MostraFormulario (a modal list is freed when it closes; a
// non-modal one stays until LibExit).
void Ex_F_DigitacaoPedido(void* reservado, bool modal);

// Writes a lifecycle note to the headless transcript, when the library runs headless.
void Anota(const std::string& texto);

// Runs an export's work inside the application: an error goes to the application's handler
// (the error window after DBSync) and never leaves.
void ProtegeExportacao(const std::function<void()>& acao);

// Shows a screen created by an export. Reads the server clock (an error frees a modal form and
// goes on to the caller), then the local clock. Non-modal: shows the form and returns; it stays
// with its owner. Modal: when the clocks differ by more than 0.125 day shows the warning
// "Data/hora do servidor é muito diferente do computador local." instead of the form; then frees
// the form in both cases. REQUIRES: `form` is hidden and has an owner.
void MostraFormulario(ui::Form& form, bool modal);
// True when the clocks are more than 0.125 day (three hours) apart, compared in whole
// milliseconds so that exactly three hours never counts as apart through rounding.
bool RelogiosDivergentes(data::DateTime servidor, data::DateTime local);
// The local clock: the headless script's when it pins one, else the system's local time.
data::DateTime DataHoraLocal();

}  // namespace K20417_PV30611

/*
 * Runs the library from load to unload. Inicializa builds the state and the application, registers
 * the units and calls LibInit, which creates the singletons; DBSync then gives the host's
 * connection to the data module, and Finaliza takes everything down. The application owns the
 * forms and the data module, while global pointers lead to them and are null before creation and
 * after release. DBSync and the form export run inside protegido, which reports exceptions instead
 * of letting them reach the host.
 */
#include "frame/K20417_PV30611.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "framework/U_Datamodule_Library.h"
#include "framework/U_Erro.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal.h"
#include "framework/dialogs/C_PesquisaGlobal2.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "framework/dialogs/C_PesquisaGlobalXE.h"
#include "integration/UDeDadosParaJSON.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/base/Days.h"
#include "platform/data/FormatSettings.h"
#include "platform/erpdb/Connection.h"
#include "platform/ui/Interaction.h"
#ifdef QUARN_DESKTOP
#include "platform/ui/qt/Desktop.h"
#endif
#include "platform/web/soap/Registries.h"
#include "soap/Units.h"

namespace K20417_PV30611 {

using C_PesquisaGlobal::F_PesquisaGlobal;
using C_PesquisaGlobal5::F_PesquisaGlobal5;
using U_Datamodule_Library::DataModule_Library;
using U_Datamodule_Library::TDataModule_Library;
using U_Erro::F_Erro;

// Both are null until LibInit. F_PesquisaGlobalXE is filled through the first library's profile,
// so under another profile it can stay null.
C_PesquisaGlobal2::TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
C_PesquisaGlobalXE::TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

namespace {

constexpr const char* kRelogioDivergente =
    "Data/hora do servidor é muito diferente do computador local.";
// 3 x 60 x 60 x 1000 = 10,800,000 ms, the unit in which RelogiosDivergentes compares.
constexpr long long kTresHorasEmMs = 3LL * 60 * 60 * 1000;

// Destroyed with this object's statics, after Finaliza at dlclose.
Perfil& perfilAtual() {
    // Starts as the first library's profile, so a call before Inicializa still finds one;
    // Inicializa then assigns the profile it is given.
    static Perfil atual = PerfilPrimeiraBiblioteca();
    return atual;
}

void anota(const std::string& texto) {
    // There is no interaction when loading failed before it was made; the note is then dropped.
    if (auto* interacao = biblioteca().interacao.get()) interacao->note(texto);
}

// Hands an error to the library's application (the error window after DBSync, the platform's
// default report before). Nothing escapes: the caller is a C export.
void reporta(const std::exception& e) {
    try {
        if (ui::Application* app = biblioteca().aplicacao.get()) {
            app->handleException(nullptr, e);
            return;
        }
    } catch (const std::exception& outro) {
        // The handler itself failed, and its own error goes to standard error.
        std::cerr << perfilAtual().nome << ": " << outro.what() << "\n";
        return;
    }
    std::cerr << perfilAtual().nome << ": " << e.what() << "\n";
}

// Runs an action for a caller that must not see an exception. Standard exceptions go to reporta
// with their message; anything else has no message to show and gets a fixed line.
template <class F>
void protegido(const F& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        reporta(e);
    } catch (...) {
        std::cerr << perfilAtual().nome << ": unknown failure\n";
    }
}

// Splits at CRLF only; a lone line feed stays inside its line. "A=1\r\nB=2\r\n" gives two entries,
// since the loop stops at the end of the text and adds no empty third. Empty lines in the middle
// are kept.
std::vector<std::string> linhas(const std::string& texto) {
    std::vector<std::string> resultado;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find("\r\n", inicio);
        resultado.push_back(
            texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        if (fim == std::string::npos) break;
        inicio = fim + 2;
    }
    return resultado;
}

// Accepts the whole numbers 1 to 3 and turns everything else into 1: "2" gives 2, while "7", "0"
// or text that is not a number gives 1.
int idioma(const std::string& valor) {
    double numero = 0;
    if (!data::textToFloat(valor, numero) || numero != std::floor(numero) || numero < 1 ||
        numero > 3)
        return 1;
    return static_cast<int>(numero);
}

// Reads the variable, clears it, then frees the object: nothing can reach a singleton that is
// being freed through its variable.
template <class T>
void libera(ui::Application& app, T*& variavel) {
    // A null variable is skipped, which lets LibExit and then Finaliza run the same release
    // without freeing anything twice.
    if (T* objeto = variavel) {
        variavel = nullptr;
        app.destroyComponent(*objeto);
    }
}

TDataModule_Library& dataModule() {
    // Turns use before LibInit or after LibExit into an error that protegido can report, in place
    // of a null dereference.
    if (DataModule_Library == nullptr)
        throw std::runtime_error("A biblioteca não foi inicializada (LibInit).");
    return *DataModule_Library;
}

// The library's state lives on the heap and is freed by Finaliza only, never by the C++ run-time's
// destruction of static objects: the objects it owns reach those statics (the registry of
// databases among them) while they are freed, so their order must not depend on the run-time's.
Biblioteca* estado = nullptr;

// Set when the run-time starts destroying this object's statics: at exit() before the unload
// function runs (so that function must then touch nothing), at dlclose after it (so the
// unload function still sees every static alive). Armed at load time.
bool estaticosDestruidos = false;
struct MarcaDestruicaoDosEstaticos {
    ~MarcaDestruicaoDosEstaticos() { estaticosDestruidos = true; }
};

}  // namespace

// Creates the state on first use, and would create an empty one again after Finaliza. Code that
// only wants to know whether the library is running must test estado itself, as Aplicacao and
// LiberaSingletons do.
Biblioteca& biblioteca() {
    if (estado == nullptr) estado = new Biblioteca;
    return *estado;
}

// Supplies the steps that differ between libraries: creating and freeing the fourth singleton, and
// what must be freed ahead of the singletons. The fields not assigned here keep what Perfil gives
// them.
Perfil PerfilPrimeiraBiblioteca() {
    Perfil p;
    p.criaQuartoSingleton = [](ui::Application& app) {
        F_PesquisaGlobalXE =
            &ui::createForm<C_PesquisaGlobalXE::TF_PesquisaGlobalXE>(app, "F_PesquisaGlobalXE");
    };
    p.liberaQuartoSingleton = [](ui::Application& app) { libera(app, F_PesquisaGlobalXE); };
    p.antesDosSingletons = [](ui::Application& app) {
        // The order form is still alive here when it was opened without modal, because
        // MostraFormulario frees only modal ones. When there is none, the return also skips the
        // note.
        if (U_DigitacaoPedido::F_DigitacaoPedido == nullptr) return;
        libera(app, U_DigitacaoPedido::F_DigitacaoPedido);
        anota("F_DigitacaoPedido freed by LibExit");
    };
    return p;
}

const Perfil& perfil() {
    return perfilAtual();
}

ui::Application& Aplicacao() {
    // Reads estado directly so that asking for the application never creates a state.
    ui::Application* app = estado != nullptr ? estado->aplicacao.get() : nullptr;
    if (app == nullptr) throw std::runtime_error("A biblioteca não foi iniciada (sem aplicação).");
    return *app;
}

void ProtegeExportacao(const std::function<void()>& acao) {
    protegido(acao);
}

void Anota(const std::string& texto) {
    anota(texto);
}

void Inicializa() {
    Inicializa(PerfilPrimeiraBiblioteca());
}

// Works in two guarded stages. A failure in the first leaves no usable application to report to,
// so it goes to standard error and the second is skipped; in the second, errors go through the
// application.
void Inicializa(Perfil perfilDaBiblioteca) {
    static MarcaDestruicaoDosEstaticos marca;
    // Set before anything can fail, because error lines begin with the profile's name.
    perfilAtual() = std::move(perfilDaBiblioteca);
    try {
        Biblioteca& b = biblioteca();
        b.interacao = frame::HeadlessInteraction::fromEnvironment();
        b.aplicacao = std::make_unique<ui::Application>();
        // The application gets a plain pointer while the state keeps ownership, so the interaction
        // must outlive the application; Finaliza resets them in that order.
        b.aplicacao->setInteraction(b.interacao.get());
#ifdef QUARN_DESKTOP
        // The presence of the variable is what counts, so an empty value or "0" also asks for the
        // desktop. b.interacao stays in place beside the desktop interaction, because anota and
        // DataHoraLocal still use it.
        if (std::getenv("QUARN_DESKTOP") != nullptr && ui::qt::desktopRunning()) {
            b.tela = ui::qt::makeDesktopInteraction();
            b.aplicacao->setInteraction(b.tela.get());
        }
#endif
    } catch (const std::exception& e) {
        std::cerr << perfilAtual().nome << ": " << e.what() << "\n";
        // An answers file that cannot be read ends here, for example. With no application made,
        // later exports fail in Aplicacao and are reported there.
        return;
    }
    protegido([] {
        IniciaUnidades();
        anota("SOAP units registered");
        LibInit();
    });
}

// The maps made here are released by LiberaMapas in Finaliza; LibExit leaves them in place.
void IniciaUnidades() {
    soap::registerUnits(web::soap::libraryRegistries());
    UDeDadosParaJSON::CriaMapas();
}

void Finaliza() {
    // The process is ending: the statics are gone, and the memory goes with the process.
    if (estaticosDestruidos || estado == nullptr) return;
    UDeDadosParaJSON::LiberaMapas();
    LiberaSingletons();
    // estado stays set while the members are destroyed, so code reached from their destructors
    // finds this state; with estado already null, biblioteca() would allocate a second one.
    Biblioteca* b = estado;
    b->aplicacao.reset();
    b->tela.reset();
    b->interacao.reset();
    estado = nullptr;
    delete b;
}

void LibInit() {
    ui::Application& app = Aplicacao();
    F_PesquisaGlobal =
        &ui::createForm<C_PesquisaGlobal::TF_PesquisaGlobal>(app, "F_PesquisaGlobal");
    F_PesquisaGlobal2 =
        &ui::createForm<C_PesquisaGlobal2::TF_PesquisaGlobal2>(app, "F_PesquisaGlobal2");
    F_PesquisaGlobal5 =
        &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
    // The profile creates its singleton at this fixed place between the search forms and F_Erro;
    // LiberaSingletons frees it at the matching place.
    perfilAtual().criaQuartoSingleton(app);
    F_Erro = &ui::createForm<U_Erro::TF_Erro>(app, "F_Erro");
    DataModule_Library = &app.create<TDataModule_Library>(
        "DataModule_Library", U_Datamodule_Library::PastaDoProgramaHospedeiro());
    // Called after the assignment, so code it reaches can already use the global pointer.
    DataModule_Library->DataModuleCreate(DataModule_Library);
    // 3 February 2024 is shown as 03/02/2024. It is set after the data module's start-up, so it
    // replaces whatever short date format is in force by then.
    data::formatSettings().shortDateFormat = "dd/mm/yyyy";
    anota("LibInit F_PesquisaGlobal F_PesquisaGlobal2 F_PesquisaGlobal5 " +
          perfilAtual().quartoSingleton + " F_Erro DataModule_Library");
}

void LibExit() {
    // The note is written only while there is an application, even if the singletons were already
    // freed.
    if (LiberaSingletons()) anota("LibExit");
}

bool LiberaSingletons() {
    ui::Application* app = estado != nullptr ? estado->aplicacao.get() : nullptr;
    if (app == nullptr) return false;
    // This step is optional and tested first; criaQuartoSingleton and liberaQuartoSingleton are
    // called untested, so a profile must set both.
    if (perfilAtual().antesDosSingletons) perfilAtual().antesDosSingletons(*app);
    libera(*app, F_PesquisaGlobal);
    libera(*app, F_PesquisaGlobal2);
    libera(*app, F_PesquisaGlobal5);
    perfilAtual().liberaQuartoSingleton(*app);
    // DBSync bound the handler to F_Erro. It is cleared before the form is freed, or the next
    // error would call into a destroyed object.
    if (F_Erro != nullptr) app->onException.clear();
    libera(*app, F_Erro);
    // Freed last, so the forms going before it can still reach the data module.
    libera(*app, DataModule_Library);
    return true;
}

void DBSync(void*, void* handle, void*) {
    protegido([handle] {
        ui::Application& app = Aplicacao();
        app.mainWindow();
        // Bound before the checks below, so a missing data module or connection is already
        // reported through F_Erro.
        if (F_Erro != nullptr) app.onException.bind(F_Erro, &U_Erro::TF_Erro::Translate);
        TDataModule_Library& modulo = dataModule();
        if (handle == nullptr)
            throw std::runtime_error("DBSync: o hospedeiro não passou a conexão.");
        // The cast checks nothing: the host must pass a pointer to an erpdb::Connection.
        auto* conexao = static_cast<erpdb::Connection*>(handle);
        // The datasets and the database let go of any earlier connection first, so the host can
        // call DBSync again with another one.
        modulo.Database1.closeDatasets();
        modulo.Database1.close();
        modulo.Database1.adopt(conexao);
        // The connection is in place while the session parameters are read, is detached while the
        // parameter list is replaced, and is then adopted again with the new list.
        const std::string parametros = U_QUARN::LeParametrosSessao();
        modulo.Database1.detach();
        modulo.Database1.params().setLines(linhas(parametros));
        modulo.Database1.adopt(conexao);
        const int numero = idioma(modulo.Database1.params().value("LANGUAGE"));
        modulo.siLangDispatcher_Main().setLanguageNumber(numero);
        // Only the names are collected, so parameter values stay out of the transcript: LANGUAGE=2
        // alone gives "language=2 parameters=LANGUAGE".
        std::string nomes;
        for (int i = 0; i < modulo.Database1.params().count(); ++i)
            nomes += (nomes.empty() ? "" : ",") + modulo.Database1.params().nameAt(i);
        anota("DBSync language=" + std::to_string(numero) + " parameters=" + nomes);
    });
}

void Ex_F_DigitacaoPedido(void*, bool modal) {
    protegido([modal] {
        ui::Application& app = Aplicacao();
        // Errors raised while the form is created or shown go to the application's handler through
        // dispatch; the outer protegido covers Aplicacao throwing when there is no application.
        app.dispatch(nullptr, [&app, modal] {
            using U_DigitacaoPedido::F_DigitacaoPedido;
            F_DigitacaoPedido =
                &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
            anota("F_DigitacaoPedido created");
            MostraFormulario(*F_DigitacaoPedido, modal);
            // MostraFormulario frees the form by reference and does not touch this variable
            // itself, so the note is written only if the variable has been cleared by then.
            if (modal && F_DigitacaoPedido == nullptr) anota("F_DigitacaoPedido freed");
        });
    });
}

// Takes charge of a modal form: it is freed on every way out, normal or by exception. A form shown
// without modal stays alive after the return and is left to its owner.
void MostraFormulario(ui::Form& form, bool modal) {
    auto libera = [&form] {
        // Freed through its owner, so that the owner does not keep a pointer to it; a form without
        // an owner is left alone.
        if (ui::Component* dono = form.owner()) dono->destroyComponent(form);
    };
    data::DateTime servidor;
    try {
        // The server's time is read before anything is shown. A failure therefore keeps the form
        // from opening, modal or not, and goes on to the caller.
        servidor = U_QUARN::DataHoraServidor();
    } catch (...) {
        if (modal) libera();
        throw;
    }
    const data::DateTime local = DataHoraLocal();
    if (!modal) {
        form.show();
        return;
    }
    try {
        // When the clocks disagree, the warning takes the place of the form, which is then freed
        // without having been shown.
        if (RelogiosDivergentes(servidor, local))
            ui::messageDlg(kRelogioDivergente, ui::MessageKind::Warning, ui::Buttons::OK);
        else
            form.showModal();
    } catch (...) {
        libera();
        throw;
    }
    // Outside the try block, so an exception while freeing cannot lead to a second release in the
    // handler.
    libera();
}

bool RelogiosDivergentes(data::DateTime servidor, data::DateTime local) {
    // Days become milliseconds, rounded to remove floating-point residue. A gap of 0.125 day is
    // exactly 10,800,000 ms and still passes; one millisecond more, in either direction, counts as
    // divergent.
    const long long diferenca = std::llround((servidor.days - local.days) * 86400000.0);
    return diferenca > kTresHorasEmMs || diferenca < -kTresHorasEmMs;
}

// A clock pinned by the script wins over the system's, so the comparison with the server can be
// tested with a fixed time.
data::DateTime DataHoraLocal() {
    if (auto* interacao = biblioteca().interacao.get();
        interacao != nullptr && interacao->localClock())
        return data::DateTime{*interacao->localClock()};
    return data::DateTime{base::toDays(base::localNow())};
}

}  // namespace K20417_PV30611

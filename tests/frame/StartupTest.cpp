// The library's start-up work, run in-process through the frame's static library: what the
// units leave registered before the main block runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/K20417_PV30611.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_Erro.h"
#include "framework/dialogs/C_PesquisaGlobal.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "integration/UDeDadosParaJSON.h"
#include "platform/web/soap/Registries.h"

namespace {

// Told when a watched component is freed; keeps their names in the order of freeing.
class Observador : public ui::Component {
  public:
    // Call this while the component is still alive: it stores the name and asks for the free
    // notification that later reaches notification().
    void observa(ui::Component& c) {
        // The name is copied under the component's address now, so that notification() needs only
        // the address and never reads from an object that is being freed.
        nomes_[&c] = c.name();
        freeNotification(c);
    }
    std::vector<std::string> liberados;

  protected:
    void notification(ui::Component& removido) override {
        // at() throws std::out_of_range for a component that never went through observa(), so an
        // unwatched one cannot slip into the list under an empty name.
        liberados.push_back(nomes_.at(&removido));
        ui::Component::notification(removido);
    }

  private:
    std::map<const ui::Component*, std::string> nomes_;
};

// Runs the units' start-up twice on the same registries: the first run must leave the service
// complete, the second must leave the four counts unchanged.
TEST(Startup, SoapUnitsRegisterTheCargoServiceOnce) {
    // The reference is taken before the start-up and read after both runs, so the checks see the
    // very object that the units fill.
    web::soap::Registries& registros = web::soap::libraryRegistries();
    K20417_PV30611::IniciaUnidades();

    ASSERT_TRUE(registros.isRegistered("WSCargas"));
    const auto* cargas = registros.invoke.findByName("ICargas");
    // Stops the test here on null, because the next lines dereference the pointer; tipo gets the
    // same treatment below.
    ASSERT_NE(cargas, nullptr);
    EXPECT_EQ(cargas->unit, "WSCargas");
    EXPECT_TRUE(cargas->isDocument());
    EXPECT_NE(cargas->method("GerarCarregamento"), nullptr);
    const auto* tipo = registros.types.findByName("Carregamento4", "WSCargas");
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->unit, "WSCargas");

    // Counts after the first run, kept as the baseline for the comparison that follows the second
    // IniciaUnidades().
    const std::size_t interfaces = registros.invoke.interfaceCount();
    const std::size_t metodos = registros.invoke.methodCount();
    const std::size_t parametros = registros.invoke.paramCount();
    const std::size_t tipos = registros.types.size();
    EXPECT_EQ(interfaces, 14u) << "every interface of the library's proxy units";
    EXPECT_EQ(tipos, 2u + 1452u) << "every type of the library's proxy units";

    // A unit that registered again on this call would raise at least one of the four counts.
    K20417_PV30611::IniciaUnidades();
    EXPECT_EQ(registros.invoke.interfaceCount(), interfaces);
    EXPECT_EQ(registros.invoke.methodCount(), metodos);
    EXPECT_EQ(registros.invoke.paramCount(), parametros);
    EXPECT_EQ(registros.types.size(), tipos);
}

// The bank-slip field maps come with the units' start-up, after the SOAP registrations, and go
// at unload; loading and unloading twice builds and frees them twice.
TEST(Startup, BankSlipMapsBuiltAfterTheSoapUnitsAndFreedAtUnload) {
    // The second round shows that unloading leaves nothing that stops a new load, and that the
    // maps are built afresh after having been null.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        K20417_PV30611::Inicializa();
        EXPECT_TRUE(web::soap::libraryRegistries().isRegistered("WSCargas"));
        ASSERT_NE(UDeDadosParaJSON::MapaBoleto, nullptr);
        EXPECT_EQ(UDeDadosParaJSON::MapaBoleto->size(), 58u);
        EXPECT_EQ(UDeDadosParaJSON::MapaConvenio->size(), 15u);
        // LibExit() comes before Finaliza(), and the map pointers are checked only once both have
        // run.
        K20417_PV30611::LibExit();
        K20417_PV30611::Finaliza();
        EXPECT_EQ(UDeDadosParaJSON::MapaBoleto, nullptr);
        EXPECT_EQ(UDeDadosParaJSON::MapaImpressaoBoleto, nullptr);
        EXPECT_EQ(UDeDadosParaJSON::MapaCedente, nullptr);
        EXPECT_EQ(UDeDadosParaJSON::MapaConta, nullptr);
        EXPECT_EQ(UDeDadosParaJSON::MapaConvenio, nullptr);
    }
}

// Follows the singletons through a whole load and unload: creation order, the global variable of
// each, freeing order, and the variables back at null.
TEST(MainBlock, SingletonsAreCreatedInOrderAndFreedInTheSameOrder) {
    const auto transcricao =
        std::filesystem::temp_directory_path() / "frame-startup-transcript.txt";
    ::setenv("QUARN_HEADLESS_TRANSCRIPT", transcricao.c_str(), 1);
    K20417_PV30611::Inicializa();
    // The application outlives LibExit(): its component count is still read through this reference
    // afterwards, so the reference may be used until Finaliza() and no later.
    ui::Application& app = *K20417_PV30611::biblioteca().aplicacao;
    // One list serves both comparisons. Freeing runs first-created first, not in the reverse order
    // usual for C++ objects.
    const std::vector<std::string> ordem{
        "F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobalXE",
        "F_Erro",           "DataModule_Library"};

    std::vector<std::string> criados;
    // Created without an owner, so it does not appear among the application's components and
    // cannot disturb the comparison with ordem.
    Observador observador;
    for (std::size_t i = 0; i < app.componentCount(); ++i) {
        criados.push_back(app.component(i).name());
        observador.observa(app.component(i));
    }
    EXPECT_EQ(criados, ordem);
    // Each global variable must hold the same object that the application finds by name. With the
    // order check above passing, the names exist, so none of these equalities can be two nulls.
    EXPECT_EQ(C_PesquisaGlobal::F_PesquisaGlobal, app.findComponent("F_PesquisaGlobal"));
    EXPECT_EQ(K20417_PV30611::F_PesquisaGlobal2, app.findComponent("F_PesquisaGlobal2"));
    EXPECT_EQ(C_PesquisaGlobal5::F_PesquisaGlobal5, app.findComponent("F_PesquisaGlobal5"));
    EXPECT_EQ(K20417_PV30611::F_PesquisaGlobalXE, app.findComponent("F_PesquisaGlobalXE"));
    EXPECT_EQ(U_Erro::F_Erro, app.findComponent("F_Erro"));
    EXPECT_EQ(U_Datamodule_Library::DataModule_Library, app.findComponent("DataModule_Library"));

    K20417_PV30611::LibExit();
    EXPECT_EQ(observador.liberados, ordem);
    EXPECT_EQ(C_PesquisaGlobal::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(K20417_PV30611::F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(C_PesquisaGlobal5::F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(K20417_PV30611::F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(U_Erro::F_Erro, nullptr);
    EXPECT_EQ(U_Datamodule_Library::DataModule_Library, nullptr);
    // Zero shows that nothing beyond the six singletons was left in the application either.
    EXPECT_EQ(app.componentCount(), 0u);

    K20417_PV30611::Finaliza();
    ::unsetenv("QUARN_HEADLESS_TRANSCRIPT");
    std::filesystem::remove(transcricao);
}

}  // namespace

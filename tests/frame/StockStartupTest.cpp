// The second library's main block, in-process through its static library: its singletons in
// their order of creation, each in its unit variable, and all of them cleared by LibExit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/K20417_PV30611_2.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_Erro.h"
#include "framework/dialogs/C_PesquisaGlobal.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "stock/C_PesquisaGlobal5Report.h"

namespace {

// Same load and unload path as the first library's main block, but started with the second
// library's profile, which changes the set of singletons.
TEST(StockMainBlock, SingletonsInOrderAndClearedByLibExit) {
    // The profile is passed at start-up because the singletons are already created when this call
    // returns.
    K20417_PV30611::Inicializa(K20417_PV30611_2::PerfilSegundaBiblioteca());
    ui::Application& app = *K20417_PV30611::biblioteca().aplicacao;
    std::vector<std::string> criados;
    for (std::size_t i = 0; i < app.componentCount(); ++i)
        criados.push_back(app.component(i).name());
    // Compared as a whole vector, so a missing, extra or misplaced component fails.
    // F_PesquisaGlobal5Report stands fourth, where the first library has F_PesquisaGlobalXE.
    EXPECT_EQ(criados, (std::vector<std::string>{"F_PesquisaGlobal", "F_PesquisaGlobal2",
                                                 "F_PesquisaGlobal5", "F_PesquisaGlobal5Report",
                                                 "F_Erro", "DataModule_Library"}));
    EXPECT_EQ(C_PesquisaGlobal5Report::F_PesquisaGlobal5Report,
              app.findComponent("F_PesquisaGlobal5Report"));
    // The variable exists in the shared code even though this profile creates no such form, so it
    // has to stay null.
    EXPECT_EQ(K20417_PV30611::F_PesquisaGlobalXE, nullptr)
        << "the second library has no such dialog";
    EXPECT_EQ(K20417_PV30611::perfil().nome, "K20417_PV30611_2");

    K20417_PV30611::LibExit();
    EXPECT_EQ(C_PesquisaGlobal::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(K20417_PV30611::F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(C_PesquisaGlobal5::F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(C_PesquisaGlobal5Report::F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(U_Erro::F_Erro, nullptr);
    EXPECT_EQ(U_Datamodule_Library::DataModule_Library, nullptr);
    // The application object is still there after LibExit(), only emptied; Finaliza() must come
    // after this read.
    EXPECT_EQ(app.componentCount(), 0u);
    K20417_PV30611::Finaliza();
}

}  // namespace

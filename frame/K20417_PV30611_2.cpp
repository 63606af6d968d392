/*
 * Describes the second library to the shared frame, through a profile whose callbacks create and
 * free its fourth singleton, and opens the stock query under the frame's error guard.
 */
#include "frame/K20417_PV30611_2.h"

#include <string>

#include "stock/C_PesquisaGlobal5Report.h"
#include "stock/U_ConsultaEstoqueVendas.h"

namespace K20417_PV30611_2 {

using C_PesquisaGlobal5Report::F_PesquisaGlobal5Report;

K20417_PV30611::Perfil PerfilSegundaBiblioteca() {
    K20417_PV30611::Perfil p;
    p.nome = "K20417_PV30611_2";
    p.quartoSingleton = "F_PesquisaGlobal5Report";
    p.criaQuartoSingleton = [](ui::Application& app) {
        F_PesquisaGlobal5Report =
            &ui::createForm<C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report>(
                app, "F_PesquisaGlobal5Report");
    };
    p.liberaQuartoSingleton = [](ui::Application& app) {
        if (auto* dialogo = F_PesquisaGlobal5Report) {
            // Cleared through a local copy, so a second call finds nullptr and does nothing.
            F_PesquisaGlobal5Report = nullptr;
            app.destroyComponent(*dialogo);
        }
    };
    return p;
}

void Ex_F_ConsultaEstoqueVendas(void*, bool modal) {
    K20417_PV30611::ProtegeExportacao([modal] {
        // Aplicacao throws when there is no application, so it is called inside the guard.
        ui::Application& app = K20417_PV30611::Aplicacao();
        app.dispatch(nullptr, [&app, modal] {
            // A query left open keeps its name: the next instance is numbered, as the form
            // library names a second form of the same name.
            std::string nome = "F_ConsultaEstoqueVendas";
            // With the plain name and _1 both open, the next query becomes _2; once the plain one
            // is gone, its name is free again.
            for (int n = 1; app.findComponent(nome) != nullptr; ++n)
                nome = "F_ConsultaEstoqueVendas_" + std::to_string(n);
            auto& form =
                ui::createForm<U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas>(app, nome);
            K20417_PV30611::Anota(nome + " created");
            // Must stay last: a modal form is freed in here, so `form` may be dangling afterwards.
            K20417_PV30611::MostraFormulario(form, modal);
        });
    });
}

}  // namespace K20417_PV30611_2

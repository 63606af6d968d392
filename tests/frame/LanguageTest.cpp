// The interface language the host picks, followed by the translated forms: the frame's main
// block and DBSync run in-process on a stand-in session, then a report-parameter form is
// created the way a screen creates it and its captions and hints are read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "frame/K20417_PV30611.h"
#include "framework/bases/C_Print_Form5.h"
#include "platform/erpdb/Connection.h"
#include "platform/host/PluginHost.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::TestDatabase;

struct Legendas {
    std::string formulario, visualiza, dicaVisualiza, imprime, sair, dicaSair;
    bool operator==(const Legendas&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Legendas& l) {
    return os << "{" << l.formulario << " | " << l.visualiza << " | " << l.dicaVisualiza << " | "
              << l.imprime << " | " << l.sair << " | " << l.dicaSair << "}";
}

const Legendas kPortugues{"Relatorio", "&Visualiza", "Exibir o relatório em vídeo",
                          "&Imprime",  "&Sair",      "Fechar a janela"};
const Legendas kEspanhol{"Reporte",  "&Ver",   "Vea el informe en video",
                         "&Imprime", "&Salir", "Cierre la ventana"};
const Legendas kIngles{"Report", "&View", "View the report on video",
                       "&Print", "E&xit", "Close the window"};

class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        transcricao_ = db_.folder() / "transcript.txt";
        ::setenv("QUARN_HEADLESS_TRANSCRIPT", transcricao_.c_str(), 1);
        ::unsetenv("QUARN_HEADLESS_ANSWERS");
        K20417_PV30611::Inicializa();
        conexao_ = db_.connect();
    }
    void TearDown() override {
        K20417_PV30611::LibExit();
        K20417_PV30611::Finaliza();
        conexao_.reset();
        ::unsetenv("QUARN_HEADLESS_TRANSCRIPT");
    }

    // The host's part: the session rows with `idioma` as LANGUAGE (no row at all when empty),
    // then DBSync on the session.
    void sincroniza(const std::optional<std::string>& idioma) {
        host::SessionParameters p;
        p.language = idioma.value_or("");
        p.serverName = db_.folder().string();
        p.userName = TestDatabase::kUser;
        p.password = TestDatabase::kPassword;
        host::writeSessionRows(*conexao_, p);
        if (!idioma)
            conexao_->execute("DELETE FROM quarn.quarn_session WHERE name = '*BDE*LANGUAGE'");
        K20417_PV30611::DBSync(nullptr, conexao_.get(), nullptr);
    }

    std::string transcricao() const {
        std::ifstream in(transcricao_);
        std::stringstream texto;
        texto << in.rdbuf();
        return texto.str();
    }

    TestDatabase db_;
    std::filesystem::path transcricao_;
    std::unique_ptr<erpdb::Connection> conexao_;
};

// One library lifetime, the host choosing again before each screen: every case starts from the
// previous case's language, so a value that fails to switch back to Portuguese shows.
TEST_F(LanguageTest, ReportFormFollowsTheLanguageOfTheSession) {
    struct Caso {
        const char* id;
        std::optional<std::string> idioma;
        const Legendas& esperado;
    } casos[] = {
        // clang-format off
        {"lang-3", "3", kIngles},
        {"lang-x", "x", kPortugues},
        {"lang-2", "2", kEspanhol},
        {"lang-none", std::nullopt, kPortugues},
        {"lang-3-again", "3", kIngles},
        {"lang-7", "7", kPortugues},
        // clang-format on
    };
    ui::Application& app = *K20417_PV30611::biblioteca().aplicacao;
    for (const Caso& c : casos) {
        sincroniza(c.idioma);
        auto& form = ui::createForm<C_Print_Form5::TF_Print_Form5>(app, "F_Print_Form5");
        const Legendas lidas{form.caption(),           form.B_Visualiza->caption(),
                             form.B_Visualiza->hint(), form.B_Imprime->caption(),
                             form.B_Sair->caption(),   form.B_Sair->hint()};
        EXPECT_EQ(lidas, c.esperado) << c.id << "\n" << transcricao();
        app.destroyComponent(form);
    }
}

}  // namespace

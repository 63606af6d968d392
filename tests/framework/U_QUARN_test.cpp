/*
 * Covers the library's general routines: text and number helpers, the key table, lookups, the
 * current user, sequences, category checks, control enabling, export files and saved preferences.
 * Apart from the first test, they run on the fixture, whose adopted session the routines use
 * without receiving it as a parameter. Rows inserted through conn() are therefore visible to them.
 * Expected dialogs are scripted before the call that opens them, because the call does not return
 * until the dialog is answered.
 */
#include "framework/U_QUARN.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/ui/Builder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace U_QUARN;
using framework::testing::FrameworkTest;

// In "AAA" the first match from the left takes two letters and the rest is kept, giving "BA". For
// JuntaLinhas each line is trimmed and joined with one blank, so an empty line in the middle
// leaves two blanks, while a final line break adds none.
TEST(U_QUARN, TextAndNumberRoutines) {
    struct Case {
        const char* id;
        std::string got;
        std::string want;
    } cases[] = {
        // clang-format off
        {"substitui-1", SubstituiTexto("AAA", "AA", "B"), "BA"},
        {"substitui-2", SubstituiTexto("a/*F*/b/*F*/", "/*F*/", "/*F*/x"), "a/*F*/xb/*F*/x"},  // never rescanned
        {"substitui-3", SubstituiTexto("abc", "", "x"), "abc"},
        {"substitui-4", SubstituiTexto("Abc", "a", "x"), "Abc"},  // case-sensitive
        {"junta-1", JuntaLinhas("  a \r\n b"), "a b"},
        {"junta-2", JuntaLinhas("a\n\nb\n"), "a  b"},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.id;

    // The results match adding a half and then cutting toward zero: 2.5 becomes 3.0 and gives 3,
    // while -2.7 becomes -2.2 and gives -2. Negative values therefore do not mirror the positive
    // ones.
    struct Rounding {
        const char* id;
        double value;
        std::int64_t want;
    } rounding[] = {{"inteiro-1", 2.5, 3},
                    {"inteiro-2", 2.4999, 2},
                    {"inteiro-3", -2.7, -2},
                    {"inteiro-4", -2.5, -2}};
    for (const Rounding& r : rounding)
        EXPECT_EQ(ArredondaInteiro(data::Currency::fromDouble(r.value)), r.want) << r.id;

    EXPECT_TRUE(NomeValido("QUARN.SQ_PREFERENCIA_USUARIO"));
    EXPECT_TRUE(NomeValido("CODIGO_EMPRESA"));
    // One dot may separate schema and object, but not two. A leading digit, blanks, semicolons and
    // dashes are refused, which matters because these names become part of SQL text.
    for (const char* bad : {"", "1X", "A.B.C", "X; DROP TABLE Y", "A B", "X--"})
        EXPECT_FALSE(NomeValido(bad)) << bad;
}

TEST_F(FrameworkTest, KeyTableFillsEachTypeIntoItsColumn) {
    // The number 2 marks the rows of one key list; clearing it first starts the list empty.
    LimpaClausulaIn(2);
    InsereClausulaIn(2, data::Variant(1500));
    InsereClausulaIn(2, data::Variant(2.5));
    InsereClausulaIn(2, data::Variant(data::DateTime{erpdb::testing::days(2024, 3, 31, 14, 30)}));
    InsereClausulaIn(2, data::Variant("ABC"));
    // The checks below go by row index, so the rows must come back in the order in which they were
    // inserted.
    auto rows = conn()
                    .execute(
                        "SELECT NUMERO, DATA, CARACTER FROM QUARN.CLAUSULA_IN WHERE CHAVE = 2 "
                        "ORDER BY ROWID")
                    .rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0].asDouble(), 1500);
    EXPECT_EQ(rows[1][0].asDouble(), 2.5);
    EXPECT_EQ(rows[2][1].asDouble(),
              erpdb::testing::days(2024, 3, 31));  // the date, as "dd/mm/yyyy"
    EXPECT_EQ(rows[3][2].asText(), "ABC");
    // A plain int is accepted above, but a 64-bit integer is refused, as are booleans, null and an
    // empty variant.
    for (const data::Variant& refused : {data::Variant(true), data::Variant(std::int64_t{7}),
                                         data::Variant::null(), data::Variant()}) {
        try {
            InsereClausulaIn(2, refused);
            ADD_FAILURE() << data::toDebugString(refused);
        } catch (const Erro& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    // Still the four rows from above: a refused value must not leave a partial row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN WHERE CHAVE = 2"), 4);
    LimpaClausulaIn(2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN"), 0);
}

TEST_F(FrameworkTest, LookupsBySingleKey) {
    conn().execute(
        "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (12, 'Frigorífico "
        "sul')");
    EXPECT_EQ(BuscaCampo("QUARN_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 12).toText(),
              "Frigorífico sul");
    // The extra condition is joined to the key with AND: company 12 exists but is not above 20, so
    // nothing is found.
    EXPECT_EQ(
        BuscaCampo("QUARN_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CODIGO_EMPRESA > 20", 12)
            .isNull(),
        true);
    EXPECT_TRUE(BuscaCampo("QUARN_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 99).isNull());
    // The table name goes into the statement as text, so anything beyond a plain name must raise
    // an error before the query runs.
    EXPECT_THROW(
        BuscaCampo("QUARN_FIS.EMPRESA WHERE 1=1 --", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 12),
        Erro);

    // The result holds one parameter per listed field, in the order of the list. LOGOTIPO was
    // never filled and reads as empty text, whereas a missing row gives a null pointer.
    auto registro = BuscaRegistro("QUARN_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO",
                                  "CODIGO_EMPRESA", "", 12);
    ASSERT_NE(registro, nullptr);
    ASSERT_EQ(registro->count(), 3);
    EXPECT_EQ(registro->at(0).name(), "CODIGO_EMPRESA");
    EXPECT_EQ(registro->at(0).value().toText(), "12");
    EXPECT_EQ(registro->at(1).value().toText(), "Frigorífico sul");
    EXPECT_EQ(registro->at(2).value().toText(), "");
    EXPECT_EQ(registro->at(1).direction(), data::ParamDirection::InputOutput);
    EXPECT_EQ(BuscaRegistro("QUARN_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 99),
              nullptr);

    // The accented letter stays in lower case: the conversion to capitals changes only the plain
    // letters here.
    EXPECT_EQ(BuscaRazaoSocialEmpresa(12), "FRIGORíFICO SUL");
    // Code 0 stands for all companies and is answered with a fixed text, unlike the unknown code
    // 99, which gives an empty one.
    EXPECT_EQ(BuscaRazaoSocialEmpresa(0), "<Todas>");
    EXPECT_EQ(BuscaRazaoSocialEmpresa(99), "");
    EXPECT_EQ(UsuarioAtual(), "TESTER");
    EXPECT_EQ(DataHoraServidor().days, erpdb::testing::days(2024, 3, 15, 10, 30));
    EXPECT_TRUE(LeConfiguracao("UTILIZA_TABELA_PRECO").isNull());  // no configuration row
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

// The name is kept for the session it was read on: another session, or the first one taken
// back, answers with its own user.
TEST_F(FrameworkTest, TheUserIsThatOfTheSessionInUse) {
    // This first call makes the library keep a name, so a stale answer would show after the
    // switch.
    EXPECT_EQ(UsuarioAtual(), "TESTER");
    erpdb::Database::createAccount(db.folder(), "OUTRO", "senha");
    auto outra = erpdb::Connection::open(db.folder(), "OUTRO", "senha");
    // Only a raw pointer is handed over, so outra must stay alive until another session is
    // adopted.
    database.adopt(outra.get());
    EXPECT_EQ(UsuarioAtual(), "OUTRO");
    // Asked twice: the first answer follows the change of session, the second must agree once the
    // name has been kept.
    EXPECT_EQ(UsuarioAtual(), "OUTRO");
    database.adopt(&conn());
    EXPECT_EQ(UsuarioAtual(), "TESTER");
    // After detaching, the object opens a connection of its own through login, the third way in
    // which the session can change.
    database.detach();
    database.params().setValue("SERVER NAME", db.folder().string());
    database.login("OUTRO", "senha");
    EXPECT_EQ(UsuarioAtual(), "OUTRO");
    database.close();
}

TEST_F(FrameworkTest, SequencesAndTheirMessage) {
    // The blanks around the name are ignored: the next call, without them, continues the same
    // sequence with the following number.
    const double primeiro = ProximoSequencial(" QUARN.SQ_PREFERENCIA_USUARIO ");
    EXPECT_EQ(ProximoSequencial("QUARN.SQ_PREFERENCIA_USUARIO"), primeiro + 1);
    // A sequence that does not exist and a text that is no valid name end in the same message,
    // which repeats the name as given.
    for (const char* nome : {"QUARN.SQ_NAO_EXISTE", "DUAL; DELETE"}) {
        try {
            ProximoSequencial(nome);
            ADD_FAILURE() << nome;
        } catch (const Erro& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Sequence ") + nome + " não existe!");
        }
    }
}

TEST_F(FrameworkTest, OrderCategoryChecks) {
    conn().execute(
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
        "VALUES (5, 'VENDA', 1)");
    conn().execute(
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
        "VALUES (6, 'BONIFICACAO', 0)");
    // Code 0 means that no category was chosen; it passes without a query result or a message.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(5));
    // An inactive category is reported as an error and an unknown one as a warning; both return
    // false.
    user.expectMessageBox("Atenção", ui::MessageKind::Error,
                          "Atenção! Esta categoria está desativada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(6));
    user.expectMessageBox("Atenção", ui::MessageKind::Warning, "Categoria não cadastrada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(7));
}

// The group box sits inside the panel, so reaching its controls takes a walk over two levels.
TEST_F(FrameworkTest, EnablingControlsWalksNestedContainers) {
    auto& form = ui::createForm<ui::Form>(app, "F_Teste");
    ui::Panel& panel = ui::add<ui::Panel>(form, "Panel1").parent(form);
    ui::GroupBox& grupo = ui::add<ui::GroupBox>(form, "GroupBox1").parent(panel);
    ui::Edit& edit = ui::add<ui::Edit>(form, "Edit1").parent(grupo);
    ui::Memo& memo = ui::add<ui::Memo>(form, "Memo1").parent(grupo);
    ui::Button& botao = ui::add<ui::Button>(form, "Button1").parent(panel);
    ui::CheckBox& caixa = ui::add<ui::CheckBox>(form, "CheckBox1").parent(grupo);
    HabilitaControles(panel, false);
    // An edit is made read-only but stays enabled, while a memo, a button and a check box are
    // disabled. The containers themselves stay enabled.
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_FALSE(memo.isEnabled());
    EXPECT_FALSE(botao.isEnabled());
    EXPECT_FALSE(caixa.isEnabled());
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_TRUE(grupo.isEnabled());
    HabilitaControles(panel, true);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_TRUE(memo.isEnabled());
}

TEST_F(FrameworkTest, ExportFileChoiceAsksBeforeReplacing) {
    const std::string existente = (db.folder() / "existe.xlsx").string();
    std::ofstream(existente) << "x";
    // An empty choice stands for a cancelled dialog; like a "No" to replacing the file, it gives
    // an empty path, which callers must treat as no export.
    user.expectSave(std::nullopt);
    EXPECT_EQ(EscolheArquivoExportacao(), "");
    user.expectSave(existente).expectMessage(ui::MessageKind::Confirmation,
                                             "Arquivo já existe. Deseja substituí-lo?",
                                             ui::ModalResult::No);
    EXPECT_EQ(EscolheArquivoExportacao(), "");
    user.expectSave(existente).expectMessage(ui::MessageKind::Confirmation,
                                             "Arquivo já existe. Deseja substituí-lo?",
                                             ui::ModalResult::Yes);
    EXPECT_EQ(EscolheArquivoExportacao(), existente);
}

// Builds an order form with check boxes at two levels, and points the cache folder at the test
// folder so that the preference files stay inside it.
class PreferencesTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ::setenv("XDG_CACHE_HOME", db.folder().c_str(), 1);
        form = &ui::createForm<ui::Form>(app, "F_DigitacaoPedido");
        ui::Panel& panel = ui::add<ui::Panel>(*form, "Panel1").parent(*form);
        aberto = ui::add<ui::CheckBox>(*form, "CB_Aberto").parent(*form);
        fechado = ui::add<ui::CheckBox>(*form, "CB_Fechado").parent(panel);  // inside a panel
        grade =
            ui::add<ui::CxCheckBox>(*form, "CB_Grade").parent(*form);  // the grid pack's: not kept
    }
    void TearDown() override {
        ::unsetenv("XDG_CACHE_HOME");
        FrameworkTest::TearDown();
    }
    ui::Form* form = nullptr;
    ui::CheckBox* aberto = nullptr;
    ui::CheckBox* fechado = nullptr;
    ui::CheckBox* grade = nullptr;
};

TEST_F(PreferencesTest, SaveInsertsThenUpdatesAndRestoreReadsBack) {
    CarregaPreferenciasUsuario("F_DigitacaoPedido", *form);  // no row yet: design states stay
    EXPECT_FALSE(aberto->isChecked());
    aberto->setChecked(true);
    GravaPreferenciasUsuario("F_DigitacaoPedido", *form);
    fechado->setChecked(true);
    grade->setChecked(true);
    // The second save must update the row of the first one, hence the count of 1 below.
    GravaPreferenciasUsuario("F_DigitacaoPedido", *form);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM QUARN.PREFERENCIA_USUARIO WHERE FORM = 'F_DigitacaoPedido'"),
        1);
    const auto imagem = conn()
                            .execute("SELECT PREFERENCIA FROM QUARN.PREFERENCIA_USUARIO")
                            .rows.at(0)
                            .at(0)
                            .asText();
    // The walk follows the order in which the controls were added: Panel1 came first, so
    // CB_Fechado inside it precedes CB_Aberto. CB_Grade was checked as well but leaves no section.
    EXPECT_EQ(imagem, "[CB_Fechado]\r\nChecked=True\r\n\r\n[CB_Aberto]\r\nChecked=True\r\n\r\n");

    // All boxes are cleared, so a checked box after loading can only come from the stored text.
    aberto->setChecked(false);
    fechado->setChecked(false);
    grade->setChecked(false);
    CarregaPreferenciasUsuario("F_DigitacaoPedido", *form);
    EXPECT_TRUE(aberto->isChecked());
    EXPECT_TRUE(fechado->isChecked());
    EXPECT_FALSE(grade->isChecked());
    EXPECT_TRUE(std::filesystem::exists(db.folder() / "quarn" / "F_DigitacaoPedido.INI"));
}

TEST_F(PreferencesTest, AValueThatIsNoBooleanLeavesItsCheckBox) {
    const std::string imagem =
        "[CB_Aberto]\r\nChecked=talvez\r\n\r\n[CB_Fechado]\r\nChecked=True\r\n";
    conn().execute(
        "INSERT INTO QUARN.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, "
        "PREFERENCIA) "
        "VALUES (1, 'TESTER', 'F_DigitacaoPedido', :p)",
        {{"p", erpdb::Blob{{imagem.begin(), imagem.end()}}}});
    // Starts checked, so that reading "talvez" as false would be noticed. The next section must
    // still be applied after the bad one.
    aberto->setChecked(true);
    CarregaPreferenciasUsuario("F_DigitacaoPedido", *form);
    EXPECT_TRUE(aberto->isChecked());
    EXPECT_TRUE(fechado->isChecked());
}

TEST_F(PreferencesTest, ThePrivateFolderRefusesALinkAndOddFormNames) {
    // The form name becomes a file name, so one that leads out of the folder is refused.
    EXPECT_THROW(CarregaPreferenciasUsuario("../x", *form), Erro);
    // Creating the link throws if the path already exists, so the refusal above must happen before
    // the private folder is made.
    std::filesystem::create_directory_symlink("/tmp", db.folder() / "quarn");
    EXPECT_THROW(CarregaPreferenciasUsuario("F_DigitacaoPedido", *form), Erro);
}

}  // namespace

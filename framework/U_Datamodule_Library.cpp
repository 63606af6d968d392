/*
 * Prepares the library's database session and the grid pack's texts. The constructor only fills in
 * the connection parameters and hooks afterConnect; once Database1 connects, the hook enables the
 * role, runs SET_NLS_PARAMETERS and then sets the company. DataModuleCreate works apart from the
 * connection and loads the translation file.
 */
#include "framework/U_Datamodule_Library.h"

#include <stdexcept>
#include <system_error>

#include "framework/ConfiguracaoImplantacao.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"

namespace U_Datamodule_Library {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

constexpr const char* kArquivoTraducao = "traducaodevexpress.ini";

// SET ROLE takes no bind variable, so the password is pasted into the statement as a quoted
// identifier; a password holding a double quote or a control character is refused, so the
// setting can never end the identifier and become another statement.
void exigeSenhaDePapel(const std::string& senha) {
    if (senha.empty())
        throw std::runtime_error("A senha do papel QUARN_USER não está configurada.");
    for (char c : senha) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and count as a control character.
        if (c == '"' || static_cast<unsigned char>(c) < 0x20)
            throw std::runtime_error(
                "A senha configurada para o papel QUARN_USER tem caracteres inválidos.");
    }
}

}  // namespace

TDataModule_Library::TDataModule_Library(std::filesystem::path pastaDoPrograma)
    : pastaDoPrograma_(std::move(pastaDoPrograma)) {
    // The account goes into the parameters once, here, while HabilitaPapelAplicacao calls
    // carrega() again each time it runs.
    const framework::ConfiguracaoImplantacao conta = framework::ConfiguracaoImplantacao::carrega();
    Database1.params().setLines({"SERVER NAME=" + conta.servidor,
                                 "NET PROTOCOL=TNS",
                                 "OPEN MODE=READ/WRITE",
                                 "SCHEMA CACHE SIZE=8",
                                 "LANGDRIVER=BLLT1PT0",
                                 "SQLQRYMODE=SERVER",
                                 "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                                 "SCHEMA CACHE TIME=-1",
                                 "MAX ROWS=-1",
                                 "BATCH COUNT=200",
                                 "ENABLE SCHEMA CACHE=FALSE",
                                 "SCHEMA CACHE DIR=",
                                 "ENABLE BCD=FALSE",
                                 "ENABLE INTEGERS=FALSE",
                                 "LIST SYNONYMS=NONE",
                                 "ROWSET SIZE=20",
                                 "BLOBS TO CACHE=6144",
                                 "BLOB SIZE=8192",
                                 "USER NAME=" + conta.usuario,
                                 "PASSWORD=" + conta.senha,
                                 "DEFAULT COMPANY=1"});
    // The handler captures this, so the module must not be copied or moved to another address
    // while Database1 can connect.
    Database1.afterConnect = [this](data::Database& database) { Database1AfterConnect(database); };
}

TDataModule_Library::~TDataModule_Library() {
    // Destroying an instance that is not the registered one leaves the global pointer alone.
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

void TDataModule_Library::DataModuleCreate(ui::Component*) {
    // Joined to an empty folder, the file name would be looked up in the working directory.
    if (pastaDoPrograma_.empty()) return;
    const std::filesystem::path arquivo = pastaDoPrograma_ / kArquivoTraducao;
    std::error_code erro;
    // With the error_code overload a failed check counts as a missing file instead of throwing.
    if (!std::filesystem::exists(arquivo, erro)) return;
    cxLocalizer.LoadFromFile(arquivo);
    // Must follow the load, which resets the index to 0 and supplies the languages that limit it;
    // a file with one language ends at index 0.
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

void HabilitaPapelAplicacao(data::Database& database) {
    const std::string senhaPapel = framework::ConfiguracaoImplantacao::carrega().senhaPapel;
    exigeSenhaDePapel(senhaPapel);
    data::Query q;
    q.setDatabase(&database);
    q.sql().setText("SET ROLE QUARN_USER IDENTIFIED BY \"" + senhaPapel + "\"");
    q.execSql();
    q.sql().setText("BEGIN QUARN.SET_NLS_PARAMETERS; END;");
    q.execSql();
}

void TDataModule_Library::Database1AfterConnect(data::Database& database) {
    HabilitaPapelAplicacao(database);
    data::Query q;
    q.setDatabase(&database);
    double empresa = 1;
    // Assigned again on failure, so the fallback does not depend on what textToFloat leaves in the
    // variable.
    if (!data::textToFloat(database.params().value("DEFAULT COMPANY"), empresa)) empresa = 1;
    q.sql().setText("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setAsFloat(empresa);
    q.execSql();
}

// Changes the session only. DEFAULT COMPANY keeps its value, so a later connect of Database1
// starts from that parameter again.
void TDataModule_Library::SetEmpresa(double empresa) {
    data::Query q;
    q.setDatabase(&Database1);
    q.sql().setText("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setAsFloat(empresa);
    q.execSql();
}

ui::LanguageDispatcher& TDataModule_Library::siLangDispatcher_Main() {
    return ui::Application::current().languages();
}

std::filesystem::path PastaDoProgramaHospedeiro() {
    std::error_code erro;
    // For a program at /opt/app/bin/host the result is /opt/app/bin. An unreadable link gives an
    // empty path, on which DataModuleCreate loads nothing.
    std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", erro);
    return erro ? std::filesystem::path() : programa.parent_path();
}

}  // namespace U_Datamodule_Library

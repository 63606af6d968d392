/*
 * Shared helpers for the application's database session and forms. Most database functions run a
 * fresh query from QueryTemporaria on kDataBase; table, column and sequence names received as
 * arguments are checked before they enter the SQL text, and key values are bound as parameters.
 * UsuarioAtual and EntidadeAtiva keep state between calls. The remaining functions edit text,
 * inspect records, lock form controls, round amounts, manage temporary files in a private folder
 * and export a grid to a workbook. Several lookups report a missing row by a null or empty result,
 * so callers must test for it.
 */
#include "framework/U_QUARN.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "framework/Consultas.h"
#include "framework/Rotinas.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/print/SpreadsheetWriter.h"
#include "platform/ui/Control.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Interaction.h"

namespace U_QUARN {

namespace {

bool letraInicial(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool letraDoNome(char c) {
    return letraInicial(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

bool identificador(std::string_view nome) {
    if (nome.empty() || !letraInicial(nome.front())) return false;
    for (char c : nome)
        if (!letraDoNome(c)) return false;
    return true;
}

void exigeNome(std::string_view nome) {
    if (!NomeValido(nome)) throw Erro("Nome inválido para a consulta: " + std::string(nome));
}

// The column list of BuscaRegistro: identifiers separated by commas (blanks allowed around).
void exigeListaDeColunas(std::string_view campos) {
    // Each pass checks one part, so "A, B" checks A and then B without its blank. An empty list,
    // an empty part as in "A,,B", a star or an expression fails in exigeNome.
    std::size_t inicio = 0;
    while (true) {
        std::size_t virgula = campos.find(',', inicio);
        std::string_view parte = campos.substr(
            inicio, virgula == std::string_view::npos ? std::string_view::npos : virgula - inicio);
        exigeNome(Rotinas::TrimAmbos(parte));
        if (virgula == std::string_view::npos) return;
        inicio = virgula + 1;
    }
}

std::string sqlDeBusca(std::string_view tabela, std::string_view campos, std::string_view chave,
                       std::string_view condicao) {
    // With T, A, K and "X = 1 OR Y = 2" the text becomes "SELECT A FROM T WHERE K = :1", a line
    // break and "AND (X = 1 OR Y = 2)". Without the parentheses the OR would admit rows with other
    // keys.
    std::string sql = "SELECT " + std::string(campos) + " FROM " + std::string(tabela) + " WHERE " +
                      std::string(chave) + " = :1";
    if (!condicao.empty()) sql += "\nAND (" + std::string(condicao) + ")";
    return sql;
}

// The first column of the first row of a one-column query, or null.
data::Variant valorUnico(data::Query& query) {
    query.open();
    // No row and a null column give the same result; callers cannot tell them apart.
    if (query.isEmpty()) return data::Variant::null();
    return query.field(0).value();
}

}  // namespace

std::unique_ptr<data::Query> QueryTemporaria() {
    auto query = std::make_unique<data::Query>();
    query->setDatabaseName(kDataBase);
    return query;
}

bool NomeValido(std::string_view nome) {
    // At most one dot is accepted: "QUARN.CONFIG_QUARN" passes, while "A.B.C" fails because the
    // second part still holds a dot, and ".B" because its first part is empty.
    std::size_t ponto = nome.find('.');
    if (ponto == std::string_view::npos) return identificador(nome);
    return identificador(nome.substr(0, ponto)) && identificador(nome.substr(ponto + 1));
}

// The user of a session never changes while it lasts: read once per session of Data_Base.
std::string UsuarioAtual() {
    static std::uint64_t sessao = 0;
    static std::string usuario;
    const data::Database* conexao = data::Database::find(kDataBase);
    // A reconnection brings another session number, which makes the stored name stale and forces a
    // new query.
    if (conexao != nullptr && conexao->isConnected() && conexao->sessionNumber() == sessao)
        return usuario;
    auto q = QueryTemporaria();
    // USER is a reserved word in Oracle, so as an alias it needs the quotes.
    q->sql().setText("SELECT USER AS \"USER\" FROM DUAL");
    usuario = valorUnico(*q).toText();
    // Stored last: if the query fails, the old number stays and the next call asks again. Reading
    // it after the query also covers a connection opened by the query itself.
    sessao = q->database().sessionNumber();
    return usuario;
}

std::int64_t CodigoUsuarioAtual() {
    auto q = QueryTemporaria();
    q->sql().setText("SELECT UID CODIGO_USER FROM DUAL");
    return valorUnico(*q).toInt64();
}

data::Variant EmpresaAtual() {
    auto q = QueryTemporaria();
    q->sql().setText("select QUARN.PKG_QUARN.Get_Empresa EMPRESA from dual");
    data::Variant empresa = valorUnico(*q);
    if (empresa.isNullOrEmpty()) return data::Variant::null();
    return data::Variant(empresa.toInteger());
}

std::string BuscaRazaoSocialEmpresa(double empresa) {
    // Zero and negative codes mean no single company and need no query; an unknown positive code
    // gives an empty text instead.
    if (empresa <= 0) return "<Todas>";
    auto q = QueryTemporaria();
    q->sql().setText(
        "select RAZAO_SOCIAL NOME from QUARN_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q->paramByName("empresa").setAsFloat(empresa);
    q->open();
    if (q->isEmpty()) return "";
    return base::asciiUpper(q->fieldByName("NOME").asString());
}

std::string RamoAtividadeEmpresa(double empresa) {
    auto q = QueryTemporaria();
    q->sql().setLines({"SELECT RAMO_ATIVIDADE FROM QUARN_FIS.EMPRESA ",
                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "});
    q->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    q->open();
    return q->isEmpty() ? std::string() : q->fieldByName("RAMO_ATIVIDADE").asString();
}

// No row, a null or empty picture and a database error all end as nullopt, so a missing logo does
// not stop the caller.
std::optional<data::Bytes> LogotipoEmpresa() {
    try {
        auto q = QueryTemporaria();
        q->sql().setText(
            "SELECT LOGOTIPO FROM QUARN_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
            "QUARN.PKG_QUARN.GET_EMPRESA");
        q->open();
        if (q->isEmpty() || q->field(0).isNull()) return std::nullopt;
        data::Bytes bytes = q->field(0).asBytes();
        if (bytes.empty()) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

data::DateTime DataHoraServidor() {
    auto q = QueryTemporaria();
    q->sql().setText("SELECT SYSDATE \"Data\" FROM DUAL");
    return valorUnico(*q).toDateTime();
}

data::Variant LeConfiguracao(std::string_view coluna) {
    exigeNome(coluna);
    auto q = QueryTemporaria();
    q->sql().setText("SELECT " + std::string(coluna) + " FROM QUARN.CONFIG_QUARN");
    return valorUnico(*q);
}

data::Variant BuscaCampo(std::string_view tabela, std::string_view campo, std::string_view chave,
                         std::string_view condicao, const data::Variant& valor) {
    exigeNome(tabela);
    exigeNome(campo);
    exigeNome(chave);
    auto q = QueryTemporaria();
    q->sql().setText(sqlDeBusca(tabela, campo, chave, condicao));
    // The key is bound as text whatever its type, leaving the conversion to the database;
    // BuscaRegistro binds the variant itself.
    q->paramByName("1").setAsString(valor.toText());
    return valorUnico(*q);
}

std::unique_ptr<data::Params> BuscaRegistro(std::string_view tabela, std::string_view campos,
                                            std::string_view chave, std::string_view condicao,
                                            const data::Variant& valor) {
    exigeNome(tabela);
    exigeListaDeColunas(campos);
    exigeNome(chave);
    auto q = QueryTemporaria();
    q->sql().setText(sqlDeBusca(tabela, campos, chave, condicao));
    q->paramByName("1").setValue(valor);
    q->open();
    // Null means that no row matched. Otherwise only the first row is copied, into parameters that
    // the caller owns and that outlive the query.
    if (q->isEmpty()) return nullptr;
    auto resultado = std::make_unique<data::Params>();
    for (int i = 0; i < q->fieldCount(); ++i) {
        const data::Field& campo = q->field(i);
        data::Param& p =
            resultado->add(campo.fieldName(), campo.dataType(), data::ParamDirection::InputOutput);
        p.setValue(data::Variant(campo.asString()));
        p.setDataType(campo.dataType());
    }
    return resultado;
}

double ProximoSequencial(std::string_view sequencia) {
    const std::string nome = Rotinas::TrimAmbos(sequencia);
    try {
        // Inside the try block, so an invalid name gives the same message as a missing sequence or
        // a failed connection.
        exigeNome(nome);
        auto q = QueryTemporaria();
        // Each call uses up a number for good: Oracle does not give NEXTVAL back on a rollback, so
        // gaps are normal.
        q->sql().setText("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        return valorUnico(*q).toFloat();
    } catch (const std::exception&) {
        throw Erro("Sequence " + nome + " não existe!");
    }
}

// Asked by the checks of every order save: its query stays prepared from call to call.
int EntidadeAtiva(double idEntidade) {
    static framework::Consultas consultas;
    static constexpr const char* sql =
        "select ativa from quarn_ven.entidade where id_entidade = :id_entidade";
    const data::Variant ativa = consultas.Valor(sql, {{"id_entidade", data::Variant(idEntidade)}});
    return ativa.toIntegerOrZero();
}

bool CategoriaPedidoAtiva(double categoria) {
    if (categoria == 0) return true;
    auto q = QueryTemporaria();
    q->sql().setLines({" Select Ativa ", "   from quarn_ven.categoria_pedido ",
                       "  where sequencial_categoria_pedido = :sequencial_categoria_pedido"});
    q->paramByName("sequencial_categoria_pedido").setAsFloat(categoria);
    q->open();
    if (q->isEmpty()) {
        ui::messageBox("Categoria não cadastrada!", "Atenção", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        return false;
    }
    if (q->fieldByName("Ativa").asInteger() == 0) {
        ui::messageBox("Atenção! Esta categoria está desativada!", "Atenção",
                       ui::MessageKind::Error, ui::Buttons::OK);
        return false;
    }
    return true;
}

// Removes every row stored under the key. InsereClausulaIn only adds, so a key used before has to
// be emptied here or its old values would remain.
void LimpaClausulaIn(int chave) {
    auto q = QueryTemporaria();
    q->sql().setText("DELETE QUARN.CLAUSULA_IN WHERE CHAVE = :Chave");
    q->paramByName("Chave").setAsInteger(chave);
    q->execSql();
}

void InsereClausulaIn(int chave, const data::Variant& valor) {
    std::string coluna;
    std::string dados;
    // The kind of the value selects the column, and the text carries the closing parenthesis of
    // the column list. The integer 15 gives INSERT INTO QUARN.CLAUSULA_IN ( CHAVE , NUMERO )
    // VALUES ( :CHAVE , :DADOS ) with "15" bound to DADOS.
    switch (valor.kind()) {
        case data::VariantKind::Integer:
        case data::VariantKind::Float:
        case data::VariantKind::Currency:
            coluna = "NUMERO ) ";
            dados = valor.toText();
            break;
        case data::VariantKind::DateTime:
            coluna = "DATA )";
            dados =
                data::formatDateTime(data::formatSettings().shortDateFormat, valor.toDateTime());
            break;
        case data::VariantKind::Text:
            coluna = "CARACTER ) ";
            dados = valor.text();
            break;
        default:
            throw Erro("Tipo de dado inválido!");
    }
    auto q = QueryTemporaria();
    q->sql().setLines(
        {"INSERT INTO QUARN.CLAUSULA_IN ( CHAVE , ", coluna, "VALUES ( :CHAVE , :DADOS )"});
    q->paramByName("CHAVE").setAsInteger(chave);
    q->paramByName("DADOS").setAsString(dados);
    q->execSql();
}

std::string SubstituiTexto(std::string_view texto, std::string_view token,
                           std::string_view substituto) {
    // An empty token would be found at every position without moving inicio, and the loop would
    // not end.
    if (token.empty()) return std::string(texto);
    std::string resultado;
    std::size_t inicio = 0;
    while (true) {
        std::size_t achado = texto.find(token, inicio);
        if (achado == std::string_view::npos) break;
        resultado.append(texto.substr(inicio, achado - inicio));
        resultado.append(substituto);
        // Continues after the token in the source, so inserted text is not searched again:
        // replacing X by XY in "aXbX" gives "aXYbXY".
        inicio = achado + token.size();
    }
    resultado.append(texto.substr(inicio));
    return resultado;
}

void SubstituiTextoSQL(data::Query& query, std::string_view token, std::string_view substituto) {
    // The new lines are collected first because setLines replaces the list being read. Working
    // line by line, a token that spans a line break is not found.
    std::vector<std::string> linhas;
    linhas.reserve(query.sql().lines().size());
    for (const std::string& linha : query.sql().lines())
        linhas.push_back(SubstituiTexto(linha, token, substituto));
    query.sql().setLines(std::move(linhas));
}

std::string JuntaLinhas(std::string_view texto) {
    std::string resultado;
    std::size_t inicio = 0;
    while (true) {
        std::size_t fim = texto.find_first_of("\r\n", inicio);
        resultado += Rotinas::TrimAmbos(texto.substr(inicio, fim - inicio)) + " ";
        if (fim == std::string_view::npos) break;
        // A CR LF pair counts as one break. "A \r\n B\nC" gives "A B C", while an empty line
        // between two others leaves two blanks.
        inicio = fim + (texto.compare(fim, 2, "\r\n") == 0 ? 2 : 1);
    }
    return Rotinas::TrimAmbos(resultado);
}

bool RegistroAlterado(data::Query* query) {
    if (query == nullptr || !query->isActive() || query->isEmpty()) return false;
    const data::DatasetState estado = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        data::Field& campo = query->field(i);
        const bool blob =
            campo.dataType() == data::FieldType::Blob || campo.dataType() == data::FieldType::Memo;
        if (blob) {
            // Blobs and memos are judged by their modified flag, in each state of the dataset,
            // instead of comparing contents.
            if (campo.isModified()) return true;
        } else if (estado == data::DatasetState::Edit) {
            // Comparing texts means that a value retyped as it was does not count as a change.
            if (campo.newValue().toText() != campo.oldValue().toText()) return true;
        } else if (estado == data::DatasetState::Insert) {
            // A new record has no old values to compare, so a filled field counts, including one
            // filled by a default.
            if (!campo.isNull()) return true;
        }
    }
    return false;
}

void HabilitaControles(ui::Control& container, bool habilita) {
    static constexpr std::string_view kHabilitaveis[] = {
        "TCustomEdit",  "TButton",       "TSpeedButton",      "TCustomRadioGroup",
        "TCheckBox",    "TDBCheckBox",   "TcxRadioGroup",     "TcxDBRadioGroup",
        "TcxDateEdit",  "TcxDBDateEdit", "TDBLookupComboBox", "TcxGrid",
        "TcxDBCheckBox"};
    for (ui::Control* filho : container.controls()) {
        // Goes into the children first, so nested panels are covered even when their own class is
        // not listed.
        if (filho->isWindowed() && !filho->controls().empty()) HabilitaControles(*filho, habilita);
        if (filho->inheritsFrom("TEdit") || filho->inheritsFrom("TDBEdit")) {
            // These edits become read-only rather than disabled, which keeps their text
            // selectable. The continue skips the list below, where TCustomEdit could disable them
            // too.
            filho->setReadOnly(!habilita);
            continue;
        }
        for (std::string_view classe : kHabilitaveis) {
            if (filho->inheritsFrom(classe)) {
                filho->setEnabled(habilita);
                break;
            }
        }
    }
}

std::int64_t ArredondaInteiro(data::Currency valor) {
    // Currency holds ten-thousandths: 2.5 is 25000, giving 2 and a rest of 5000, so 3. For -2.7
    // the division gives -2 and a rest of -7000, and the result stays -2.
    std::int64_t inteiro = valor.scaled / 10000;
    std::int64_t resto = valor.scaled % 10000;  // negative for negative values: never >= 0.5
    return resto >= 5000 ? inteiro + 1 : inteiro;
}

data::Variant CondicaoVariant(const data::Variant& condicao, const data::Variant& verdadeiro,
                              const data::Variant& falso) {
    return condicao.toBoolean() ? verdadeiro : falso;
}

std::filesystem::path DiretorioTemporario() {
    std::filesystem::path base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        throw Erro("Pasta do usuário não encontrada (HOME).");
    }
    std::error_code ignorado;
    std::filesystem::create_directories(base, ignorado);
    const std::filesystem::path pasta = base / "quarn";
    // The mode is given at creation, so the folder is not open to others even briefly. An existing
    // folder is accepted and has to pass the checks below.
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
        throw Erro("Não foi possível criar a pasta " + pasta.string() + ": " +
                   std::strerror(errno));
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place is refused. The mask
    // 077 picks the rights of group and others: 0700 leaves 0, while 0755 leaves 055 and is
    // refused.
    if (::lstat(pasta.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        throw Erro("A pasta " + pasta.string() + " não é uma pasta privada do usuário.");
    return pasta.string() + "/";
}

ArquivoTemporario::ArquivoTemporario(std::string_view prefixo, std::string_view extensao) {
    std::string modelo =
        (DiretorioTemporario() / prefixo).string() + "XXXXXX" + std::string(extensao);
    // mkstemps needs exactly six X before the suffix, whose length it is told, and replaces them
    // in modelo itself. For "Relatorio" and ".pdf" the pattern ends in RelatorioXXXXXX.pdf.
    const int fd = ::mkstemps(modelo.data(), static_cast<int>(extensao.size()));
    if (fd < 0)
        throw Erro("Não foi possível criar o arquivo " + modelo + ": " + std::strerror(errno));
    ::close(fd);
    caminho_ = modelo;
}

ArquivoTemporario::~ArquivoTemporario() {
    std::error_code ignorado;
    std::filesystem::remove(caminho_, ignorado);
}

std::string EscolheArquivoExportacao() {
    ui::SaveDialogRequest pedido;
    pedido.title = "Exportar dados do grid";
    pedido.filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    pedido.defaultExt = "Null";
    std::optional<std::string> escolhido = ui::saveDialog(pedido);
    // An empty result means that the user cancelled; ExportaGridExcel then stops silently.
    // Refusing to overwrite gives the same result.
    if (!escolhido || escolhido->empty()) return "";
    std::error_code ignorado;
    if (std::filesystem::exists(*escolhido, ignorado) &&
        ui::messageDlg("Arquivo já existe. Deseja substituí-lo?", ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return "";
    return *escolhido;
}

namespace {

// One cell of the export: typed where the spreadsheet has a type for the value, so that sums
// and date filters work on the exported sheet.
void escreveCelula(print::SpreadsheetWriter& planilha, int linha, int coluna,
                   const ui::GridTableView& view, int linhaDoGrid, const ui::GridColumn& c) {
    const data::Variant valor = view.value(linhaDoGrid, c);
    switch (valor.kind()) {
        case data::VariantKind::Empty:
        case data::VariantKind::Null:
            return;
        case data::VariantKind::Integer:
        case data::VariantKind::Int64:
        case data::VariantKind::Float:
        case data::VariantKind::Currency:
            planilha.writeNumber(linha, coluna, valor.toFloat());
            return;
        case data::VariantKind::DateTime:
            planilha.writeDateTime(linha, coluna, valor.toDateTime().days);
            return;
        default:
            planilha.writeText(linha, coluna, view.displayText(linhaDoGrid, c));
    }
}

// A grid without a view gives an empty sheet.
void gravaPlanilha(const ui::GridTableView* view, const std::string& arquivo) {
    print::SpreadsheetWriter planilha(arquivo, "Grid");
    if (view != nullptr) {
        std::vector<const ui::GridColumn*> colunas;
        // Hidden columns are dropped and the others close up: if B is hidden in A, B, C, then C
        // goes to sheet column 1. Row 0 holds the captions, so grid row 0 becomes sheet row 1.
        for (int i = 0; i < view->columnCount(); ++i)
            if (view->column(i).isVisible()) colunas.push_back(&view->column(i));
        for (std::size_t c = 0; c < colunas.size(); ++c)
            planilha.writeText(0, static_cast<int>(c), colunas[c]->caption());
        for (int linha = 0; linha < view->rowCount(); ++linha)
            for (std::size_t c = 0; c < colunas.size(); ++c)
                escreveCelula(planilha, linha + 1, static_cast<int>(c), *view, linha, *colunas[c]);
    }
    planilha.save();
}

}  // namespace

void ExportaGridExcel(ui::Grid& grid) {
    const std::string arquivo = EscolheArquivoExportacao();
    if (arquivo.empty()) return;
    const std::string extensao =
        base::asciiUpper(std::filesystem::path(arquivo).extension().string());
    // There is no writer of the old binary .xls format here: both choices of the save dialog
    // write an XLSX workbook, which every spreadsheet program opens whatever the file is named.
    if (extensao != ".XLSX" && extensao != ".XLS") throw Erro("Extensão de arquivo não suportada!");
    gravaPlanilha(grid.focusedView(), arquivo);
    ui::messageDlg("Exportação do grid concluída.", ui::MessageKind::Information, ui::Buttons::OK);
}

// Reading consumes the parameters: they are deleted once all have been read, so a second call
// returns an empty text unless new rows were stored. If reading fails, nothing is deleted. A row
// named *BDE*LANG with the value PT becomes "LANG=PT"; lines are separated without a trailing
// break.
std::string LeParametrosSessao() {
    auto q = QueryTemporaria();
    q->sql().setText(
        "SELECT NAME, C_VALUE FROM quarn.quarn_session WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE");
    q->open();
    std::string linhas;
    for (q->first(); !q->eof(); q->next()) {
        if (!linhas.empty()) linhas += "\r\n";
        linhas += SubstituiTexto(q->fieldByName("NAME").asString(), "*BDE*", "") + "=" +
                  q->fieldByName("C_VALUE").asString();
    }
    q->close();
    auto apaga = QueryTemporaria();
    apaga->sql().setText("DELETE FROM quarn.quarn_session WHERE NAME LIKE '*BDE*%'");
    apaga->execSql();
    return linhas;
}

}  // namespace U_QUARN

// U_QUARN: the shared routines that forms call for small database facts and chores.
//
// Every routine that touches the database runs a temporary query on the library's connection
// `Data_Base` (so it runs on the host's session once DBSync adopted it) and frees it before it
// returns, also on error; those the checks of every save ask (EntidadeAtiva) keep theirs
// prepared, closed between calls. Database failures reach the caller as the engine's erpdb::Error;
// refusals of the routines themselves throw U_QUARN::Erro with the user's Portuguese text.
//
// Names that a routine pastes into SQL (tables, columns, sequences) come from the calling code,
// never from the user; they are still checked against the identifier pattern (optionally
// schema-qualified) so a slip can never turn into another statement. Every value is bound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/data/Variant.h"

namespace ui {
class Control;
class Grid;
}  // namespace ui

namespace U_QUARN {

// A refusal of a routine ("Tipo de dado inválido!", "Sequence X não existe!").
class Erro : public std::runtime_error {
  public:
    explicit Erro(const std::string& texto) : std::runtime_error(texto) {}
};

// The name every dataset of the library uses for its connection.
inline constexpr const char* kDataBase = "Data_Base";

// A query on Data_Base for one routine; the caller owns it.
std::unique_ptr<data::Query> QueryTemporaria();

// True for NAME or SCHEMA.NAME (letters, digits, '_', '$', '#'; a letter or '_' first).
bool NomeValido(std::string_view nome);

// --- Session facts -------------------------------------------------------------------------
// The database user of the session (`user` from dual), read once per session of Data_Base.
std::string UsuarioAtual();
// The numeric id of that user (`uid`).
std::int64_t CodigoUsuarioAtual();
// The session's current company (QUARN.PKG_QUARN.Get_Empresa); null when none is set.
data::Variant EmpresaAtual();
// "<Todas>" for a code <= 0; otherwise RAZAO_SOCIAL of QUARN_FIS.EMPRESA in upper case, "" when
// there is no such company.
std::string BuscaRazaoSocialEmpresa(double empresa);
// The company's line of business (RAMO_ATIVIDADE of QUARN_FIS.EMPRESA); "" when the company has no
// row or no line of business. Database errors go to the caller.
std::string RamoAtividadeEmpresa(double empresa);
// The logo bytes of the current company; nullopt when there is no row, no logo, or any failure.
std::optional<data::Bytes> LogotipoEmpresa();
// The server's clock (SYSDATE) as days since 1899-12-30.
data::DateTime DataHoraServidor();

// --- Lookups -------------------------------------------------------------------------------
// The value of `coluna` of the single row of QUARN.CONFIG_QUARN; null when the table is empty.
// REQUIRES: `coluna` is an identifier (throws Erro otherwise).
data::Variant LeConfiguracao(std::string_view coluna);
// SELECT campo FROM tabela WHERE chave = :1 [AND (condicao)], :1 bound as the key's text.
// Returns the first column of the first row, null when there is no row. `condicao` is SQL text
// written by the calling code.
data::Variant BuscaCampo(std::string_view tabela, std::string_view campo, std::string_view chave,
                         std::string_view condicao, const data::Variant& valor);
// The same with `campos` a comma-separated list of columns and :1 bound with the key's own
// type. nullptr when there is no row; otherwise one input-output parameter per column, named
// and typed after it, holding the column's value as text ("" for null). Owned by the caller.
std::unique_ptr<data::Params> BuscaRegistro(std::string_view tabela, std::string_view campos,
                                            std::string_view chave, std::string_view condicao,
                                            const data::Variant& valor);
// The next value of the sequence (name trimmed of blanks). Every failure, an invalid name
// included, throws Erro "Sequence <name> não existe!".
double ProximoSequencial(std::string_view sequencia);
// The `ativa` flag of QUARN_VEN.ENTIDADE for the id; 0 when there is no row.
int EntidadeAtiva(double idEntidade);
// True for category 0 without a query. Otherwise false with a message box when the category
// does not exist or is switched off, true when it is active.
bool CategoriaPedidoAtiva(double categoria);

// --- Key table QUARN.CLAUSULA_IN -------------------------------------------------------------
// Deletes the key's rows.
void LimpaClausulaIn(int chave);
// Inserts one value under the key: Integer, Float and Currency go to NUMERO, DateTime to DATA
// ("dd/mm/yyyy"), Text to CARACTER; numbers as text with the library's decimal separator.
// Any other kind (empty, null, Boolean, Int64, Blob) throws Erro "Tipo de dado inválido!" before
// touching the database. Commits nothing.
void InsereClausulaIn(int chave, const data::Variant& valor);

// --- Texts ---------------------------------------------------------------------------------
// Left-to-right replacement of every occurrence of `token` (case-sensitive); the replacement is
// never rescanned. An empty token leaves the text unchanged.
std::string SubstituiTexto(std::string_view texto, std::string_view token,
                           std::string_view substituto);
// SubstituiTexto on each line of the query's SQL; changing the SQL closes the query.
void SubstituiTextoSQL(data::Query& query, std::string_view token, std::string_view substituto);
// Each line trimmed of blanks, joined each followed by one blank, the result trimmed.
std::string JuntaLinhas(std::string_view texto);

// --- Datasets and controls -------------------------------------------------------------------
// True when the active row of an open, non-empty query holds a change: a blob modified, in edit
// state a field whose text differs from its value before editing, in insert state a non-null
// field (defaults count). False for nullptr, closed or empty queries.
bool RegistroAlterado(data::Query* query);
// Walks the container's children depth first: TEdit and TDBEdit get read-only := !habilita; the
// other edits, buttons, speed buttons, radio groups, check boxes, date edits, lookup combo
// boxes and the grid pack's grids get enabled := habilita. Containers are left as they are.
void HabilitaControles(ui::Control& container, bool habilita);

// --- Numbers and values ----------------------------------------------------------------------
// Cuts toward zero and adds 1 when the cut-off part is at least 0.5 (so negatives always cut).
std::int64_t ArredondaInteiro(data::Currency valor);
// `verdadeiro` when the condition converts to true, else `falso`.
data::Variant CondicaoVariant(const data::Variant& condicao, const data::Variant& verdadeiro,
                              const data::Variant& falso);

// --- Files ---------------------------------------------------------------------------------
// The user's private folder for the library's files, ending with '/': $XDG_CACHE_HOME/quarn/
// (else $HOME/.cache/quarn/). Created with mode 0700 when missing; a folder that is a link, is
// owned by another user or is open to others is refused (throws Erro), so nobody else can place
// or read files there.
std::filesystem::path DiretorioTemporario();
// A new file of DiretorioTemporario(), `prefixo` + six unique characters + `extensao` (mkstemps:
// created empty, mode 0600, never an existing name), for a file handed to another program. The
// file is removed when the object goes out of scope, also after an error. Throws Erro when the
// folder or the file cannot be created.
class ArquivoTemporario {
  public:
    ArquivoTemporario(std::string_view prefixo, std::string_view extensao);
    ~ArquivoTemporario();
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;
    const std::filesystem::path& caminho() const { return caminho_; }

  private:
    std::filesystem::path caminho_;
};
// Shows the save dialog "Exportar dados do grid" and, for an existing file, the question
// "Arquivo já existe. Deseja substituí-lo?". Returns the chosen name, "" when cancelled.
std::string EscolheArquivoExportacao();
// Exports the grid's view (its first level's) to the spreadsheet that EscolheArquivoExportacao
// names: a header row of the visible columns' captions, then every row of the view in display
// order, one cell per visible column: numbers as numbers, dates as dates, anything else as the
// cell's display text, null as an empty cell. ".XLSX" and ".XLS" (any case) both write an XLSX
// workbook; then the information box "Exportação do grid concluída.". No name chosen: returns
// silently. Throws Erro "Extensão de arquivo não suportada!" for any other extension (nothing
// is written) and print::PrintError when the file cannot be written.
void ExportaGridExcel(ui::Grid& grid);

// --- Session hand-over ------------------------------------------------------------------------
// Reads the rows of quarn.quarn_session whose name begins "*BDE*" in ascending n_value, deletes
// them (on the host's session; nothing is committed here) and returns the lines NAME=value,
// the prefix removed, separated by "\r\n".
std::string LeParametrosSessao();

// --- Per-user preferences (U_QUARN_Preferencias.cpp) -----------------------------------------
// Saves the state of every TCheckBox inside the container (any depth) as an INI image in
// QUARN.PREFERENCIA_USUARIO for the session user and `form` (one row per user and form).
// Commits nothing.
void GravaPreferenciasUsuario(std::string_view form, ui::Control& container);
// Restores those states: the stored image is written to DiretorioTemporario()/<form>.INI (an
// empty file without a row) and read back; a section whose value is no Boolean text leaves its
// check box as it was. REQUIRES: `form` is a component name (identifier); throws Erro otherwise.
void CarregaPreferenciasUsuario(std::string_view form, ui::Control& container);

}  // namespace U_QUARN

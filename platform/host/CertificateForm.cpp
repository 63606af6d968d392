/*
 * Backs the certificate print with query data and named controls. The constructor registers the
 * datasets, edits, check boxes and values without running a query. prepare() then opens the
 * datasets, settles which orders are selected and derives totals and reference texts from the
 * report rows; after that the plug-in walks the same datasets by name, and finish() records how
 * the print ended. The built-in queries find their orders through the numbers stored under key 0,
 * so those must be in place before prepare(). Cells are converted from engine values each time a
 * field is read, and parameters are converted the other way when they are set.
 */
#include "platform/host/CertificateForm.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/base/Text.h"

namespace host {
namespace {

// Column names are ASCII: fold a-z without the locale's help.
char foldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The orders the host selected for printing are under key 0 of the key table.
constexpr const char* kPedidosSelecionados =
    "(SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 0)";

// Yields one row per invoice item. The inner joins drop an order that has no invoice, while the
// left joins keep one without a customer or a ROMANEIO row and leave those columns Null. Oracle
// concatenates NULL as empty text, so DESTINO is then "/" and not Null, and an item without lots
// still gets its PROD and VAL labels. Some columns appear under two aliases, so a field can be
// asked for by either name. The ordering also decides which row supplies the reference texts in
// takeReportValues.
std::string relatorioSql() {
    return std::string(R"(SELECT TO_CHAR(NS.NOTA_SAIDA) AS NOTAS,
       CLI.NOME AS CONSIGNATARIO,
       CLI.CIDADE || '/' || CLI.UF AS DESTINO,
       PROD.DESCRICAO,
       ISP.PESO,
       ISP.QUANTIDADE,
       CASE WHEN PROD.CODIGO_UNIDADE_MEDIDA = 'CX' THEN 'CAIXAS' ELSE 'PECAS' END AS NATUREZA_VOLUME,
       TO_CHAR(EMP.SIF) AS SIF,
       TO_CHAR(EMP.SIF) AS SIF_EMPRESA,
       CLI.FANTASIA AS NOME_FANTASIA,
       EMP.MARCA,
       EMP.RAZAO_SOCIAL AS REMETENTE,
       EMP.RAZAO_SOCIAL AS EMBARCADOR,
       EMP.PONTO_EMBARQUE,
       EMP.ESTABELECIMENTO_ORIGEM,
       ROM.NUMERO_LACRE,
       ROM.HORA_LACRE,
       ROM.PLACA_VEICULO AS PLACAS,
       ROM.PLACA_VEICULO,
       ROM.MEIO_TRANSPORTE,
       EMP.CIDADE,
       NS.DATA_EMISSAO,
       P.SEQUENCIAL_PEDIDO,
       ISP.SEQUENCIAL_PRODUTO,
       P.CODIGO_EMPRESA,
       P.OBSERVACAO_CERTIFICADO,
       (SELECT 'PROD: ' || TO_CHAR(MIN(IPL.DATA_PRODUCAO), 'DD/MM/YYYY') || ' VAL: ' ||
               TO_CHAR(MAX(IPL.DATA_VALIDADE), 'DD/MM/YYYY')
          FROM QUARN_VEN.ITEM_PEDIDO IP, QUARN_VEN.ITEM_PEDIDO_LOTE IPL
         WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
           AND IP.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
           AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) AS PRODUCAO_VALIDADE_PRODUTO,
       ISP.QUANTIDADE AS NUMERO_VOLUMES,
       PROD.CODIGO_UNIDADE_MEDIDA AS EMBALAGEM
  FROM QUARN_MAT.NOTA_SAIDA NS
  JOIN QUARN_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN QUARN_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  JOIN QUARN_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
  JOIN QUARN_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN QUARN_VEN.ENTIDADE CLI ON CLI.CODIGO_ENTIDADE = P.CODIGO_CLIENTE
  LEFT JOIN QUARN_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
 WHERE NS.SEQUENCIAL_PEDIDO IN )") +
           kPedidosSelecionados + R"(
 ORDER BY P.SEQUENCIAL_PEDIDO, ISP.SEQUENCIAL_ITEM_SAIDA)";
}

// MIN keeps this a single value usable after "=", even when the orders belong to several
// companies: codes 3 and 7 give 3. With no order under key 0 it is NULL, the comparison matches
// nothing, and the query around it returns no row.
std::string empresaDosPedidos() {
    return std::string(
               "(SELECT MIN(P.CODIGO_EMPRESA) FROM QUARN_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO "
               "IN ") +
           kPedidosSelecionados + ")";
}

// The column's kind matters as well as the cell's own type, because a date or decimal column can
// deliver a whole number as an integer. An integer cell 45000 becomes a date-time in a Date
// column, a float in a Decimal column and an integer elsewhere. A decimal column thus gives the
// same kind for 3 as for 3.5.
print::FormValue toFormValue(const erpdb::Value& value, erpdb::ColumnKind kind) {
    switch (value.type()) {
        case erpdb::ValueType::Null:
            return {};
        case erpdb::ValueType::Integer:
            if (kind == erpdb::ColumnKind::Date)
                return print::FormValue::ofDateTime(value.asDouble());
            if (kind == erpdb::ColumnKind::Decimal)
                return print::FormValue::ofFloat(value.asDouble());
            return print::FormValue::ofInteger(value.integer());
        case erpdb::ValueType::Real:
            if (kind == erpdb::ColumnKind::Date) return print::FormValue::ofDateTime(value.real());
            return print::FormValue::ofFloat(value.real());
        case erpdb::ValueType::Text:
            return print::FormValue::ofText(value.text());
        // The form values produced here have no binary kind, so a blob reads as Null.
        case erpdb::ValueType::Blob:
            return {};
    }
    return {};
}

// The engine value keeps less than the form value: a Boolean is bound as its integer and a
// DateTime as its plain number, so the SQL text must expect numbers there.
erpdb::Value toEngineValue(const print::FormValue& value) {
    using Kind = print::FormValue::Kind;
    switch (value.kind) {
        case Kind::Null:
            return {};
        case Kind::Integer:
        case Kind::Boolean:
            return erpdb::Value(value.integer);
        case Kind::Float:
        case Kind::DateTime:
            return erpdb::Value(value.number);
        case Kind::Text:
            return erpdb::Value(value.text);
    }
    return {};
}

// A report value as a number: Null (an item without weight) counts as 0.
double number(const print::FormValue& value) {
    switch (value.kind) {
        case print::FormValue::Kind::Integer:
            return static_cast<double>(value.integer);
        case print::FormValue::Kind::Float:
            return value.number;
        // Text, Boolean and DateTime values also add 0 to a sum instead of failing.
        default:
            return 0;
    }
}

// The constructor creates an edit for each name here, and text() and setText() throw for an edit
// outside this list, so a new edit has to be added here first. Lookups are case-sensitive.
const char* const kEdits[] = {
    "edit_notas",
    "edit_consignatario",
    "edit_destino",
    "edit_remetente",
    "edit_embarcador",
    "EdtSIF",
    "edSerie",
    "edGrau1",
    "edGrau2",
    "edVias",
    "edtPontoEmbarque",
    "edtMarca",
    "edtEstabelecimentoOrigem",
    "edtRemetente",
    "edtEmbarcador",
    "edObsGeral",
};

}  // namespace

// Only stores its arguments; nothing runs until open(). The connection is held by reference and
// must outlive the dataset.
FormQuery::FormQuery(erpdb::Connection& connection, std::string name, std::string sql)
    : connection_(connection), name_(std::move(name)), sql_(std::move(sql)) {}

// A print opens the same report text again for every document: it stays prepared in the session,
// and its rows are read into the storage of the rows read before.
void FormQuery::open() {
    erpdb::CachedStatement statement = connection_.cachedStatement(sql_);
    for (const auto& p : parameters_) statement->bind(p.name, p.value);
    std::vector<erpdb::ResultColumn> columns = resultColumnsOf(*statement);
    // Reading goes into spare_ while rows_ is still untouched, so an exception from the query
    // leaves the previous rows, columns and position usable. Swapping before the read would lose
    // that.
    readRows(*statement, spare_);
    std::swap(rows_, spare_);
    resultColumns_ = std::move(columns);
    columns_.clear();
    // emplace keeps the first entry, so when two columns have the same name apart from case, the
    // leftmost one answers for it.
    for (std::size_t i = 0; i < resultColumns_.size(); ++i)
        columns_.emplace(resultColumns_[i].name, i);
    position_ = 0;
    active_ = true;
}

void FormQuery::readRows(erpdb::Statement& statement, Rows& into) {
    const auto columns = static_cast<std::size_t>(statement.columnCount());
    std::vector<erpdb::ValueView> views(columns);
    // Resetting the count without clearing the vector lets old rows be overwritten in place. After
    // a result of 5 rows, one of 3 leaves count at 3 and rows.size() at 5, so code must go by
    // count; the last two rows are leftovers.
    into.count = 0;
    while (statement.step()) {
        if (into.count == into.rows.size()) into.rows.emplace_back();
        auto& row = into.rows[into.count++];
        // A reused row may come from an SQL text with a different number of columns.
        row.resize(columns);
        statement.viewRow(views);
        for (std::size_t i = 0; i < columns; ++i) row[i].assign(views[i]);
    }
}

std::vector<erpdb::ResultColumn> FormQuery::resultColumnsOf(const erpdb::Statement& statement) {
    std::vector<erpdb::ResultColumn> columns;
    for (int i = 0; i < statement.columnCount(); ++i)
        columns.push_back({statement.columnName(i), statement.columnType(i)});
    return columns;
}

// The SQL text, the parameters and the row storage survive, so open() can run the same query
// again. Column names are dropped, so field() throws for every name until then.
void FormQuery::close() {
    rows_.count = 0;
    resultColumns_.clear();
    columns_.clear();
    position_ = 0;
    active_ = false;
}

// Parameters belong to the text they were set for and are dropped with it. The order for a caller
// is therefore setSql, setParameter, then open; the new text is not run here.
void FormQuery::setSql(std::string_view sql) {
    close();
    sql_ = std::string(sql);
    parameters_.clear();
}

// Names match without regard to case, and a second call for the same name replaces the value but
// keeps the first spelling. Rows already read do not change; the value is bound at the next
// open().
void FormQuery::setParameter(std::string_view name, const print::FormValue& value) {
    for (auto& bind : parameters_) {
        if (base::asciiUpper(bind.name) == base::asciiUpper(name)) {
            bind.value = toEngineValue(value);
            return;
        }
    }
    parameters_.push_back({std::string(name), toEngineValue(value)});
}

void FormQuery::next() {
    if (position_ < recordCount()) ++position_;
}

bool FormQuery::eof() const {
    return position_ >= recordCount();
}

// Record numbers start at 0, and the count itself is a valid position meaning the end. With 3
// rows, moveTo(7) stops at 3, where eof() is true, and moveTo(-1) goes to 0.
void FormQuery::moveTo(int recordNumber) {
    position_ = std::clamp(recordNumber, 0, recordCount());
}

// Eight bytes at a time, bit 5 of every byte cleared: a-z hash as A-Z (other bytes that differ
// only in that bit hash alike too; NoCaseEqual tells them apart).
std::size_t FormQuery::NoCaseHash::operator()(std::string_view name) const {
    constexpr std::uint64_t kFold = 0xDFDFDFDFDFDFDFDFull;
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    // Starting from the length separates names whose bytes look the same once the tail is padded
    // with zeros.
    std::uint64_t hash = name.size();
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        // memcpy reads the eight bytes without requiring the name to be aligned.
        std::uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        hash = (hash ^ (word & kFold)) * kMix;
        // Multiplication carries differences only towards the high bits; the shift brings them
        // back down before the next word is mixed in.
        hash ^= hash >> 29;
    }
    // Takes the 0 to 7 bytes the loop left over. A 10-character name has one full word and 2 tail
    // bytes; "PESO" skips the loop and is hashed here entirely.
    std::uint64_t tail = 0;
    std::memcpy(&tail, name.data() + i, name.size() - i);
    hash = (hash ^ (tail & kFold)) * kMix;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

bool FormQuery::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
    // The layouts name the columns as the query does: the plain comparison settles most.
    return a.size() == b.size() &&
           (a == b || std::equal(a.begin(), a.end(), b.begin(),
                                 [](char x, char y) { return foldCase(x) == foldCase(y); }));
}

// The pointer refers into columns_ and is valid only until the next open(), close() or setSql().
const std::size_t* FormQuery::column(std::string_view name) const {
    auto found = columns_.find(name);
    return found == columns_.end() ? nullptr : &found->second;
}

bool FormQuery::hasField(std::string_view name) const {
    return column(name) != nullptr;
}

// The name is checked before the rows, so an unknown field throws even when the result is empty,
// and a misspelt name is not mistaken for a Null.
print::FormValue FormQuery::field(std::string_view name) const {
    const std::size_t* i = column(name);
    if (i == nullptr)
        throw std::runtime_error(name_ + ": Field '" + std::string(name) + "' not found");
    // At the end the last row stays current, as a dataset reads it; with no row every field is
    // Null.
    if (rows_.count == 0) return {};
    // With 3 rows and the position at 3, min(3, 2) reads row 2. The empty case has returned above,
    // so the index cannot be negative.
    const auto row = static_cast<std::size_t>(std::min(position_, recordCount() - 1));
    return toFormValue(rows_.rows[row][*i], resultColumns_[*i].type.kind);
}

CertificateForm::CertificateForm(erpdb::Connection& connection)
    : HostForm("TF_CertificadoInspecao"),
      rdprint1_({44, 136, print::LinesPerInch::Seis, print::Pitch::S17cpp, false}),
      rdprint2_({66, 92, print::LinesPerInch::Seis, print::Pitch::S10cpp, false}) {
    // The name serves both as the key for dataset() and as the prefix of the dataset's own error
    // messages.
    auto add = [&](const char* name, std::string sql) {
        datasets_.emplace(name, std::make_unique<FormQuery>(connection, name, std::move(sql)));
    };
    add("Q_Relatorio", relatorioSql());
    add("Q_Empresa",
        "SELECT CIDADE, RAZAO_SOCIAL AS NOME_EMPRESA FROM QUARN_FIS.EMPRESA WHERE CODIGO_EMPRESA "
        "= " +
            empresaDosPedidos());
    add("Q_Verifica_Imprime_Dados",
        "SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA FROM QUARN_FIS.EMPRESA WHERE "
        "CODIGO_EMPRESA = " +
            empresaDosPedidos());
    add("Q_SIF",
        std::string(
            "SELECT DISTINCT LE.CODIGO_SIF AS SIF FROM QUARN_VEN.ITEM_PEDIDO IP, "
            "QUARN_VEN.ITEM_PEDIDO_LOTE IPL, QUARN_PCP.LOTE_ENTRADA LE "
            "WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
            "AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE AND IP.SEQUENCIAL_PEDIDO IN ") +
            kPedidosSelecionados + " ORDER BY 1");
    // Row numbers in selected_ count through this result, so its ordering decides which order each
    // number means.
    add("Q_Pedidos",
        std::string(
            "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, "
            "P.OBSERVACAO_CERTIFICADO FROM QUARN_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO IN ") +
            kPedidosSelecionados + " ORDER BY P.SEQUENCIAL_PEDIDO");
    for (const char* name : kEdits) edits_.emplace(name, "");
    edits_["edVias"] = "0";
    memo1_.setWrapWidth(72);
    checks_ = {{"CheckBox1", false}, {"CheckBox2", false}};
    radioGroups_ = {{"AdrockRadioGroup1", 0}};
    dateTimes_ = {{"edit_data_emissao", 0}, {"AdrockDateTimeEdit3", 0}};
    using V = print::FormValue;
    // This is the complete set of public values: value() and setValue() throw for other names, so
    // a value a plug-in needs must have its entry here.
    values_ = {
        // clang-format off
        {"ColunaInicial", V::ofInteger(0)},       {"Diversos", V::ofBoolean(false)},
        {"DiversosAvaliado", V::ofBoolean(false)}, {"ConsignatarioReferencia", V::ofText("")},
        {"DestinoReferencia", V::ofText("")},      {"ConsignatarioAtual", V::ofText("")},
        {"DestinoAtual", V::ofText("")},           {"PrimeiroConsignatario", V::ofText("")},
        {"PrimeiroDestino", V::ofText("")},        {"QuantidadeAcumulada", V::ofFloat(0)},
        {"PesoAcumulado", V::ofFloat(0)},          {"QuantidadeTotal", V::ofFloat(0)},
        {"PesoTotal", V::ofFloat(0)},              {"NumeroDocumento", V::ofInteger(0)},
        {"QuantidadePedidos", V::ofInteger(0)},    {"OpcaoLayout", V::ofInteger(0)},
        // clang-format on
    };
}

void CertificateForm::prepare() {
    // All datasets are opened before any is read, because the order count and the report values
    // below need their rows.
    for (auto& [name, query] : datasets_) query->open();
    auto& pedidos = *datasets_.at("Q_Pedidos");
    values_["QuantidadePedidos"] = print::FormValue::ofInteger(pedidos.recordCount());
    // Without a selection, 3 orders give rows 0, 1 and 2.
    if (selected_.empty()) {  // the orders of key 0 are the ones the user selected in DBGrid2
        for (int row = 0; row < pedidos.recordCount(); ++row) selected_.push_back(row);
    }
    takeReportValues();
    values_["Diversos"] = print::FormValue::ofBoolean(false);
    values_["DiversosAvaliado"] = print::FormValue::ofBoolean(false);
    clearOutcome();
    finished_ = false;
}

// Needs Q_Relatorio open with CONSIGNATARIO and DESTINO among its columns, even when it has no
// rows; the texts are then empty and the totals 0. Weights of 10.5, Null and 4 add up to 14.5.
void CertificateForm::takeReportValues() {
    auto& relatorio = *datasets_.at("Q_Relatorio");
    double weight = 0, quantity = 0;
    for (relatorio.first(); !relatorio.eof(); relatorio.next()) {
        weight += number(relatorio.field("PESO"));
        quantity += number(relatorio.field("QUANTIDADE"));
    }
    // The loop ends past the last row, where field() still answers with the last row's values.
    // Without this step the reference pair would come from the last row, and the print would find
    // the dataset at its end.
    relatorio.first();
    const auto text = [&](const char* field) {
        const auto v = relatorio.field(field);
        return print::FormValue::ofText(v.isNull() ? std::string() : v.text);
    };
    values_["ConsignatarioReferencia"] = text("CONSIGNATARIO");
    values_["DestinoReferencia"] = text("DESTINO");
    // The second reference pair, which the billing method "METODO_C" compares with, is the first
    // row's of this print too: no pair of an earlier print stays.
    values_["PrimeiroConsignatario"] = text("CONSIGNATARIO");
    values_["PrimeiroDestino"] = text("DESTINO");
    values_["PesoTotal"] = print::FormValue::ofFloat(weight);
    values_["QuantidadeTotal"] = print::FormValue::ofFloat(quantity);
}

void CertificateForm::setChecked(std::string_view control, bool checked) {
    auto found = checks_.find(control);
    // missing() does not return, so the iterator is valid below. The other lookups by name rely on
    // the same.
    if (found == checks_.end()) missing(control);
    found->second = checked;
}

void CertificateForm::setItemIndex(std::string_view control, int index) {
    auto found = radioGroups_.find(control);
    if (found == radioGroups_.end()) missing(control);
    found->second = index;
}

void CertificateForm::setDateTime(std::string_view control, double value) {
    auto found = dateTimes_.find(control);
    if (found == dateTimes_.end()) missing(control);
    found->second = value;
}

// The numbers are stored unchecked. An empty list makes the next prepare() select every order.
void CertificateForm::selectRows(std::string_view grid, std::vector<int> rows) {
    if (grid != "DBGrid2") missing(grid);
    selected_ = std::move(rows);
}

print::FormPrinter& CertificateForm::printer(std::string_view name) {
    if (name == "RDprint1") return rdprint1_;
    if (name == "RDprint2") return rdprint2_;
    missing(name);
}

std::string CertificateForm::text(std::string_view control) const {
    if (control == "Memo1") return memo1_.text();
    if (control == "DBMemo1") {
        const auto& pedidos = *datasets_.at("Q_Pedidos");
        // field() would throw on a closed dataset, so the memo reads as empty before the first
        // open.
        if (!pedidos.active() || pedidos.isEmpty()) return {};
        const auto v = pedidos.field("OBSERVACAO_CERTIFICADO");
        return v.isNull() ? std::string() : v.text;
    }
    auto found = edits_.find(control);
    if (found == edits_.end()) missing(control);
    return found->second;
}

// DBMemo1 can be read through text() but not written: it is not among the edits, so setting it
// throws.
void CertificateForm::setText(std::string_view control, std::string_view text) {
    if (control == "Memo1") {
        memo1_.setText(std::string(text));
        return;
    }
    auto found = edits_.find(control);
    if (found == edits_.end()) missing(control);
    found->second = std::string(text);
}

bool CertificateForm::checked(std::string_view control) const {
    auto found = checks_.find(control);
    if (found == checks_.end()) missing(control);
    return found->second;
}

int CertificateForm::itemIndex(std::string_view control) const {
    auto found = radioGroups_.find(control);
    if (found == radioGroups_.end()) missing(control);
    return found->second;
}

double CertificateForm::dateTime(std::string_view control) const {
    auto found = dateTimes_.find(control);
    if (found == dateTimes_.end()) missing(control);
    return found->second;
}

std::vector<int> CertificateForm::selectedRows(std::string_view grid) const {
    if (grid != "DBGrid2") missing(grid);
    return selected_;
}

print::FormValue CertificateForm::value(std::string_view name) const {
    auto found = values_.find(name);
    if (found == values_.end()) missing(name);
    return found->second;
}

// The new value replaces the old one whole, including its kind; nothing checks that a float stays
// a float.
void CertificateForm::setValue(std::string_view name, const print::FormValue& value) {
    auto found = values_.find(name);
    if (found == values_.end()) missing(name);
    found->second = value;
}

void CertificateForm::finish(print::PrintOutcome outcome, std::string_view text) {
    HostForm::finish(outcome, text);
    finished_ = true;
}

// The form keeps ownership, so the reference is good only while the form exists.
print::FormDataset& HostForm::dataset(std::string_view name) {
    auto found = datasets_.find(name);
    if (found == datasets_.end()) missing(name);
    return *found->second;
}

std::vector<std::string> HostForm::lines(std::string_view control) const {
    if (control != "Memo1") missing(control);
    return memo1_.lines();
}

void HostForm::deleteLine(std::string_view control, int index) {
    if (control != "Memo1") missing(control);
    memo1_.deleteLine(index);
}

void HostForm::finish(print::PrintOutcome outcome, std::string_view text) {
    outcome_ = outcome;
    outcomeText_ = std::string(text);
}

// Printed is also the resting state, so outcome() alone cannot tell a successful print from one
// that has not reported; CertificateForm::finished() can.
void HostForm::clearOutcome() {
    outcome_ = print::PrintOutcome::Printed;
    outcomeText_.clear();
}

void HostForm::missing(std::string_view name) const {
    throw std::runtime_error(formName_ + ": componente " + std::string(name) + " não encontrado");
}

}  // namespace host

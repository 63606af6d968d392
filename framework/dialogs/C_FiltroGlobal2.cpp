/*
 * Turns rows of criteria typed by the user into a parameterised WHERE condition for a list query.
 * The rows live in an in-memory table that the data controls edit; the handlers keep its values in
 * step with the chosen operator. After the modal dialog closes with OK, Filtro builds one
 * condition line and its parameters per row, opens a trial statement that can return no rows, and
 * only then rewrites and reopens the list. Bad dates and other bad criteria travel as two separate
 * exceptions, so that each gets its own message.
 */
#include "framework/dialogs/C_FiltroGlobal2.h"

#include <cstdlib>
#include <regex>

#include "framework/dialogs/MarcadoresSQL.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Kinds.h"

namespace C_FiltroGlobal2 {

namespace {

constexpr ui::ClassInfo kTDBCtrlGrid{"TDBCtrlGrid", &ui::kinds::TCustomControl};

const char* const kDataInvalida = "Data Inválida!\r\nFormato válido : DD/MM/AAAA";
const char* const kErroCriterio = "Erro no Critério de Seleção!";

// The operators of the list, in its alphabetical order, with their SQL.
struct Operador {
    // The text shown in the operator list and stored in OPERADOR; Acrescenta finds the entry by
    // comparing it exactly.
    const char* nome;
    const char* sql;
    // How many typed values the operator takes: one, two, a comma-separated list or none. It
    // selects the branch in Acrescenta.
    enum class Valor { Um, Dois, Lista, Nenhum } valor;
    const char* antes;  // LIKE patterns: what goes around the typed value
    const char* depois;
};
// Fills the drop-down in this order and also drives the SQL, so a new entry appears in both. For
// the LIKE entries, typing "abc" gives "%abc%" for CONTENDO, "%abc" for FINALIZADO and "abc%" for
// INICIADO.
const Operador kOperadores[] = {
    // clang-format off
    {"CONTENDO", "LIKE", Operador::Valor::Um, "%", "%"},
    {"DENTRO", "IN", Operador::Valor::Lista, "", ""},
    {"DIFERENTE", "<>", Operador::Valor::Um, "", ""},
    {"ENTRE", "BETWEEN", Operador::Valor::Dois, "", ""},
    {"FINALIZADO", "LIKE", Operador::Valor::Um, "%", ""},
    {"IGUAL", "=", Operador::Valor::Um, "", ""},
    {"INICIADO", "LIKE", Operador::Valor::Um, "", "%"},
    {"MAIOR", ">", Operador::Valor::Um, "", ""},
    {"MAIOR IGUAL", ">=", Operador::Valor::Um, "", ""},
    {"MENOR", "<", Operador::Valor::Um, "", ""},
    {"MENOR IGUAL", "<=", Operador::Valor::Um, "", ""},
    {"NULO", "IS NULL", Operador::Valor::Nenhum, "", ""},
    // clang-format on
};

// A criterion that cannot be turned into SQL: the trial refuses it like a statement that fails.
struct CriterioInvalido {};
// A typed date that is no DD/MM/AAAA date: refused before the trial with its own message.
struct DataInvalida {};

bool EhTexto(data::FieldType t) {
    return t == data::FieldType::String || t == data::FieldType::Memo;
}
bool EhData(data::FieldType t) {
    return t == data::FieldType::Date || t == data::FieldType::DateTime ||
           t == data::FieldType::Time;
}

// Converts a whole text such as "5/3/2024" to a date, or throws DataInvalida. Day and month may
// have one digit, but the year needs four, so "5/3/24" is refused.
data::DateTime LeData(const std::string& texto) {
    static const std::regex formato(R"((\d{1,2})/(\d{1,2})/(\d{4}))");
    std::smatch m;
    if (!std::regex_match(texto, m, formato)) throw DataInvalida{};
    const int dia = std::stoi(m[1]);
    const int mes = std::stoi(m[2]);
    const int ano = std::stoi(m[3]);
    // February holds 29 here; the leap-year test below refuses that day in other years, so
    // 29/02/2000 passes and 29/02/1900 does not.
    static const int dias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    // The month is checked before it indexes the table; the short-circuit keeps dias[mes - 1]
    // within its twelve entries.
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > dias[mes - 1] ||
        (mes == 2 && dia == 29 && !bissexto)) {
        throw DataInvalida{};
    }
    // Local settings fix the day-month order and the slash, so the result does not depend on the
    // global format settings.
    data::FormatSettings fs;
    fs.shortDateFormat = "dd/mm/yyyy";
    fs.dateSeparator = '/';
    data::DateTime valor;
    if (!data::textToDateTime(texto, valor, fs)) throw DataInvalida{};
    return valor;
}

// SQL notation: optional sign, digits, at most one decimal point.
double LeNumero(const std::string& texto) {
    // Accepts "12", "-3.5", "12." and ".5"; refuses an empty text, "1,5" and "1e3". The check is
    // needed because strtod alone would stop quietly at the first character it cannot read.
    static const std::regex formato(R"([+-]?(\d+(\.\d*)?|\.\d+))");
    if (!std::regex_match(texto, formato)) throw CriterioInvalido{};
    return std::strtod(texto.c_str(), nullptr);
}

// The new condition lines and their parameters.
class Montagem {
  public:
    // The list is kept by reference and used only to look up fields and their types; it must
    // outlive this object.
    explicit Montagem(data::Query& lista) : lista_(lista) {}

    // One criteria row; `primeira` for the first.
    void Acrescenta(bool primeira, const std::string& conector, const std::string& campo,
                    const std::string& operador, const std::string& valor1,
                    const std::string& valor2) {
        // An operator name that matches no entry, an empty one included, leaves this null and the
        // row is refused below.
        const Operador* op = nullptr;
        for (const Operador& o : kOperadores) {
            if (operador == o.nome) op = &o;
        }
        // Only a name that the list itself knows as a field gets past this point and into the
        // statement.
        const data::Field* f = lista_.findField(base::trimSpaces(campo));
        if (op == nullptr || f == nullptr) throw CriterioInvalido{};
        const data::FieldType tipo = f->dataType();
        // The "%" patterns make sense only as text; a number or date field could not bind them.
        if (std::string_view(op->sql) == "LIKE" && !EhTexto(tipo)) throw CriterioInvalido{};

        std::string parte;
        switch (op->valor) {
            case Operador::Valor::Nenhum:
                break;
            case Operador::Valor::Um:
                parte =
                    Parametro(tipo, std::string(op->antes) + base::trimSpaces(valor1) + op->depois);
                break;
            case Operador::Valor::Dois:
                // Each call returns the name tied to its own value, so the pair stays right
                // whichever operand is evaluated first.
                parte = Parametro(tipo, base::trimSpaces(valor1)) + " AND " +
                        Parametro(tipo, base::trimSpaces(valor2));
                break;
            case Operador::Valor::Lista: {
                // For a number field, "10, 20" becomes "(:FILTRO_1, :FILTRO_2)". The loop runs at
                // least once, so an empty value still gives one empty item: text fields bind it,
                // while number and date fields refuse it.
                parte = "(";
                std::size_t inicio = 0;
                const std::string lista = base::trimSpaces(valor1);
                for (bool primeiro = true;; primeiro = false) {
                    const std::size_t virgula = lista.find(',', inicio);
                    std::string item = base::trimSpaces(
                        lista.substr(inicio, virgula == std::string::npos ? std::string::npos
                                                                          : virgula - inicio));
                    // Users may type list items in SQL style: 'A' is bound as A. The length test
                    // keeps a lone quote from counting as both the opening and the closing one.
                    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'')
                        item = item.substr(1, item.size() - 2);
                    parte += (primeiro ? "" : ", ") + Parametro(tipo, item);
                    if (virgula == std::string::npos) break;
                    inicio = virgula + 1;
                }
                parte += ")";
                break;
            }
        }
        // The first row's connector is dropped because its line directly follows "WHERE (". In
        // later rows "OU" gives OR and every other content gives AND.
        const std::string juncao = primeira ? "" : (conector == "OU" ? "OR" : "AND");
        linhas_.push_back(juncao + "  " + MarcadoresSQL::NomeEntreAspas(base::trimSpaces(campo)) +
                          " " + op->sql + " " + parte);
    }

    const std::vector<std::string>& linhas() const { return linhas_; }
    const data::Params& parametros() const { return parametros_; }

  private:
    // Adds a parameter holding the value in the field's type and returns its placeholder. When the
    // conversion throws, the parameter stays behind without a value, which does no harm because
    // Filtro then never binds this set.
    std::string Parametro(data::FieldType tipo, const std::string& valor) {
        // Numbering from the count keeps the names distinct, since parameters are only added: the
        // first is FILTRO_1, the next FILTRO_2.
        const std::string nome = "FILTRO_" + std::to_string(parametros_.count() + 1);
        data::Param& p = parametros_.add(nome);
        if (EhTexto(tipo)) {
            p.setAsString(valor);
        } else if (EhData(tipo)) {
            p.setAsDate(LeData(valor));
        } else {
            p.setAsFloat(LeNumero(valor));
        }
        return ":" + nome;
    }

    data::Query& lista_;
    std::vector<std::string> linhas_;
    data::Params parametros_;
};

// Called after the query has its new statement. The new values go second, so that they win where
// the kept set carries the same name, such as a FILTRO_1 from an earlier filter.
void Vincula(data::Query& q, const data::Params& mantidos, const data::Params& novos) {
    q.params().assignValues(mantidos);
    q.params().assignValues(novos);
}

}  // namespace

const ui::ClassInfo& TDBCtrlGrid::classInfo() const {
    return kTDBCtrlGrid;
}

const ui::ClassInfo& TDBNavigator::classInfo() const {
    return ui::kinds::TDBNavigator;
}

TF_FiltroGlobal2::TF_FiltroGlobal2() {
    setCaption("Filtro");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);

    Q_Criterio_ = std::make_unique<data::MemTable>();
    Q_Criterio_->setName("Q_Criterio");
    Q_Criterio_->addFieldDef("CONECTOR", data::FieldType::String, 2);
    Q_Criterio_->addFieldDef("CAMPO", data::FieldType::String, 30);
    Q_Criterio_->addFieldDef("OPERADOR", data::FieldType::String, 15);
    Q_Criterio_->addFieldDef("VALOR1", data::FieldType::String, 40);
    Q_Criterio_->addFieldDef("VALOR2", data::FieldType::String, 40);
    // The handler reads DBComboBox1, which is still null here, so no row may be inserted before
    // the controls below are built.
    Q_Criterio_->afterInsert = [this](data::Dataset& d) { Q_CriterioAfterInsert(d); };
    Q_Criterio_->open();
    DS_Criterio_ = std::make_unique<data::DataSource>(Q_Criterio_.get());

    QryTeste_ = std::make_unique<data::Query>();
    QryTeste_->setName("QryTeste");
    QryTeste_->setDatabaseName("Data_Base");

    ui::add<ui::Label>(*this, "Label1").parent(*this).caption("Critério de Seleção");
    ui::add<ui::Label>(*this, "Label2").parent(*this).caption("Campo");
    ui::add<ui::Label>(*this, "Label3").parent(*this).caption("Operador");
    ui::add<ui::Label>(*this, "Label4").parent(*this).caption("Valor");

    DBNavigator1 = ui::add<TDBNavigator>(*this, "DBNavigator1").parent(*this);
    DBNavigator1Insert = ui::add<ui::SpeedButton>(*this, "DBNavigator1Insert")
                             .parent(*DBNavigator1)
                             .hint("Insert")
                             .glyph(ui::Glyph::Add)
                             .onClick(this, &TF_FiltroGlobal2::NavegadorInsereClick);
    DBNavigator1Delete = ui::add<ui::SpeedButton>(*this, "DBNavigator1Delete")
                             .parent(*DBNavigator1)
                             .hint("Delete")
                             .glyph(ui::Glyph::Remove)
                             .onClick(this, &TF_FiltroGlobal2::NavegadorExcluiClick);

    DBCtrlGrid1 = ui::add<TDBCtrlGrid>(*this, "DBCtrlGrid1").parent(*this);
    auto lista = [this](const char* nome, const char* campo, std::vector<std::string> itens) {
        ui::DBComboBox& c = ui::add<ui::DBComboBox>(*this, nome).parent(*DBCtrlGrid1);
        c.setStyle(ui::ComboStyle::DropDownList);
        c.setItems(std::move(itens));
        c.setDataSource(DS_Criterio_.get());
        c.setDataField(campo);
        return &c;
    };
    DBComboBox3 = lista("DBComboBox3", "CONECTOR", {"E", "OU"});
    // Starts empty; Filtro fills it with the field names of the list it is called for.
    DBComboBox1 = lista("DBComboBox1", "CAMPO", {});
    std::vector<std::string> operadores;
    // Taking the names from the operator table guarantees that what the user picks is found again
    // by Acrescenta.
    for (const Operador& o : kOperadores) operadores.emplace_back(o.nome);
    DBComboBox2 = lista("DBComboBox2", "OPERADOR", operadores);
    DBComboBox2->onChange.bind(this, &TF_FiltroGlobal2::DBComboBox2Change);
    auto edit = [this](const char* nome, const char* campo) {
        ui::DBEdit& e = ui::add<ui::DBEdit>(*this, nome).parent(*DBCtrlGrid1);
        e.setDataSource(DS_Criterio_.get());
        e.setDataField(campo);
        return &e;
    };
    DBEdit1 = edit("DBEdit1", "VALOR1");
    DBEdit1->onClick.bind(this, &TF_FiltroGlobal2::DBEdit1Click);
    DBEdit2 = edit("DBEdit2", "VALOR2");
    DBEdit2->onClick.bind(this, &TF_FiltroGlobal2::DBEdit2Click);
    DBEdit2->onDblClick.bind(this, &TF_FiltroGlobal2::DBEdit2Click);
    // Bound to entering as well as clicking, so the read-only state is also refreshed when the
    // user arrives by keyboard.
    DBEdit2->onEnter.bind(this, &TF_FiltroGlobal2::DBEdit2Click);

    B_OK = ui::add<ui::SpeedButton>(*this, "B_OK")
               .parent(*this)
               .caption("&OK")
               .bold()
               .onClick(this, &TF_FiltroGlobal2::B_OK1Click);
    B_Cancela = ui::add<ui::SpeedButton>(*this, "B_Cancela")
                    .parent(*this)
                    .caption("&Cancela")
                    .bold()
                    .onClick(this, &TF_FiltroGlobal2::B_Cancela1Click);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

// Gives a new row a usable start: connector "E", operator "IGUAL" and, when the field list has
// nothing selected, the list's first field.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(data::Dataset& d) {
    d.fieldByName("CONECTOR").setAsString("E");
    d.fieldByName("OPERADOR").setAsString("IGUAL");
    if (DBComboBox1->itemIndex() < 0) d.fieldByName("CAMPO").setAsString(CampoDefault);
}

// Drops values the new operator does not use. NULO clears both, since it is also different from
// ENTRE; the others except ENTRE clear only VALOR2.
void TF_FiltroGlobal2::DBComboBox2Change(ui::Component*) {
    const std::string operador = DBComboBox2->text();
    // Outside an edit or insert the row is left untouched, so a change of the shown text alone
    // does not alter stored criteria.
    if (!Q_Criterio_->isActive() || Q_Criterio_->state() == data::DatasetState::Browse) return;
    if (operador == "NULO") Q_Criterio_->fieldByName("VALOR1").clear();
    if (operador != "ENTRE") Q_Criterio_->fieldByName("VALOR2").clear();
}

void TF_FiltroGlobal2::DBEdit1Click(ui::Component*) {
    DBEdit1->setReadOnly(DBComboBox2->text() == "NULO");
}

void TF_FiltroGlobal2::DBEdit2Click(ui::Component*) {
    DBEdit2->setReadOnly(DBComboBox2->text() != "ENTRE");
}

// Only closes the dialog; the criteria are read and applied in Filtro once showModal returns.
void TF_FiltroGlobal2::B_OK1Click(ui::Component*) {
    setModalResult(ui::ModalResult::OK);
}

void TF_FiltroGlobal2::B_Cancela1Click(ui::Component*) {
    setModalResult(ui::ModalResult::Cancel);
}

void TF_FiltroGlobal2::NavegadorInsereClick(ui::Component*) {
    Q_Criterio_->insert();
}

void TF_FiltroGlobal2::NavegadorExcluiClick(ui::Component*) {
    if (!Q_Criterio_->isEmpty()) Q_Criterio_->remove();
}

// Any exception becomes false and its text is dropped, so the caller can show only a general
// message. The query is closed on both paths and can be reused for the next trial.
bool TF_FiltroGlobal2::TestaSQL(data::Query& query) {
    try {
        query.open();
        query.close();
        return true;
    } catch (...) {
        query.close();
        return false;
    }
}

void TF_FiltroGlobal2::Filtro(data::Query& MTable) {
    DBComboBox1->setItems(MTable.fieldNames());
    // Q_CriterioAfterInsert uses this for new rows; it is empty when the list has no fields.
    CampoDefault = MTable.fieldCount() > 0 ? MTable.field(0).fieldName() : std::string();
    // Copied before anything changes, because both the trial and the list need these values again
    // under their new statements.
    ParametersValues = MTable.params();
    const std::vector<std::string> linhas = MTable.sql().lines();
    if (!Q_Criterio_->isActive()) Q_Criterio_->open();
    Q_Criterio_->first();
    // Cleared up front, so that cancelling, a refusal or an exception all leave it false.
    OK = false;

    // Empties the kept parameters on every way out, including an exception from the list's
    // reopening.
    struct Limpa {
        data::Params& p;
        ~Limpa() { p.clear(); }
    } limpa{ParametersValues};

    setModalResult(ui::ModalResult::None);
    if (showModal() != ui::ModalResult::OK) return;
    // Settles the row still being edited, so that the last criterion typed is settled before the
    // rows are walked.
    Q_Criterio_->checkBrowseMode();

    // Only the query part and the sort are taken over below, so a new filter replaces the previous
    // condition instead of adding to it.
    const MarcadoresSQL::SqlCortado cortado = MarcadoresSQL::CortaFiltro(linhas);
    Montagem montagem(MTable);
    bool valido = true;
    // The first bad row ends the loop and decides the message. A bad date returns at once; any
    // other bad criterion only clears valido, which skips the trial and leads to the common
    // refusal below.
    try {
        Q_Criterio_->first();
        for (bool primeira = true; !Q_Criterio_->eof(); Q_Criterio_->next(), primeira = false) {
            const data::Dataset& c = *Q_Criterio_;
            montagem.Acrescenta(
                primeira, c.fieldByName("CONECTOR").asString(), c.fieldByName("CAMPO").asString(),
                c.fieldByName("OPERADOR").asString(), c.fieldByName("VALOR1").asString(),
                c.fieldByName("VALOR2").asString());
        }
    } catch (const DataInvalida&) {
        ui::messageDlg(kDataInvalida, ui::MessageKind::Error, ui::Buttons::OK);
        return;
    } catch (const CriterioInvalido&) {
        valido = false;
    }

    std::vector<std::string> novas = cortado.consulta;
    const bool temCriterios = !montagem.linhas().empty();
    // Two rows could give "WHERE (", then "NOME" LIKE :FILTRO_1, then OR "UF" = :FILTRO_2, then
    // ")". With no rows nothing is added, and OK reopens the list without a condition from this
    // dialog.
    if (temCriterios) {
        novas.emplace_back(MarcadoresSQL::ClausulaWhere);
        novas.emplace_back("WHERE (");
        novas.insert(novas.end(), montagem.linhas().begin(), montagem.linhas().end());
        novas.emplace_back(")");
    }

    if (valido) {
        std::vector<std::string> teste = novas;
        // The false condition lets the database check names and types without returning rows. AND
        // binds tighter than OR, so without the brackets "a OR b AND 1 = 0" would still return the
        // rows of a.
        teste.emplace_back(temCriterios ? "AND 1 = 0" : "WHERE 1 = 0");
        QryTeste_->sql().setLines(teste);
        Vincula(*QryTeste_, ParametersValues, montagem.parametros());
        valido = TestaSQL(*QryTeste_);
    }
    if (!valido) {
        ui::messageDlg(kErroCriterio, ui::MessageKind::Error, ui::Buttons::OK);
        return;
    }

    // The sort was left out of the trial and must follow the conditions in the final statement.
    novas.insert(novas.end(), cortado.ordenacao.begin(), cortado.ordenacao.end());
    MTable.sql().setLines(novas);
    Vincula(MTable, ParametersValues, montagem.parametros());
    MTable.open();
    // Reached only when the reopening did not throw, so true means that the list runs the new
    // statement.
    OK = true;
}

}  // namespace C_FiltroGlobal2

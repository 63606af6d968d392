/*
 * Holds a hand-typed certificate in memory and in a temporary table, and serves it to a print
 * export through the PrintForm interface. Header texts live in edits_ and memo1_, while product
 * lines go through the connection into the table that Q_Certificado_Avulsa reads back. Product
 * lines are therefore added before prepare opens the queries, and the export runs after that.
 * Names the form does not have end in missing, which the methods rely on not to return.
 */
#include "platform/host/StandaloneCertificateForm.h"

#include "platform/ui/Utf8.h"

namespace host {
namespace {

// The edits turn what is typed into upper case (ASCII and the Latin-1 letters).
std::string upperCase(std::string_view text) {
    // Accented letters take two bytes in UTF-8, so the case change works on decoded code points,
    // not bytes.
    std::u32string chars = ui::utf8::decode(text);
    for (char32_t& c : chars) {
        // Lower and upper case lie 0x20 apart in both ranges: U+00E3 (ã) becomes U+00C3 (Ã).
        // U+00F7 is the division sign and would turn into the multiplication sign; U+00FF (ÿ)
        // stays, as its capital lies outside Latin-1.
        if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 0x20;
    }
    return ui::utf8::encode(chars);
}

}  // namespace

StandaloneCertificateForm::StandaloneCertificateForm(erpdb::Connection& connection,
                                                     std::int64_t company)
    : HostForm("TF_CertificadoInspecaoAvulsa"),
      connection_(connection),
      rdprint1_({44, 136, print::LinesPerInch::Seis, print::Pitch::S17cpp, true}) {
    // The description is the composition's, else the product's certificate text, else its
    // invoicing text. The LEFT JOIN keeps lines whose product has no composition, whereas a line
    // whose product is not in PRODUTO drops out. Sorting by the line number gives the order of
    // typing.
    datasets_.emplace(
        "Q_Certificado_Avulsa",
        std::make_unique<FormQuery>(
            connection, "Q_Certificado_Avulsa",
            "SELECT T.ID_CERTIFICADO_AVULSA, T.SEQUENCIAL_PRODUTO,"
            "       NVL(C.DESCRICAO, NVL(P.DESCRICAO_CERTIFICADO, P.DESCRICAO_FATURAMENTO)) "
            "DESCRICAO,"
            "       T.PESO, T.VOLUME, T.NATUREZA"
            "  FROM QUARN_VEN.TEMP_CERTIFICADO_AVULSA T"
            "  JOIN QUARN_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO"
            "  LEFT JOIN QUARN_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = "
            "T.SEQUENCIAL_PRODUTO"
            " ORDER BY T.ID_CERTIFICADO_AVULSA"));
    datasets_.emplace(
        "Q_Empresa",
        std::make_unique<FormQuery>(connection, "Q_Empresa",
                                    "SELECT CODIGO_EMPRESA, CIDADE || ' - ' || UF DESCRICAO_CIDADE "
                                    "FROM QUARN_FIS.EMPRESA WHERE CODIGO_EMPRESA = " +
                                        std::to_string(company)));
    // These keys are the complete set of edits: text and setText refuse other names apart from
    // Memo1. The defaults are stored as written, without passing through upperCase.
    edits_ = {{"Edit1", ""},         {"Edit2", ""},   {"Edit3", "PLACA: "}, {"Edit4", ""},
              {"Edit5", "00:00:00"}, {"Edit6", ""},   {"Edit7", "03"},      {"Edit8", ""},
              {"Edit9", "1"},        {"Edit10", "0"}, {"Edit11", "GRAUS"},  {"Edit12", ""},
              {"Edit13", ""},        {"Edit14", ""},  {"Edit15", ""}};
}

void StandaloneCertificateForm::addProduct(std::int64_t product, double weight, double volume,
                                           const std::string& kind) {
    // nextLine_ starts at 1 for each form object and rises with every call, so the first product
    // gets 1 and the second 2, the order in which the query returns them.
    connection_.execute(
        "INSERT INTO QUARN_VEN.TEMP_CERTIFICADO_AVULSA (ID_CERTIFICADO_AVULSA, SEQUENCIAL_PRODUTO, "
        "PESO, VOLUME, "
        "NATUREZA) VALUES (:i, :p, :w, :v, :n)",
        // clang-format off
        {{"i", erpdb::Value(nextLine_++)},
         {"p", erpdb::Value(product)},
         {"w", erpdb::Value(weight)},
         {"v", erpdb::Value(volume)},
         // clang-format on
         {"n", erpdb::Value(kind)}});
}

void StandaloneCertificateForm::prepare() {
    for (auto& [name, query] : datasets_) query->open();
    // Drops the outcome of an earlier print, so that the next one starts afresh.
    clearOutcome();
}

print::FormPrinter& StandaloneCertificateForm::printer(std::string_view name) {
    if (name != "RDprint1") missing(name);
    return rdprint1_;
}

std::string StandaloneCertificateForm::text(std::string_view control) const {
    if (control == "Memo1") return memo1_.text();
    auto found = edits_.find(control);
    if (found == edits_.end()) missing(control);
    return found->second;
}

void StandaloneCertificateForm::setText(std::string_view control, std::string_view text) {
    // The memo keeps its text as given; only the edits are put into upper case.
    if (control == "Memo1") {
        memo1_.setText(std::string(text));
        return;
    }
    auto found = edits_.find(control);
    if (found == edits_.end()) missing(control);
    // Replaces the text of an existing edit, defaults included: setting Edit3 to "abc" leaves
    // "ABC", without the "PLACA: " it started with.
    found->second = upperCase(text);
}

// This form offers no check boxes, item lists, dates, grids or named values, so this method and
// those below refuse every name.
bool StandaloneCertificateForm::checked(std::string_view control) const {
    missing(control);
}
int StandaloneCertificateForm::itemIndex(std::string_view control) const {
    missing(control);
}
double StandaloneCertificateForm::dateTime(std::string_view control) const {
    missing(control);
}

std::vector<int> StandaloneCertificateForm::selectedRows(std::string_view grid) const {
    missing(grid);
}
print::FormValue StandaloneCertificateForm::value(std::string_view name) const {
    missing(name);
}
// Even NumeroDocumento is refused here; what is to be printed has to arrive through setText and
// addProduct.
void StandaloneCertificateForm::setValue(std::string_view name, const print::FormValue&) {
    missing(name);
}

}  // namespace host

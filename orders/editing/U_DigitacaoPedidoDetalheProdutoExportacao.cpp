// The export-reference dialog: its controls on the item form's references, the entry-note search
// and the note's details taken when the note is typed.

#include "orders/editing/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "framework/Consultas.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keys.h"

namespace U_DigitacaoPedidoDetalheProdutoExportacao {

// Edits one entry-note reference through controls bound to the dataset behind referencias_, which
// holds the typed state. A note key arrives by typing, or by btnNE or F3, which run the search
// built by PesquisaNotas and write the chosen key into the row. Both ways end in
// edtNotaEntradaExit, which looks the note up and copies its details into the same row. The
// product code and item key are asked for through callbacks at each search, so they follow what
// the item form holds at that moment.
TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

namespace {

// The LEFT JOIN keeps a note whose supplier row is missing. TRUNC lets an operation code with
// decimals match its whole part, so 1501.02 counts as 1501. The column names must stay equal to
// the ones edtNotaEntradaExit copies.
constexpr const char* kNotaDeEntrada =
    "SELECT NE.NOTA_ENTRADA, NE.DATA_ENTRADA, NE.SERIE, F.CODIGO_FORNECEDOR || '-' || "
    "F.RAZAO_SOCIAL FORNECEDOR FROM QUARN_MAT.NOTA_ENTRADA NE LEFT JOIN QUARN_MAT.FORNECEDOR F ON "
    "F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND "
    "EXISTS (SELECT 1 FROM QUARN_MAT.ITEM_ENTRADA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = "
    "NE.SEQUENCIAL_NOTA_ENTRADA AND TRUNC(IE.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501))";

// The search resumes after the inserted value, so a value that contains the mark is not replaced
// again. With "a{X}b{X}" and "12", the first match is at 1, the search goes on from 3, and the
// result is "a12b12". The mark must not be empty, or the loop would not end.
void substitui(std::string& texto, const std::string& marca, const std::string& valor) {
    for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p))
        texto.replace(p, marca.size(), valor), p += valor.size();
}

}  // namespace

// The data source is kept by reference and must outlive the dialog. The two callbacks are only
// stored here; PesquisaNotas calls them.
TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(
    data::DataSource& referencias, std::function<std::string()> codigoProduto,
    std::function<double()> item)
    : referencias_(referencias), codigoProduto_(std::move(codigoProduto)), item_(std::move(item)) {
    setCaption("Detalhe Itens Exportação");
    auto rotulo = [this](const char* nome, const char* legenda) {
        ui::add<ui::Label>(*this, nome).parent(*this).caption(legenda);
    };
    auto edit = [this](const char* nome, const char* campo) {
        return &ui::add<ui::DBEdit>(*this, nome).parent(*this).field(referencias_, campo).get();
    };
    auto texto = [this](const char* nome, const char* campo) {
        return &ui::add<ui::DBText>(*this, nome).parent(*this).field(referencias_, campo).get();
    };
    rotulo("lbNotaEntrada", "Chave Nota de Entrada");
    edtNotaEntrada = edit("edtNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA");
    btnNE = ui::add<ui::SpeedButton>(*this, "btnNE")
                .parent(*this)
                .size(23, 22)
                .glyph(ui::Glyph::Search);
    rotulo("lbNumeroRE", "Número R.E.");
    edtNumeroRE = edit("edtNumeroRE", "NUMERO_RE");
    rotulo("lbQuantidadeExportada", "Quantidade Exportada");
    edtQuantidadeExportada = edit("edtQuantidadeExportada", "QUANTIDADE_EXPORTADA");
    rotulo("lbDocumento", "Nota de Entrada");
    DBTextNotaEntrada = texto("DBTextNotaEntrada", "NOTA_ENTRADA");
    rotulo("lbSerie", "Série");
    DBTextSerie = texto("DBTextSerie", "SERIE");
    rotulo("lbDataEntrada", "Data de Entrada");
    DBTextDataEntrada = texto("DBTextDataEntrada", "DATA_ENTRADA");
    rotulo("lbFornecedor", "Fornecedor");
    DBTextFornecedor = texto("DBTextFornecedor", "FORNECEDOR");
    FirstTabField = edtNotaEntrada;

    btnNE->onClick.set([this](ui::Component* s) { btnNEClick(s); });
    edtNotaEntrada->onExit.set([this](ui::Component* s) { edtNotaEntradaExit(s); });
    // The key comes by reference, and clearing it marks F3 as handled once the search is about to
    // open.
    edtNotaEntrada->onKeyDown.set([this](ui::Component* s, ui::Key& key, ui::Shift) {
        if (key != ui::Key::F3) return;
        key = ui::Key::None;
        btnNEClick(s);
    });
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalheProdutoExportacao::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalheProdutoExportacao;
}

// Looks the field up on each call instead of keeping a reference, because the item form closes and
// reopens this dataset between uses.
data::Field& TF_DigitacaoPedidoDetalheProdutoExportacao::Campo(const char* nome) const {
    return referencias_.dataset()->fieldByName(nome);
}

std::string TF_DigitacaoPedidoDetalheProdutoExportacao::PesquisaNotas() const {
    std::string sql = SqlPedidoDetalhe::NotasEntradaExportacao;
    substitui(sql, "{PRODUTO}", U_DigitacaoPedidoDetalheProduto::Literal(codigoProduto_()));
    // The "0" format writes the key without decimals, so 15.0 enters the SQL as 15.
    substitui(sql, "{ITEM}", data::formatFloat("0", item_()));
    return sql;
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick(ui::Component*) {
    if (edtNotaEntrada->canFocus()) edtNotaEntrada->setFocus();
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        PesquisaNotas(), 1, 1, 1, C_PesquisaGlobal5::pgSingle);
    // Closing the search without a choice leaves the row as it was.
    if (escolhido.isNullOrEmpty()) return;
    Campo("SEQUENCIAL_NOTA_ENTRADA").setValue(escolhido);
    // Writing the field from code does not make the control lose focus, so the exit handler is
    // called directly to load the details of the chosen note.
    edtNotaEntradaExit(edtNotaEntrada);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::edtNotaEntradaExit(ui::Component*) {
    const data::Variant nota = Campo("SEQUENCIAL_NOTA_ENTRADA").value();
    // An empty note is not looked up, so the user can leave the field blank and move on.
    if (nota.isNullOrEmpty()) return;
    auto achada = framework::ConsultaAberta(kNotaDeEntrada, {{"NOTA", nota}});
    if (achada->isEmpty()) {
        ui::messageDlg(
            "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! "
            "Por favor verifique!",
            ui::MessageKind::Warning, ui::Buttons::OK);
        // The abort leaves the handler, so the copy below runs only when the query returned a row.
        ui::abort();
    }
    // These four fields are for display: the item form's insert and update statements store the
    // note's key but none of them.
    for (const char* c : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        Campo(c).setValue(achada->fieldByName(c).value());
}

}  // namespace U_DigitacaoPedidoDetalheProdutoExportacao

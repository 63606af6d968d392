/*
 * Turns a screen grid into a printed listing. Each CriaRelatorio overload reduces its grid to
 * plain column descriptions, Monta ties the grid's dataset to the report, and AcrescentaColuna
 * then places the columns one at a time. Placement works as a running cursor: proximaEsquerda_
 * holds, in screen pixels, where the next column starts, and it advances just when a column is
 * accepted. The order of the grid's columns is therefore the printed order.
 */
#include "framework/bases/U_Listagem5.h"

#include <cmath>

namespace U_Listagem5 {

namespace {

bool Numerico(data::FieldType t) {
    using T = data::FieldType;
    return t == T::SmallInt || t == T::Integer || t == T::Word || t == T::Float ||
           t == T::Currency || t == T::Bcd || t == T::LargeInt;
}

data::FieldType TipoDoCampo(data::Dataset& dataset, const std::string& campo) {
    // A grid column whose field the dataset lacks becomes Unknown, which is not numeric, so it is
    // left-aligned rather than stopping the build.
    data::Field* f = dataset.findField(campo);
    return f == nullptr ? data::FieldType::Unknown : f->dataType();
}

double Mm(int pixels) {
    return pixels / U_Relatorio_Default5::TF_Relatorio_Default5::kPixelsPerMm;
}

}  // namespace

void TF_Listagem5::CriaRelatorio(ui::DBGrid& grid) {
    data::Dataset* dataset = grid.dataset();
    if (dataset == nullptr) return;
    std::vector<Coluna> colunas;
    for (int i = 0; i < grid.columnCount(); ++i) {
        const ui::DBGridColumn& c = grid.column(i);
        colunas.push_back(
            {c.title(), c.fieldName(), c.width(), Numerico(TipoDoCampo(*dataset, c.fieldName()))});
    }
    Monta(*dataset, colunas);
}

void TF_Listagem5::CriaRelatorio(ui::GridTableView& view) {
    data::Dataset* dataset = view.dataset();
    if (dataset == nullptr) return;
    std::vector<Coluna> colunas;
    for (int i = 0; i < view.columnCount(); ++i) {
        const ui::GridColumn& c = view.column(i);
        const data::FieldType t = TipoDoCampo(*dataset, c.fieldName());
        const bool direita =
            Numerico(t) || t == data::FieldType::String || t == data::FieldType::DateTime;
        colunas.push_back({c.caption(), c.fieldName(), c.width(), direita});
    }
    Monta(*dataset, colunas);
}

void TF_Listagem5::CriaRelatorio(ui::BandedGridTableView& view) {
    data::Dataset* dataset = view.dataset();
    if (dataset == nullptr) return;
    std::vector<Coluna> colunas;
    for (int i = 0; i < view.columnCount(); ++i) {
        const ui::GridColumn& c = view.column(i);
        if (!c.isVisible()) continue;
        const data::FieldType t = TipoDoCampo(*dataset, c.fieldName());
        const bool direita =
            Numerico(t) || t == data::FieldType::String || t == data::FieldType::DateTime;
        colunas.push_back({c.caption(), c.fieldName(), c.width(), direita});
    }
    Monta(*dataset, colunas);
}

void TF_Listagem5::Monta(data::Dataset& dataset, const std::vector<Coluna>& colunas) {
    // The previous rows (a second build) give the dataset back before the new ones take it.
    linhas_.reset();
    linhas_ = std::make_unique<framework::RelatorioDataset>(dataset);
    // QuickRep gets a bare pointer while linhas_ keeps ownership, so linhas_ must stay alive as
    // long as the report reads rows.
    QuickRep.setRows(linhas_.get());
    for (const Coluna& c : colunas) AcrescentaColuna(c);
}

void TF_Listagem5::AcrescentaColuna(const Coluna& coluna) {
    const std::string sufixo = std::to_string(++contador_);
    print::ReportItem rotulo;
    rotulo.name = "QRLabelColuna" + sufixo;
    rotulo.caption = coluna.titulo;
    rotulo.left = Mm(proximaEsquerda_);
    rotulo.width = Mm(coluna.largura);
    rotulo.font.bold = true;
    rotulo.font.size = 8;
    print::ReportItem texto;
    texto.name = "QRDBTextColuna" + sufixo;
    texto.kind = print::ItemKind::Field;
    texto.field = coluna.campo;
    texto.left = rotulo.left;
    texto.width = rotulo.width;
    texto.font.size = 8;
    // Title and value share one alignment so the heading sits over its data.
    rotulo.alignment = texto.alignment =
        coluna.direita ? print::Alignment::Right : print::Alignment::Left;

    // Measured afresh at each call, because turning the page below changes the band width.
    auto larguraBanda = [this] {
        return static_cast<int>(std::lround(QuickRep.bandWidth() * kPixelsPerMm));
    };
    const int direita = proximaEsquerda_ + coluna.largura;
    // With a portrait band of 700 pixels and columns of 300, 300 and 200, the third would end at
    // 800, so the page turns before it is placed. The orientation test keeps the footer from being
    // shifted twice.
    if (direita > larguraBanda() && QuickRep.orientation == print::Orientation::Portrait) {
        QuickRep.orientation = print::Orientation::Landscape;
        for (const char* nome : {QRLabel5, QRSysData1, QRLabel6, QRSysData2})
            if (print::ReportItem* item = QuickRep.pageFooter.find(nome))
                item->left += Mm(kDeslocamentoRodape);
    }
    // A column that does not fit even a landscape page is left out of the listing.
    if (direita > larguraBanda()) return;
    QuickRep.columnHeader.add(rotulo);
    QuickRep.detail.add(texto);
    // Reached just for placed columns: after one is left out the cursor stays, so a narrower later
    // column can still take the space.
    proximaEsquerda_ = direita;
}

std::vector<std::string> TF_Listagem5::CamposImpressos() const {
    std::vector<std::string> campos;
    for (const print::ReportItem& i : QuickRep.detail.items) campos.push_back(i.field);
    return campos;
}

}  // namespace U_Listagem5

#pragma once
// TF_Listagem5: the plain listing of whatever grid a list screen shows ("Imprime" of the list
// base). Its columns are built from the grid: one bold title per column in the column header
// and one text of the column's field in the detail, side by side from the left.
//
// What stays true:
// - Numeric columns are right-aligned (the grid pack's views also right-align text and date-time
//   columns, as they always printed); the others left-aligned.
// - When a column does not fit a portrait page the page turns to landscape (once) and the footer
//   moves with the wider band; a column that does not fit a landscape page either is left out.
// - Widths and positions are the grid's screen pixels (TF_Relatorio_Default5::kPixelsPerMm).

#include <memory>

#include "framework/RelatorioDataset.h"
#include "framework/bases/U_Relatorio_Default5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridView.h"

namespace U_Listagem5 {

class TF_Listagem5 : public U_Relatorio_Default5::TF_Relatorio_Default5 {
  public:
    // How far the footer items move when the page turns to landscape (screen pixels).
    static constexpr int kDeslocamentoRodape = 328;

    // Builds the columns from a data grid (every column), a table view of the grid pack (every
    // column, hidden ones included) or a banded view (visible columns only). The grid's dataset
    // becomes the report's rows (framework::RelatorioDataset: from then on until the listing goes,
    // its controls are not told of the report's moves, and the listing's end puts it back on the
    // row it was on); without a dataset nothing is built. The dataset is not owned and must
    // outlive the listing.
    void CriaRelatorio(ui::DBGrid& grid);
    void CriaRelatorio(ui::GridTableView& view);
    void CriaRelatorio(ui::BandedGridTableView& view);

    // The names of the fields printed, left to right (for callers and tests).
    std::vector<std::string> CamposImpressos() const;

  private:
    struct Coluna {
        std::string titulo;
        std::string campo;
        int largura = 0;
        bool direita = false;
    };
    void Monta(data::Dataset& dataset, const std::vector<Coluna>& colunas);
    void AcrescentaColuna(const Coluna& coluna);

    std::unique_ptr<framework::RelatorioDataset> linhas_;
    int proximaEsquerda_ = 0;  // pixels
    int contador_ = 0;
};

}  // namespace U_Listagem5

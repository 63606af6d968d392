#pragma once
// TcxGridStatus: a snapshot of a grid view's visible state (expanded groups, selected rows and
// column range, focused row, top row) taken before its data is read again and put back after.
// Rows are found again by the key values of their records and their grouping level, never by
// position, so the state survives rows that moved, appeared or vanished; a row that is gone is
// skipped without a message. The snapshot keeps no reference to the view.

#include <memory>
#include <vector>

#include "platform/data/Variant.h"
#include "platform/ui/GridViewData.h"

namespace U_ConsultaEstoqueVendas {

// One row: the key values of its record (a group row: of the record it stands for) and its level.
struct TRecordInfo {
    std::vector<data::Variant> KeyValues;
    int ALevel = 0;
};
// Owns its entries.
using TRecordInfos = std::vector<std::unique_ptr<TRecordInfo>>;

class TcxGridStatus {
  public:
    // Saves the selection, the expanded rows, then the focused and top rows of `AGridView`.
    explicit TcxGridStatus(ui::GridViewData& AGridView);
    // Collapses every group, then expands the saved groups, selects the saved rows and column
    // range, focuses the saved row and scrolls to the saved top row, with painting suspended for
    // the whole restore (switched back on also when a step fails; the error goes on).
    void Restore(ui::GridViewData& AGridView) const;

    TRecordInfos GroupRecords;
    TRecordInfos SelectedRecords;
    int SelStartItem = -1;
    int SelEndItem = -1;
    std::unique_ptr<TRecordInfo> AFocusedRow;
    std::unique_ptr<TRecordInfo> TopRow;

  private:
    void SalvaSelecao(ui::GridViewData& view);
    void SalvaGrupos(ui::GridViewData& view);
    void SalvaFoco(ui::GridViewData& view);
    static std::unique_ptr<TRecordInfo> CriaRecordInfo(ui::GridViewData& view, int row);
    // The display row of a saved entry, expanding the groups above it on the way; -1 when gone.
    static int LocalizaRegistro(ui::GridViewData& view, const TRecordInfo& info);
    void RestauraGrupos(ui::GridViewData& view) const;
    void RestauraSelecao(ui::GridViewData& view) const;
    void RestauraFoco(ui::GridViewData& view) const;
};

}  // namespace U_ConsultaEstoqueVendas

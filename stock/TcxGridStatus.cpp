/*
 * Turns the rows of a grid view into entries of key values and level, and later turns those
 * entries back into display rows. The constructor only reads the view. Restore looks each entry up
 * afresh through LocalizaRegistro, because that search can itself open groups and so move the rows
 * below them.
 */
#include "stock/TcxGridStatus.h"

#include <algorithm>

namespace U_ConsultaEstoqueVendas {

TcxGridStatus::TcxGridStatus(ui::GridViewData& AGridView) {
    SalvaSelecao(AGridView);
    SalvaGrupos(AGridView);
    SalvaFoco(AGridView);
}

std::unique_ptr<TRecordInfo> TcxGridStatus::CriaRecordInfo(ui::GridViewData& view, int row) {
    const ui::ViewRow r = view.row(row);
    auto info = std::make_unique<TRecordInfo>();
    info->KeyValues = view.keyValues(r.recordIndex);
    info->ALevel = r.level;
    return info;
}

void TcxGridStatus::SalvaSelecao(ui::GridViewData& view) {
    for (int row : view.selectedRows()) SelectedRecords.push_back(CriaRecordInfo(view, row));
    const std::vector<int>& colunas = view.selectedColumns();
    if (!colunas.empty()) {
        SelStartItem = colunas.front();
        SelEndItem = colunas.back();
    }
}

void TcxGridStatus::SalvaGrupos(ui::GridViewData& view) {
    const int n = view.rowCount();
    for (int i = 0; i < n; ++i)
        if (view.row(i).expanded) GroupRecords.push_back(CriaRecordInfo(view, i));
}

void TcxGridStatus::SalvaFoco(ui::GridViewData& view) {
    if (const int focado = view.focusedRowIndex(); focado >= 0)
        AFocusedRow = CriaRecordInfo(view, focado);
    const int topo = view.topRowIndex();
    if (topo != -1 && topo < view.rowCount()) TopRow = CriaRecordInfo(view, topo);
}

// Groups that hold the record are opened until the saved level is reached. For a saved level of 2,
// the level 0 group is expanded, then the level 1 group under it, and the data row is matched by
// its keys; for a saved level of 1, the second group is itself the answer. With the record gone,
// alvo is negative and no group is opened.
int TcxGridStatus::LocalizaRegistro(ui::GridViewData& view, const TRecordInfo& info) {
    const int alvo = view.findRecordByKeys(info.KeyValues);
    // The row count is read again on each pass, since expand(i) puts new rows right after row i
    // and the loop has to walk through them.
    for (int i = 0; i < view.rowCount(); ++i) {
        const ui::ViewRow r = view.row(i);
        if (r.group) {
            if (alvo < 0 || !view.holdsRecord(i, alvo)) continue;
            if (r.level >= info.ALevel) return i;
            view.expand(i);
        } else if (view.keyValues(r.recordIndex) == info.KeyValues) {
            return i;
        }
    }
    return -1;
}

void TcxGridStatus::Restore(ui::GridViewData& AGridView) const {
    AGridView.beginUpdate();
    try {
        // Starting from closed groups leaves open just the saved ones and those that must open to
        // reach a selected, focused or top row.
        AGridView.collapseAll();
        RestauraGrupos(AGridView);
        RestauraSelecao(AGridView);
        RestauraFoco(AGridView);
    } catch (...) {
        AGridView.endUpdate();
        throw;
    }
    AGridView.endUpdate();
}

void TcxGridStatus::RestauraGrupos(ui::GridViewData& view) const {
    for (const auto& info : GroupRecords)
        if (const int i = LocalizaRegistro(view, *info); i >= 0) view.expand(i);
}

void TcxGridStatus::RestauraSelecao(ui::GridViewData& view) const {
    view.clearSelection();
    for (const auto& info : SelectedRecords)
        if (const int i = LocalizaRegistro(view, *info); i >= 0) view.selectRow(i);
    if (SelStartItem != -1) view.selectColumns(SelStartItem, SelEndItem);
}

void TcxGridStatus::RestauraFoco(ui::GridViewData& view) const {
    if (AFocusedRow)
        if (const int i = LocalizaRegistro(view, *AFocusedRow); i >= 0) view.setFocusedRowIndex(i);
    if (TopRow)
        if (const int i = LocalizaRegistro(view, *TopRow); i >= 0) view.setTopRowIndex(i);
}

}  // namespace U_ConsultaEstoqueVendas

#pragma once

#include "platform/grid/GridCtrl.h"
#include "platform/win/frame/View.h"

/// A pane that is covered by a grid, with a fixed row and a fixed column: the base of a product's value table.
class CGridView : public CView {
protected:
    CGridCtrl& Grid() { return m_grid; }

    /// Fills the new grid.
    virtual void SetupGrid() = 0;
    /// The user has changed the cell's text. False brings the old text back.
    virtual bool OnEndEdit(CellId /*cell*/) { return true; }

    void OnSize(CSize client) override;

private:
    bool OnInitialUpdate() override;
    std::optional<LRESULT> OnNotify(NMHDR& header) override;

    CGridCtrl m_grid;
};

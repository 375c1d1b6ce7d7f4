// A grid model with a pretend window: a client area, scroll positions that follow the
// scroll steps, and a log of what the grid told its owner.
#pragma once

#include "grid/GridModel.h"

#include <string>
#include <vector>

class CFakeGrid : public CGridModel {
 public:
  CFakeGrid(int rows, int cols, int fixedRows, int fixedCols) : CGridModel(rows, cols, fixedRows, fixedCols) {}

  struct Note {
    int row, col, code;
    bool operator==(const Note &o) const { return row == o.row && col == o.col && code == o.code; }
  };
  // Notifications in the order sent, so a test can check the sequence as well as the content.
  std::vector<Note> notes;
  std::vector<std::string> events;  // scroll steps, default handling, editors
  CRect client{0, 0, 400, 300};
  // Indexed directly by the bar constant, which must therefore be 0 or 1.
  int pos[2] = {0, 0};
  bool shift = false, control = false;

  BOOL HasWindow() const override { return TRUE; }
  LRESULT NotifyParent(int row, int col, int code) override {
    notes.push_back(Note{row, col, code});
    // The answer is 0 for each notification, so no test here sees an owner that replies otherwise.
    return 0;
  }
  CRect GetClientArea() const override { return client; }
  int GetScrollPosition(int bar) const override { return pos[bar]; }
  void SetScrollPosition(int bar, int p) override { pos[bar] = p; }
  // Logs the step as a bar letter and its code, then moves the position as a real scroll bar
  // would, so that later visibility checks see the effect.
  void SendScroll(int bar, UINT code) override {
    events.push_back(std::string(bar == GridScroll::Vert ? "V" : "H") + std::to_string(code));
    // A scroll bar stops one page before its maximum.
    const int page = bar == GridScroll::Vert ? client.Height() - GetFixedRowsHeight()
                                             : client.Width() - GetFixedColumnsWidth();
    // With a maximum of 380 and a page of 80 the last position is 301. A page larger than the
    // maximum gives 0, not a negative position.
    const int last = std::max(0, GetScrollMax(bar) - page + 1);
    pos[bar] = std::min(ScrollTarget(bar, code, pos[bar], 0), last);
  }
  // Keeps a copy of the current selection as the earlier one, which a later SetSelectedRange can
  // merge with.
  void RememberSelection() { m_previousSelection = m_selectedCells; }
  void SetMode(GridMouseMode mode) { m_mouseMode = mode; }
  void UpdateScrollBars() override { ComputeScrollMaxima(); }
  BOOL IsKeyHeld(UINT vk) const override {
    return (vk == GridKey::Shift && shift) || (vk == GridKey::Control && control);
  }
  void DefaultKeyHandling() override { events.push_back("default"); }
  // Each character is 7 wide and 16 high, bold or not, so tests can work out widths: "Name" is 28.
  BOOL MeasureText(const CString &text, BOOL, CSize &size) const override {
    size = CSize(7 * text.GetLength(), 16);
    return TRUE;
  }
  BOOL MeasureCell(int row, int col, CSize &size) const override {
    return MeasureText(GetItemText(row, col), FALSE, size);
  }
  // Only logs the request. No editor exists to finish the edit, so tests call OnEndEdit
  // themselves.
  void CreateInPlaceEditControl(const CRect &, DWORD style, UINT, int row, int col, const char *text,
                                UINT firstKey) override {
    events.push_back("edit " + std::to_string(row) + "," + std::to_string(col) + " '" + text + "' key " +
                     std::to_string(firstKey) + " style " + std::to_string(style));
  }
  void OnEditCopy() override { events.push_back("copy"); }
  void OnEditPaste() override { events.push_back("paste"); }
  void OnEditCut() override { events.push_back("cut"); }

  // The scroll maxima are computed last because they have to reflect the new sizes.
  void SetSizes(int rowHeight, int colWidth) {
    for (int r = 0; r < GetRowCount(); ++r) SetRowHeight(r, rowHeight);
    for (int c = 0; c < GetColumnCount(); ++c) SetColumnWidth(c, colWidth);
    UpdateScrollBars();
  }
  void Fill() {
    for (int r = 0; r < GetRowCount(); ++r)
      for (int c = 0; c < GetColumnCount(); ++c)
        SetItemText(r, c, (std::to_string(r) + ":" + std::to_string(c)).c_str());
  }
};

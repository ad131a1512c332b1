#pragma once
// The list box's view: a QListView of one column of equally high rows that works out where a row is
// by arithmetic instead of laying out every row.
//
// A stock QListView lays out all its rows again whenever one is inserted, so with a long history
// every request would cost time in proportion to the history's length. Here every geometry question
// (where a row is, which row is at a point, the scroll range, scrolling to a row, moving the cursor)
// is answered from the row index and the fixed row height, and only the rows in sight are painted.
// It looks and behaves as the stock view does in the list box's setting: top-to-bottom flow, no
// wrapping, rows scrolled one at a time, no hidden rows, no drag and drop, single selection.

#include <QListView>

namespace tarvelo::ui {

class HistoryListView final : public QListView {
 public:
  // rowHeight: the height of every row, in pixels.
  explicit HistoryListView(int rowHeight, QWidget* parent = nullptr);

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void doItemsLayout() override;

 protected:
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  int RowCount() const;
  // Rows that fit whole in the viewport, at least one.
  int RowsInSight() const;
  // The first row in sight: the vertical scroll bar counts rows.
  int FirstRow() const;
  QModelIndex Row(int row) const;
  // The row under a viewport y coordinate, or -1.
  int RowAt(int y) const;

  const int rowHeight_;
  QPersistentModelIndex hover_;
};

}  // namespace tarvelo::ui

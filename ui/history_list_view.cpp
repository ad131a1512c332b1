/*
 * A QListView whose geometry is all arithmetic on one fixed row height, so no step walks the rows.
 * The vertical scroll bar counts rows and its value is the top visible row; visualRect, indexAt,
 * scrollTo, setSelection and paintEvent turn row numbers into pixels from that value.
 * updateGeometries sets the scroll range in rows, and scrollContentsBy turns row steps into
 * pixels. The row under the mouse is kept from hover events so that painting can mark it.
 */
#include "ui/history_list_view.h"

#include <QAbstractItemDelegate>
#include <QHoverEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace tarvelo::ui {

// rowHeight must be positive, since every row and pixel conversion below divides or multiplies by
// it. Per-item scrolling is what makes the scroll bar's value a row index.
HistoryListView::HistoryListView(int rowHeight, QWidget* parent) : QListView(parent), rowHeight_(rowHeight) {
  setUniformItemSizes(true);
  setVerticalScrollMode(ScrollPerItem);
}

int HistoryListView::RowCount() const { return model() != nullptr ? model()->rowCount(rootIndex()) : 0; }

// Only whole rows count, and never fewer than one. For example, a 200-pixel viewport with 16-pixel
// rows gives 12.
int HistoryListView::RowsInSight() const { return std::max(1, viewport()->height() / rowHeight_); }

int HistoryListView::FirstRow() const { return verticalScrollBar()->value(); }

QModelIndex HistoryListView::Row(int row) const {
  return model() != nullptr ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

// Rows are found from FirstRow and y alone, even when y lies outside the viewport.
int HistoryListView::RowAt(int y) const {
  // Rows go on above and below the viewport: the ones out of sight are found too.
  const int step = y >= 0 ? y / rowHeight_ : -((-y + rowHeight_ - 1) / rowHeight_);
  // The sum is taken in long long so that a far y cannot overflow int. Anything outside
  // 0..RowCount()-1 gives -1.
  const long long row = static_cast<long long>(FirstRow()) + step;
  return row >= 0 && row < RowCount() ? static_cast<int>(row) : -1;
}

QRect HistoryListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn()) return QRect();
  // With first row 4 and 16-pixel rows, row 10 gets top (10 - 4) * 16 = 96.
  const long long top = (static_cast<long long>(index.row()) - FirstRow()) * rowHeight_;
  // Rows far out of sight keep a rectangle that is out of sight too, whatever the int range.
  const int clamped = static_cast<int>(std::clamp<long long>(top, -(1 << 29), 1 << 29));
  return QRect(0, clamped, viewport()->width(), rowHeight_);
}

// The target is a scroll bar value, which means a top row, and not pixels.
void HistoryListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.parent() != rootIndex()) return;
  const int row = index.row();
  const int first = FirstRow();
  const int sight = RowsInSight();
  int target = first;
  switch (hint) {
    case EnsureVisible:
      // Rows already in sight leave the scroll alone. With first 10 and 12 rows in sight, row 25
      // gives target 14, so 25 becomes the last visible row.
      if (row < first) {
        target = row;
      } else if (row >= first + sight) {
        target = row - sight + 1;
      }
      break;
    case PositionAtTop: target = row; break;
    case PositionAtBottom: target = row - sight + 1; break;
    // With 12 rows in sight, row 30 gives 24. Near the top, min(row + 1, sight) keeps the target
    // at zero or above: row 3 gives 1.
    case PositionAtCenter: target = row - std::min(row + 1, sight) / 2; break;
  }
  verticalScrollBar()->setValue(target);  // the scroll bar keeps it within its range
}

// Only x is checked against the viewport. A y above or below it still finds the row there, which
// setSelection relies on while dragging.
QModelIndex HistoryListView::indexAt(const QPoint& point) const {
  if (point.x() < 0 || point.x() >= viewport()->width()) return QModelIndex();
  const int row = RowAt(point.y());
  return row >= 0 ? Row(row) : QModelIndex();
}

void HistoryListView::doItemsLayout() {
  // Nothing to lay out: the scroll range and a repaint are all a change of rows needs.
  QAbstractItemView::doItemsLayout();
}

// With no current index the cursor starts at row 0, and modifiers are ignored. For the page step,
// a 200-pixel viewport with 16-pixel rows gives (200 - 32) / 16 + 1 = 11, one row fewer than the
// 12 in sight.
QModelIndex HistoryListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  const int rows = RowCount();
  if (rows == 0) return QModelIndex();
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return Row(0);
  const int row = current.row();
  // A page keeps one row of the old sight in the new one: the rows of a viewport less two, plus one.
  const int page = std::max(0, viewport()->height() - 2 * rowHeight_) / rowHeight_ + 1;
  int target = row;
  switch (cursorAction) {
    case MoveUp:
    case MovePrevious: target = row - 1; break;
    case MoveDown:
    case MoveNext: target = row + 1; break;
    case MovePageUp: target = row - page; break;
    case MovePageDown: target = row + page; break;
    case MoveHome: target = 0; break;
    case MoveEnd: target = rows - 1; break;
    case MoveLeft:
    case MoveRight: break;  // one column: sideways goes nowhere
  }
  // The clamp keeps every move in range, so PageUp from row 3 lands on row 0.
  return Row(std::clamp(target, 0, rows - 1));
}

int HistoryListView::horizontalOffset() const { return 0; }

// The product is capped at 2^30 so that it fits in an int however far down the history goes.
int HistoryListView::verticalOffset() const {
  const long long offset = static_cast<long long>(FirstRow()) * rowHeight_;
  return static_cast<int>(std::min<long long>(offset, 1 << 30));
}

bool HistoryListView::isIndexHidden(const QModelIndex&) const { return false; }

// The result is always one unbroken range of rows. An empty selection is still passed on with
// command, so a clearing command still clears.
void HistoryListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (selectionModel() == nullptr) return;
  QItemSelection selection;
  const QRect rows = rect.normalized();
  if (rows.right() >= 0 && rows.left() < viewport()->width()) {
    // Both corners must be on a row: a click below the last row selects nothing.
    const int top = RowAt(rows.top());
    const int bottom = RowAt(rows.bottom());
    if (top >= 0 && bottom >= top) selection.select(Row(top), Row(bottom));
  }
  selectionModel()->select(selection, command);
}

// Each range is the span from its top row's rectangle to its bottom row's, cut to the viewport.
QRegion HistoryListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect sight = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    const QRect top = visualRect(Row(range.top()));
    const QRect bottom = visualRect(Row(range.bottom()));
    region += top.united(bottom).intersected(sight);
  }
  return region;
}

// Only the rows that cross the exposed rectangle are painted. Each one starts again from the
// shared base state before its own selection, enabled, focus and hover flags are added.
void HistoryListView::paintEvent(QPaintEvent* event) {
  if (model() == nullptr) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State state = option.state;
  const bool enabled = (state & QStyle::State_Enabled) != 0;
  const QItemSelectionModel* const selections = selectionModel();

  const QRect area = event->rect();
  const int first = RowAt(std::max(area.top(), 0));
  // first is -1 when the exposed area begins below the last row, and then there is nothing to
  // draw.
  if (first < 0) return;
  // With first row 5, an exposed bottom of 40 and 16-pixel rows, last is 5 + 2 = 7, capped at the
  // last row.
  const int last = std::min(RowCount() - 1, FirstRow() + area.bottom() / rowHeight_);
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = Row(row);
    option.rect = visualRect(index);
    option.state = state;
    if (selections != nullptr && selections->isSelected(index)) option.state |= QStyle::State_Selected;
    if (enabled) {
      QPalette::ColorGroup group = QPalette::Normal;
      if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
        option.state &= ~QStyle::State_Enabled;
        group = QPalette::Disabled;
      }
      option.palette.setCurrentColorGroup(group);
    }
    if (focus && index == current) {
      option.state |= QStyle::State_HasFocus;
      if (this->state() == EditingState) option.state |= QStyle::State_Editing;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == hover_);
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

// The range counts top rows. For example, 50 rows with 12 in sight give 0..38, and value 38 shows
// rows 38 to 49.
void HistoryListView::updateGeometries() {
  const int sight = RowsInSight();
  QScrollBar* const bar = verticalScrollBar();
  bar->setSingleStep(1);
  bar->setPageStep(sight);
  // This is read before the range changes, so that the check below can see the scroll bar appear
  // or disappear.
  const bool wasScrolling = bar->maximum() > 0;
  bar->setRange(0, std::max(0, RowCount() - sight));
  horizontalScrollBar()->setRange(0, 0);
  QAbstractItemView::updateGeometries();
  if ((bar->maximum() > 0) != wasScrolling) {
    // Show or hide the scroll bar now, as the stock view does, not one round of the event loop later.
    QEvent layout(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&layout);
  }
}

// dy counts rows because the scroll bar does. A move of a whole viewport or more repaints
// everything, since none of the old picture would stay in sight.
void HistoryListView::scrollContentsBy(int, int dy) {
  // The scroll bar counts rows; the picture moves by their height.
  const long long pixels = static_cast<long long>(dy) * rowHeight_;
  if (pixels == 0) return;
  if (pixels >= viewport()->height() || -pixels >= viewport()->height()) {
    viewport()->update();
  } else {
    viewport()->scroll(0, static_cast<int>(pixels));
  }
}

// hover_ is a persistent index, so it follows row changes, and paintEvent compares each row with
// it to set State_MouseOver.
bool HistoryListView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()); break;
    case QEvent::HoverLeave:
    case QEvent::Leave: hover_ = QPersistentModelIndex(); break;
    default: break;
  }
  return QListView::viewportEvent(event);
}

// The delayed layout lands in doItemsLayout and from there in updateGeometries, so the scroll
// range follows the new row count.
void HistoryListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  scheduleDelayedItemsLayout();
}

// This runs before the rows go, and the layout it schedules runs later, once the count has
// dropped.
void HistoryListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
  scheduleDelayedItemsLayout();
}

}  // namespace tarvelo::ui

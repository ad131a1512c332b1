// The list box's view against the stock QListView it stands in for: the same script of appends,
// resets, clicks, keys, wheel turns and scrolls is played on both, and after every step they must
// agree on the picture (pixel for pixel), the scroll bar, the current and selected row, the row at
// every point of a grid and the rectangle of every row.

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "ui/history_list_view.h"

namespace {

// Checks that HistoryListView can replace a stock QListView, with both fed by a model of 16-pixel
// rows. The test builds one window (Stage) with two Sides: a stock QListView at x 6 and a
// HistoryListView at x 570, each with its own Lines model and the same settings. Each Step in
// Script() sets the focus and then runs its action on the stock side and then on ours. After each
// side's action, LookAt records a Look, and the two Looks must match field by field. Steps build
// on each other, so the order of Script() is part of the test.
constexpr int kRowHeight = 16;

// Each row's text is longer than the view is wide, so the comparison also covers clipping at the
// right edge. The size hint fixes every row at kRowHeight.
class Lines final : public QAbstractListModel {
 public:
  // A list model has children only under the invalid root index, so a valid parent gets 0.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) {
      return QStringLiteral("%1*%1 = 出错: 第 %2 行, a line long enough to run past the right edge of the list box")
          .arg(index.row())
          .arg(index.row() * 7);
    }
    if (role == Qt::SizeHintRole) return QSize(1, kRowHeight);
    return {};
  }
  // Rows are inserted one at a time, so the view gets count separate insert signals, as with lines
  // added one by one.
  void Append(int count) {
    for (int k = 0; k < count; ++k) {
      beginInsertRows(QModelIndex(), rows_, rows_);
      ++rows_;
      endInsertRows();
    }
  }
  // A reset leaves the view with no current or selected row, unlike Append.
  void Reset(int rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }

 private:
  int rows_ = 0;
};

// What a user can see and hit of one view.
struct Look {
  QImage picture;
  int viewportWidth, scrollValue, scrollMaximum;
  bool scrollBarShown;
  int current;
  std::vector<int> selected, rowAtPoint;
  std::vector<QRect> rowRects;
};

Look LookAt(QListView& view) {
  // Pending layout, scroll and paint events are handled first, so the grab and the scroll bar show
  // the state left by the step.
  QApplication::processEvents();
  Look look{view.grab().toImage(),
            view.viewport()->width(),
            view.verticalScrollBar()->value(),
            view.verticalScrollBar()->maximum(),
            view.verticalScrollBar()->isVisible(),
            view.currentIndex().row(),
            {},
            {},
            {}};
  // With SingleSelection this holds at most one row.
  for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) look.selected.push_back(index.row());
  // The grid is 50 values of y (-20 to 225) by 7 values of x, giving 350 samples. It includes
  // points above, beside and below the viewport, where indexAt gives row -1. The x values near 540
  // lie close to the right edge, where the scroll bar appears or goes.
  for (int y = -20; y < 230; y += 5) {
    for (int x : {-1, 0, 300, 534, 540, 548, 560}) look.rowAtPoint.push_back(view.indexAt(QPoint(x, y)).row());
  }
  // visualRect is taken for every model row, including rows scrolled out of sight.
  for (int row = 0; row < view.model()->rowCount(); ++row)
    look.rowRects.push_back(view.visualRect(view.model()->index(row, 0)));
  return look;
}

// Both views live in one window, so that they share its active state; a line edit takes the focus
// when the list must not have it.
struct Stage {
  QWidget window;
  // The window owns the line edit. Giving it the focus leaves both lists unfocused while the
  // window stays active.
  QLineEdit* elsewhere = new QLineEdit(&window);

  Stage() {
    // The window is 1130 wide, enough for two 551-wide views at x 6 and x 570 (570 + 551 = 1121).
    window.resize(1130, 260);
    window.show();
    window.activateWindow();
  }
};

// One side of the comparison: a view in the list box's setting.
struct Side {
  Stage& stage;
  QListView* view;
  Lines lines;

  // Both sides get the same geometry, font, palette and settings, so that any pixel difference
  // comes from the view class alone.
  Side(Stage& onStage, QListView* listView, int left) : stage(onStage), view(listView) {
    view->setParent(&stage.window);
    view->setGeometry(left, 40, 551, 209);
    QFont font(QStringLiteral("WenQuanYi Micro Hei Mono"));
    font.setPixelSize(13);
    view->setFont(font);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no eliding, a long line is cut at the viewport edge instead of ending in "…".
    view->setTextElideMode(Qt::ElideNone);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8));
    view->setPalette(palette);
    view->setModel(&lines);
    view->show();
  }
};

struct Step {
  const char* name;
  // The focus is set before the action runs on each side, and it stays set for the Look taken
  // afterwards.
  bool focused;  // whether the list has the keyboard focus for this step
  std::function<void(Side&)> act;
};

// Keys go to the view itself, which gets keyboard input only while it has the focus.
void Key(Side& side, Qt::Key key, int times = 1) {
  for (int k = 0; k < times; ++k) QTest::keyClick(side.view, key);
}
void Click(Side& side, QPoint at) { QTest::mouseClick(side.view->viewport(), Qt::LeftButton, {}, at); }
void ScrollTo(Side& side, int row, QAbstractItemView::ScrollHint hint) {
  side.view->scrollTo(side.lines.index(row, 0), hint);
}

const std::vector<Step>& Script() {
  static const std::vector<Step> steps = {
      {"five lines", false, [](Side& s) { s.lines.Append(5); }},
      {"a hundred lines appended", false, [](Side& s) { s.lines.Append(95); }},
      {"click on row 2", false,
       [](Side& s) {
         // With the view scrolled to the top, y 40 falls in row 2 (rows start at 0, 16, 32, 48),
         // so row 2 becomes current and selected.
         Click(s, {50, 40});
       }},
      {"focus", true, [](Side&) {}},
      {"Down 15 times", true, [](Side& s) { Key(s, Qt::Key_Down, 15); }},
      {"PageDown", true, [](Side& s) { Key(s, Qt::Key_PageDown); }},
      {"PageDown twice", true, [](Side& s) { Key(s, Qt::Key_PageDown, 2); }},
      {"End", true, [](Side& s) { Key(s, Qt::Key_End); }},
      {"PageDown at the end", true, [](Side& s) { Key(s, Qt::Key_PageDown); }},
      {"PageUp", true, [](Side& s) { Key(s, Qt::Key_PageUp); }},
      {"Up, Left, Right", true,
       [](Side& s) {
         Key(s, Qt::Key_Up);
         Key(s, Qt::Key_Left);
         Key(s, Qt::Key_Right);
       }},
      {"Home", true, [](Side& s) { Key(s, Qt::Key_Home); }},
      {"PageUp at the start", true, [](Side& s) { Key(s, Qt::Key_PageUp); }},
      {"scroll bar to 37", true, [](Side& s) { s.view->verticalScrollBar()->setValue(37); }},
      {"scroll bar one step", true,
       [](Side& s) { s.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"scroll bar one page", true,
       [](Side& s) { s.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
      {"click after scrolling", true,
       [](Side& s) {
         // The point is in viewport coordinates, so the row hit depends on the scroll value left
         // by the steps before.
         Click(s, {200, 100});
       }},
      {"click on the half-shown last row", true,
       [](Side& s) {
         Click(s, {200, 200});
       }},
      {"scroll to row 90", true, [](Side& s) { ScrollTo(s, 90, QAbstractItemView::EnsureVisible); }},
      {"scroll to row 10, centred", true, [](Side& s) { ScrollTo(s, 10, QAbstractItemView::PositionAtCenter); }},
      {"scroll to row 50, at the bottom", true, [](Side& s) { ScrollTo(s, 50, QAbstractItemView::PositionAtBottom); }},
      {"scroll to row 50, at the top", true, [](Side& s) { ScrollTo(s, 50, QAbstractItemView::PositionAtTop); }},
      {"focus elsewhere", false, [](Side&) {}},
      {"selection dropped", false, [](Side& s) { s.view->selectionModel()->clear(); }},
      {"wheel down", false,
       [](Side& s) {
         const QPointF at(100, 100);
         // An angle delta of (0, -120) is one wheel notch downward.
         QWheelEvent wheel(at, s.view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                           Qt::NoScrollPhase, false);
         QApplication::sendEvent(s.view->viewport(), &wheel);
       }},
      {"refilled with three lines", false, [](Side& s) { s.lines.Reset(3); }},
      {"click below the lines", false,
       [](Side& s) {
         // Three rows end at y 48, so y 150 hits no row.
         Click(s, {50, 150});
       }},
      {"emptied", false, [](Side& s) { s.lines.Reset(0); }},
      {"forty lines, then Down", true,
       [](Side& s) {
         s.lines.Append(40);
         Key(s, Qt::Key_Down);
       }},
      {"double click on row 1", true,
       [](Side& s) {
         // Row 1 spans y 16 to 31. Edit triggers are off, so the double click selects the row and
         // opens no editor.
         QTest::mouseDClick(s.view->viewport(), Qt::LeftButton, {}, {50, 20});
       }},
      {"refilled with twelve lines", true, [](Side& s) { s.lines.Reset(12); }},
      {"thirteen lines: the scroll bar comes", true, [](Side& s) { s.lines.Append(1); }},
  };
  return steps;
}

TEST(HistoryListViewTest, LooksAndActsAsTheStockListView) {
  Stage stage;
  Side stock(stage, new QListView, 6);
  // Our view is given kRowHeight, the same height the model's size hint reports.
  Side ours(stage, new tarvelo::ui::HistoryListView(kRowHeight), 570);
  for (const Step& step : Script()) {
    SCOPED_TRACE(step.name);
    Look looks[2];
    int k = 0;
    // The stock side always runs first, so looks[0] is the wanted state and looks[1] is ours.
    for (Side* side : {&stock, &ours}) {
      if (step.focused) {
        side->view->setFocus();
      } else {
        side->stage.elsewhere->setFocus();
      }
      step.act(*side);
      looks[k++] = LookAt(*side->view);
    }
    const Look& want = looks[0];
    const Look& got = looks[1];
    EXPECT_EQ(got.viewportWidth, want.viewportWidth);
    EXPECT_EQ(got.scrollBarShown, want.scrollBarShown);
    EXPECT_EQ(got.scrollValue, want.scrollValue);
    EXPECT_EQ(got.scrollMaximum, want.scrollMaximum);
    EXPECT_EQ(got.current, want.current);
    EXPECT_EQ(got.selected, want.selected);
    EXPECT_EQ(got.rowAtPoint, want.rowAtPoint);
    EXPECT_EQ(got.rowRects, want.rowRects);
    // QImage equality compares size, format and every pixel. EXPECT_TRUE is used so that on
    // failure gtest does not need to print the images.
    EXPECT_TRUE(got.picture == want.picture);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is used unless the environment picks another one, so the test runs
  // without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

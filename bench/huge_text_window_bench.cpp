// A huge expression through the real window (offscreen), step by step as a person does it: paste
// «1+1+…+1» into the empty expression box (Ctrl+V), click Calculate, double-click the history line
// to recall it, press Enter in the box (the request rewrites the box and the line break goes in at
// the start), and repaint the list box that holds the huge line. Each step is timed on its own,
// layout and paint included, and reported in seconds; a 1 KB text is the reference that every step
// of an ordinary session costs. Each step is reported on the clock (STEP_s) and in processor time
// (STEP_cpu_s); the list box's paint is one repaint of its lines.
//
// Every step of 1 MB must take at most 2 s and of 10 MB at most 10 s; the window answers again as
// soon as a step ends, since all of them run on its one thread.
//
//   huge_text_window_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <time.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <string>

#include "ui/form_main.h"
#include "ui/message_boxes.h"

namespace {

class SilentBoxes final : public tarvelo::ui::MessageBoxes {
 public:
  void Warning(QWidget*, const QString&, const QString&) override { ++boxes; }
  void Error(QWidget*, const QString&, const QString&) override { ++boxes; }
  int boxes = 0;
};

// «1+1+…+1» of about the given number of bytes: no blank, no break opportunity, nothing to clean.
QString OnePlusOne(qsizetype bytes) {
  const qsizetype ones = std::max<qsizetype>(1, (bytes + 1) / 2);
  QString text;
  text.reserve(ones * 2);
  text += u'1';
  for (qsizetype k = 1; k < ones; ++k) text += QStringLiteral("+1");
  return text;
}

// Lets the window do what the step asked of it: posted events, layout, and a paint of all it shows.
void Settle(TFormMain& form) {
  QApplication::processEvents();
  form.repaint();
  QApplication::processEvents();
}

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The seconds a step takes, the window's layout and paint included: on the clock, which is what
// the user waits, and on the processor, which a busy machine does not inflate.
struct StepTime {
  double wall = 0;
  double cpu = 0;
};

template <class Step>
StepTime Timed(TFormMain& form, Step&& step) {
  QElapsedTimer clock;
  const double cpuBefore = ProcessorSeconds();
  clock.start();
  step();
  Settle(form);
  return {static_cast<double>(clock.nsecsElapsed()) / 1e9, ProcessorSeconds() - cpuBefore};
}

void Report(benchmark::State& state, const char* step, StepTime time, int repeats = 1) {
  state.counters[std::string(step) + "_s"] = time.wall / repeats;
  state.counters[std::string(step) + "_cpu_s"] = time.cpu / repeats;
}

void BM_HugeTextInTheWindow(benchmark::State& state) {
  const QString text = OnePlusOne(state.range(0));
  const QString expectedResult = QString::number((text.size() + 1) / 2);
  for (auto _ : state) {
    auto owned = std::make_unique<SilentBoxes>();
    SilentBoxes& boxes = *owned;
    TFormMain form(std::move(owned));
    form.show();
    Settle(form);
    form.Memo_Exp->setFocus();
    QApplication::clipboard()->setText(text);

    const StepTime paste = Timed(form, [&] { QTest::keyClick(form.Memo_Exp, Qt::Key_V, Qt::ControlModifier); });
    if (form.Memo_Exp->toPlainText() != text) return state.SkipWithError("the paste did not land in the box");

    const StepTime calculate = Timed(form, [&] { form.BitBtn_Calc->click(); });
    if (form.edtResult->text() != expectedResult || boxes.boxes != 0)
      return state.SkipWithError("the request did not give the number of ones");

    QListView& list = *form.lb_caclHistory;
    const QPoint lineCentre = list.visualRect(list.model()->index(0, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre);
    Settle(form);
    const StepTime recall = Timed(form, [&] { QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, lineCentre); });
    if (form.Memo_Exp->toPlainText() != text + u' ' || !form.edtResult->text().isEmpty())
      return state.SkipWithError("the recall did not bring the expression back");

    // The recalled text ends in a blank, so the request rewrites the box and the break goes first.
    form.Memo_Exp->moveCursor(QTextCursor::End);
    const StepTime enter = Timed(form, [&] { QTest::keyClick(form.Memo_Exp, Qt::Key_Return); });
    if (form.Memo_Exp->toPlainText() != u'\n' + text || form.edtResult->text() != expectedResult)
      return state.SkipWithError("Enter did not calculate and then break the line at the start");

    constexpr int kRepaints = 10;
    const StepTime listPaint = Timed(form, [&] {
      for (int k = 0; k < kRepaints; ++k) list.viewport()->repaint();
    });

    Report(state, "paste", paste);
    Report(state, "calculate", calculate);
    Report(state, "recall", recall);
    Report(state, "enter", enter);
    Report(state, "list_paint", listPaint, kRepaints);
    state.counters["bytes"] = static_cast<double>(text.size());
  }
}
// 1 KB is the ordinary reference; 250 KB, 1 MB and 10 MB the huge texts.
BENCHMARK(BM_HugeTextInTheWindow)
    ->Arg(1 << 10)
    ->Arg(250 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

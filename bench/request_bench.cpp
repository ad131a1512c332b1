// Latency of one calculation request through the real window (offscreen), with a history of
// 10, 1,000 and 100,000 lines: the click, the model's request, the list box's refill and the
// layout and paint that follow. A long session must stay as quick as a fresh one.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtGlobal>
#include <memory>

#include "ui/form_main.h"
#include "ui/message_boxes.h"

namespace {

// No box ever opens here; the requests all succeed.
class SilentBoxes final : public tarvelo::ui::MessageBoxes {
 public:
  void Warning(QWidget*, const QString&, const QString&) override {}
  void Error(QWidget*, const QString&, const QString&) override {}
};

void BM_RequestWithHistory(benchmark::State& state) {
  const auto historyLines = static_cast<int>(state.range(0));
  TFormMain form(std::make_unique<SilentBoxes>());
  form.show();
  // "1+2" needs no cleaning, so every click repeats the same request on the unchanged box.
  form.Memo_Exp->setPlainText(QStringLiteral("1+2"));
  for (int k = 0; k < historyLines; ++k) form.BitBtn_Calc->click();
  QApplication::processEvents();
  if (form.lb_caclHistory->model()->rowCount() != historyLines) {
    state.SkipWithError("the history did not fill");
    return;
  }

  for (auto _ : state) {
    form.BitBtn_Calc->click();
    QApplication::processEvents();  // the list box's layout and the repaint
  }
  state.counters["history_lines"] = historyLines;
}
BENCHMARK(BM_RequestWithHistory)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

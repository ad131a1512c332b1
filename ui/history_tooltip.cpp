#include "ui/history_tooltip.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace tarvelo::ui {

QString HistoryTipText(const QString& line) {
  const bool cut = line.size() > kTipCharacters;
  qsizetype end = cut ? kTipCharacters : line.size();
  if (cut && line.at(end - 1).isHighSurrogate()) --end;
  QString tip;
  tip.reserve(end + end / kTipLineCharacters + 2);
  qsizetype row = 0;
  for (qsizetype at = 0; at < end; ++at) {
    // A row ends after kTipLineCharacters characters, but never inside a surrogate pair.
    if (row >= kTipLineCharacters && !line.at(at).isLowSurrogate()) {
      tip += u'\n';
      row = 0;
    }
    tip += line.at(at);
    ++row;
  }
  if (cut) tip += QStringLiteral("…");
  return tip;
}

HistoryToolTips::HistoryToolTips(QAbstractItemView& list) : QObject(&list), list_(list) {
  list_.viewport()->installEventFilter(this);
}

bool HistoryToolTips::IsCutOff(int row) const {
  if (list_.model() == nullptr) return false;
  const QModelIndex index = list_.model()->index(row, 0, list_.rootIndex());
  if (!index.isValid()) return false;
  const QString line = index.data(Qt::DisplayRole).toString();
  const int room =
      list_.viewport()->width() - 2 * (list_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list_) + 1);
  // Four characters to a pixel is beyond any font: such a line is cut off without measuring it,
  // which would cost time in proportion to its length.
  if (line.size() > 4 * list_.viewport()->width()) return true;
  return QFontMetrics(list_.font()).horizontalAdvance(line) > room;
}

bool HistoryToolTips::eventFilter(QObject* watched, QEvent* event) {
  // The type first: events still reach the filter while the list is being destroyed, when no member
  // of the list may be called any more.
  if (event->type() != QEvent::ToolTip || watched != list_.viewport()) return QObject::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = list_.indexAt(help->pos());
  if (index.isValid() && IsCutOff(index.row())) {
    QToolTip::showText(help->globalPos(), HistoryTipText(index.data(Qt::DisplayRole).toString()), list_.viewport(),
                       list_.visualRect(index));
  } else {
    QToolTip::hideText();
  }
  return true;
}

}  // namespace tarvelo::ui

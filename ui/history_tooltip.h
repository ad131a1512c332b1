#pragma once
// A history line wider than the list shows its whole text in a tooltip; a line that fits shows none.
// A line of more than kTipCharacters characters shows its start and an ellipsis (Copy gives it whole).

#include <QObject>
#include <QString>

class QAbstractItemView;

namespace tarvelo::ui {

inline constexpr qsizetype kTipCharacters = 4000;
inline constexpr qsizetype kTipLineCharacters = 100;

// The tooltip's text for a line: broken into rows of kTipLineCharacters characters (never between
// the two halves of a surrogate pair), cut after kTipCharacters with "…".
QString HistoryTipText(const QString& line);

class HistoryToolTips final : public QObject {
  Q_OBJECT
 public:
  // Watches the list's viewport; belongs to the list.
  explicit HistoryToolTips(QAbstractItemView& list);

  // Whether the line at index row is wider than the room the list gives it.
  bool IsCutOff(int row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView& list_;
};

}  // namespace tarvelo::ui

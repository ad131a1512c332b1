#pragma once
// The list box's items as Qt sees them: a read-only list over CalculatorModel::LineCount/Line.
//
// The adapter stores no lines, only how many rows the view has been told about, so a refill of any
// length costs one reset and rows are converted to text only when the view paints them. Every row
// is 16 px high, which lets the view lay out a long history without measuring it.
//
// A row's text is its line as it stands, but at most kShownLineBytes of it: the list box cuts a
// long line at its edge anyway, and that many bytes reach far past the edge in any font, so a
// line of megabytes looks the same and is not shaped in full at every paint.

#include <QAbstractListModel>
#include <cstddef>

#include "app/calculator_model.h"

namespace tarvelo::ui {

class ListBoxModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kItemHeight = 16;
  static constexpr std::size_t kShownLineBytes = 4096;

  explicit ListBoxModel(const app::CalculatorModel& model, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The model's lines were replaced wholesale: the view drops its rows and selection.
  void Reset();
  // The model gained one line at the end: one row is inserted; the selection and scroll stay.
  void Append();
  // Whether the rows the view knows of already are the model's lines: the same view (help or
  // history) and as many rows. The lines change only by what Reset and Append announce, so a
  // refill would then show the very same rows.
  bool ShowsModelLines() const;

 private:
  const app::CalculatorModel& model_;
  int rows_ = 0;      // the rows the view knows of; never more than the model holds after Reset/Append
  bool help_ = true;  // whether those rows are the help lines
};

}  // namespace tarvelo::ui

#include "ui/list_box_model.h"

#include <QSize>
#include <QString>
#include <climits>
#include <cstddef>

namespace tarvelo::ui {

namespace {

// A QListView counts rows in int; a longer list shows its first INT_MAX lines.
int RowsOf(const app::CalculatorModel& model) {
  const std::size_t count = model.LineCount();
  return count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

// The line's first kShownLineBytes bytes, cut before a UTF-8 continuation byte so that no
// character is split (a character has at most three of them; past that the text is not UTF-8).
QString ShownText(const std::string& line) {
  std::size_t end = line.size();
  if (end > ListBoxModel::kShownLineBytes) {
    end = ListBoxModel::kShownLineBytes;
    for (int back = 0; back < 3 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80; ++back) --end;
  }
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(end));
}

}  // namespace

ListBoxModel::ListBoxModel(const app::CalculatorModel& model, QObject* parent)
    : QAbstractListModel(parent), model_(model), rows_(RowsOf(model)), help_(model.HelpShown()) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rows_) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      // The model has already changed when a reset is announced, so a row may be gone.
      if (row >= model_.LineCount()) return {};
      return ShownText(model_.Line(row));
    case Qt::SizeHintRole:
      // The width is ignored: in a one-column list every row spans the view.
      return QSize(1, kItemHeight);
    default: return {};
  }
}

void ListBoxModel::Reset() {
  beginResetModel();
  rows_ = RowsOf(model_);
  help_ = model_.HelpShown();
  endResetModel();
}

bool ListBoxModel::ShowsModelLines() const { return help_ == model_.HelpShown() && rows_ == RowsOf(model_); }

void ListBoxModel::Append() {
  const int rows = RowsOf(model_);
  if (rows != rows_ + 1) {  // not the one line we expect: show whatever the model now holds
    Reset();
    return;
  }
  beginInsertRows(QModelIndex(), rows_, rows_);
  rows_ = rows;
  endInsertRows();
}

}  // namespace tarvelo::ui

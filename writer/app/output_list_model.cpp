#include "writer/app/output_list_model.h"

#include <algorithm>

namespace writer {

void OutputListModel::append(QString line) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  lines_.push_back(std::move(line));
  endInsertRows();
}

void OutputListModel::removeFirst(std::size_t count) {
  count = std::min(count, lines_.size());
  if (count == 0) return;
  beginRemoveRows({}, 0, static_cast<int>(count) - 1);
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  endRemoveRows();
}

void OutputListModel::clear() {
  beginResetModel();
  lines_.clear();
  endResetModel();
}

int OutputListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant OutputListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return lines_[static_cast<std::size_t>(index.row())];
}

}  // namespace writer

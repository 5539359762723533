/*
 * Keeps two counts apart: lines_ holds what has arrived, shown_ how much of it the view knows.
 * Both rowCount() and data() go by shown_, so waiting lines stay invisible until showAppended()
 * announces them.
 */
#include "writer/app/output_list_model.h"

#include <algorithm>

namespace writer {
namespace {

constexpr std::chrono::milliseconds kShowInterval(40);

}  // namespace

OutputListModel::OutputListModel(QObject* parent) : QAbstractListModel(parent) {
  showTimer_.setSingleShot(true);
  showTimer_.setInterval(kShowInterval);
  connect(&showTimer_, &QTimer::timeout, this, [this] { showAppended(); });
}

void OutputListModel::append(QString line) {
  lines_.push_back(std::move(line));
  // A running timer is left alone: restarting it here would postpone the announcement for as long
  // as lines keep coming less than 40 ms apart.
  if (!showTimer_.isActive()) showTimer_.start();
}

void OutputListModel::removeFirst(std::size_t count) {
  // Waiting lines become rows first; with 3 shown, 2 waiting and count 4, the view would otherwise
  // be told to remove a row it never had.
  showAppended();
  count = std::min(count, lines_.size());
  if (count == 0) return;
  beginRemoveRows({}, 0, static_cast<int>(count) - 1);
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  shown_ = lines_.size();
  endRemoveRows();
}

void OutputListModel::clear() {
  showTimer_.stop();
  beginResetModel();
  lines_.clear();
  shown_ = 0;
  endResetModel();
}

void OutputListModel::showAppended() {
  showTimer_.stop();
  if (shown_ == lines_.size()) return;
  beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(lines_.size()) - 1);
  shown_ = lines_.size();
  endInsertRows();
}

int OutputListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_);
}

QVariant OutputListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return lines_[static_cast<std::size_t>(index.row())];
}

}  // namespace writer

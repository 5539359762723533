#pragma once

#include <QAbstractListModel>
#include <QString>
#include <deque>

namespace writer {

// The lines of the output list as the list view shows them, one per row, in order of arrival.
// Appending and removing rows at either end costs the same however long the list is.
class OutputListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void append(QString line);
  // Removes the first count lines (all when there are fewer).
  void removeFirst(std::size_t count);
  void clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::deque<QString> lines_;
};

}  // namespace writer

#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QTimer>
#include <deque>

namespace writer {

// The lines of the output list as the list view shows them, one per row, in order of arrival.
// A run appends a line every millisecond, and a list view lays out and repaints its rows for
// every insertion; so appended lines are announced to the view together, a few times a second.
// Removals and clearing take effect at once.
class OutputListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit OutputListModel(QObject* parent);

  void append(QString line);
  // Removes the first count lines (all when there are fewer).
  void removeFirst(std::size_t count);
  void clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  // Announces the lines appended since the last announcement.
  void showAppended();

  std::deque<QString> lines_;
  std::size_t shown_ = 0;  // the first shown_ lines are the view's rows
  QTimer showTimer_;
};

}  // namespace writer

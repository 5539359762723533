#pragma once

#include <QWidget>
#include <vector>

#include "editor/engine/sample_line.h"

namespace editor {

// The sample text as penscribe's preview would show it (blue on pale green), the top of the
// writer's canvas magnified twice, so the first lines show.
class SamplePreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMagnification = 2;

  explicit SamplePreview(QWidget* parent);

  void setSegments(std::vector<SampleSegment> segments);
  const std::vector<SampleSegment>& segments() const { return segments_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<SampleSegment> segments_;
};

}  // namespace editor

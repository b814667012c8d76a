// The placeholder report list of the detail page's report tab: nine sample
// rows and the end line, captured under 8000 onwards. A row opens the sample
// report page in the in-app web page. No request.
#pragma once

#include "app/widgets/sliver/sliver_sections.h"

#include <QWidget>

namespace qorvi::ui {
class CaptureController;
}

namespace qorvi::module::news_info {

inline constexpr int kReportListCaptureIndex = 8000;
inline constexpr int kReportListChildren = 10;

// One sample row: 15-pt title over the 11-pt time, a divider indented 16.
class ReportSampleRow final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 72;
  explicit ReportSampleRow(QWidget* parent = nullptr);

  [[nodiscard]] static QString title();
  [[nodiscard]] static QString time();
  // The route and arguments a tap pushes.
  [[nodiscard]] static QString route();
  [[nodiscard]] static QVariantMap arguments();
  [[nodiscard]] QSize sizeHint() const override { return {375, kHeight}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The list: ten children built as they come near the view.
class ReportList final {
public:
  ReportList() = delete;
  [[nodiscard]] static ui::SliverList* create(ui::CaptureController* captureController = nullptr,
                                              QObject* parent = nullptr);
};

}  // namespace qorvi::module::news_info

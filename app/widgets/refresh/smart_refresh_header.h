// The common header of the pull-to-refresh lists: 40 px that follow the
// content down while pulled; a centred row (indicator, 8 px, 14-px text in
// `secondaryText`) with 10 px below it, saying what a release will do and then
// how the refresh went. It keeps the completed state up for 600 ms.
#pragma once

#include "app/widgets/indicator/refresh_header.h"

#include <QWidget>
#include <chrono>

namespace qorvi::ui {

class QORVRefreshIndicator;

class SmartRefreshCommonHeader final : public QWidget {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kCompletedDuration{600};

  explicit SmartRefreshCommonHeader(QWidget* parent = nullptr);

  [[nodiscard]] RefreshStatus status() const { return _status; }
  void setStatus(RefreshStatus status);
  [[nodiscard]] QString text() const;
  // 0 while the loading icon turns.
  [[nodiscard]] char32_t glyph() const;
  [[nodiscard]] QORVRefreshIndicator* spinner() const { return _spinner; }
  [[nodiscard]] static std::chrono::milliseconds completedDuration() { return kCompletedDuration; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] QRectF rowRect() const;
  void place();

  RefreshStatus _status = RefreshStatus::idle;
  QORVRefreshIndicator* _spinner;
};

}  // namespace qorvi::ui

// The state of one company-data fetch as a panel shows it: a spinner while
// loading, a failure area that retries on a tap, an empty notice, or the
// content itself on success (no padding or background of its own).
#pragma once

#include "utils/enum_support.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::ui {
class LoadingIndicator;
}

namespace qorvi::module::finance {

QORVI_ENUM(LoadStatus, loading, failed, noData, success);

class LoadStatusView final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // Called on a tap on the failure area; none: the tap does nothing.
    std::function<void()> retry;
    // Of the failure and empty areas; none: the theme's panel background.
    std::optional<QColor> background;
  };

  LoadStatusView(LoadStatus status, QWidget* content, Options options = {}, QWidget* parent = nullptr);

  [[nodiscard]] LoadStatus status() const { return _status; }
  void setStatus(LoadStatus status);
  void setOptions(Options options) { _options = std::move(options); update(); }
  [[nodiscard]] QWidget* content() const { return _content; }
  // The picture path and text of the failed and empty areas ("" otherwise).
  [[nodiscard]] QString imagePath() const;
  [[nodiscard]] QString text() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void apply();

  LoadStatus _status;
  QPointer<QWidget> _content;
  Options _options;
  ui::LoadingIndicator* _spinner;
};

// An empty notice: the empty picture above the fixed text "暂无数据".
class EmptyBlock final : public QWidget {
  Q_OBJECT

public:
  explicit EmptyBlock(QWidget* parent = nullptr);
  [[nodiscard]] static QString text() { return QStringLiteral("暂无数据"); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvi::module::finance

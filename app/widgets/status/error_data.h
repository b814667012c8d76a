// The placeholder of a list whose data failed to load: a picture, "数据加载失败"
// and a red pill "刷新一下" that runs the retry. Its colours are the same in
// both themes (the theme's errorData style).
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::ui {

class QORVButton;

class ErrorData final : public QWidget {
  Q_OBJECT

public:
  explicit ErrorData(std::function<void()> onRetry, QWidget* parent = nullptr);
  [[nodiscard]] QORVButton* retryButton() const { return _retry; }

private:
  QORVButton* _retry;
};

}  // namespace qorvi::ui

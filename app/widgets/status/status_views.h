// The default views of StatusContainer: loading, empty and error (with its
// retry link), each a centred column.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::ui {

class StatusLoadingView final : public QWidget {
  Q_OBJECT

public:
  explicit StatusLoadingView(QWidget* parent = nullptr);
};

class StatusEmptyView final : public QWidget {
  Q_OBJECT

public:
  explicit StatusEmptyView(QWidget* parent = nullptr);
};

class StatusErrorView final : public QWidget {
  Q_OBJECT

public:
  explicit StatusErrorView(std::function<void()> onRetry, QWidget* parent = nullptr);
  // The "立即刷新" link.
  [[nodiscard]] QWidget* retryLink() const { return _retry; }

private:
  QWidget* _retry;
};

}  // namespace qorvi::ui

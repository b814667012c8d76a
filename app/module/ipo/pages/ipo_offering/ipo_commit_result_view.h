// The body of the two subscription result pages, painted in one element: the
// picture, the heading, the reason (failure only), the outlined pill back to
// the window's first page and the records link at the bottom. The view owns
// the input: the pill runs `onBack`, the link `onRecords`.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::ipo {

class IpoCommitResultView final : public QWidget {
  Q_OBJECT

public:
  struct Actions {
    std::function<void()> onBack;
    std::function<void()> onRecords;
  };

  // `reason` none: the success page; a text (empty too): the failure page.
  IpoCommitResultView(std::optional<QString> reason, Actions actions, QWidget* parent = nullptr);

  [[nodiscard]] bool isSuccess() const { return !_reason; }
  [[nodiscard]] QString heading() const;
  // "原因:" and the reason; empty on the success page.
  [[nodiscard]] QString reasonLine() const;
  [[nodiscard]] QString pillText() const;
  [[nodiscard]] QString linkText() const;

  // Where each part lies for the current width and height.
  [[nodiscard]] QRectF pictureRect() const;
  [[nodiscard]] QRectF headingRect() const;
  [[nodiscard]] QRectF reasonRect() const;
  [[nodiscard]] QRectF pillRect() const;
  [[nodiscard]] QRectF linkRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  enum class Hit { none, pill, link };
  [[nodiscard]] Hit hitAt(const QPointF& point) const;
  [[nodiscard]] QFont sizedFont(qreal pixels, int weight = 400) const;
  void paintPicture(QPainter& p, const QRectF& box) const;

  std::optional<QString> _reason;
  Actions _actions;
  Hit _pressed = Hit::none;
};

}  // namespace qorvi::module::ipo

// The consent row of the login page: a check mark, "已阅读并同意" and the
// agreement's name. A tap on the name opens the agreement (through the
// engine's PolicyOpener) and leaves the mark as it is; a tap anywhere else on
// the row flips the mark and tells the owner.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::ui {

enum class AgreementHit { none, policy, toggle };

class Agreement final : public QWidget {
  Q_OBJECT

public:
  explicit Agreement(std::function<void(bool agreed)> onChanged, QWidget* parent = nullptr);

  [[nodiscard]] bool agreed() const { return _agreed; }
  [[nodiscard]] QRectF markRect() const;
  [[nodiscard]] QRectF prefixRect() const;
  [[nodiscard]] QRectF policyRect() const;
  // 12, or 11 when the name does not fit at 12.
  [[nodiscard]] int policyPixelSize() const;
  [[nodiscard]] AgreementHit hitTest(QPointF point) const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QString prefix() const;
  [[nodiscard]] QString policyName() const;

  std::function<void(bool)> _onChanged;
  bool _agreed = false;
  AgreementHit _pressed = AgreementHit::none;
};

}  // namespace qorvi::ui

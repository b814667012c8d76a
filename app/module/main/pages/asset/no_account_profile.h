// The assets page's centre for a user without trading accounts: the
// account-opening page (logo, slogans, four advantages, "Account Login" and
// "Create Account", the progress and guide links, the fold arrow of the
// right-hand detail) over an untitled card with the positions and orders,
// which gets H − 444 of the height, at most 344.
#pragma once

#include "app/core/utils/throttle.h"

#include <QPointer>
#include <array>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class FoldIcon;
}
namespace qorvi::module::tables {
class TradeOrderPosition;
}

namespace qorvi::module::main {

class MineProfileViewModel;

class NoAccountProfile final : public QWidget {
  Q_OBJECT

public:
  enum class Control { accountLogin, createAccount, progress, guide };

  explicit NoAccountProfile(MineProfileViewModel& model, QWidget* parent = nullptr);

  // The bottom area's height for a centre `available` high.
  [[nodiscard]] static int bottomHeight(qreal available);

  [[nodiscard]] QRectF controlRect(Control control) const;
  void activate(Control control);
  [[nodiscard]] QWidget* bottom() const { return _bottom; }
  [[nodiscard]] ui::FoldIcon* foldIcon() const { return _fold; }
  void setFoldExpanded(bool expanded);

  // Where the controls go; tests replace it.
  static void setActionForTesting(std::function<void(Control)> action);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // The top part's content block, centred in the top part.
  [[nodiscard]] QRectF contentRect() const;
  [[nodiscard]] qreal topHeight() const;

  MineProfileViewModel& _model;
  QWidget* _bottom = nullptr;
  ui::FoldIcon* _fold = nullptr;
  // One accepted click per control within the tap interval.
  std::array<core::Throttle, 4> _clicks;
};

}  // namespace qorvi::module::main

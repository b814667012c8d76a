// The card of one bound trading account in the desktop account lists (the
// assets page's account list, the profile area's, the head of the account
// management page): number, alias or account type, login badge, a gradient
// by the account's place in the sorted list, and, while the pointer is over
// it, a bar of actions along its foot.
#pragma once

#include "app_theme/account_tile_style.h"
#include "app/providers/models/account.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::core {
class Throttle;
}

namespace qorvi::module {

// One action of a card or of the account bar: a title and what it runs.
struct AccountTileAction {
  QString title;
  std::function<void()> onTap;
};

// The second line of a card: the alias, else the account type's description
// ("cash", "margin"), else nothing.
[[nodiscard]] QString accountSubtitle(const QWidget* context, const providers::Account& account);

class AccountListTile final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    providers::AccountPtr account;
    std::function<void()> onTap;
    // The secondary button went down at this global position.
    std::function<void(QPoint globalPosition)> onSecondaryTapDown;
    std::function<void()> onSecondaryTap;
    std::optional<std::vector<AccountTileAction>> actions;
  };

  explicit AccountListTile(Options options, QWidget* parent = nullptr);
  ~AccountListTile() override;

  [[nodiscard]] const providers::AccountPtr& account() const { return _options.account; }
  [[nodiscard]] bool isLogin() const;
  // Its place in the account manager's sorted list; -1 when missing.
  [[nodiscard]] int listIndex() const;
  [[nodiscard]] theme::AccountTileStyle background() const;
  [[nodiscard]] bool isHovered() const { return _hovered; }
  // Shown while hovered, and only with actions.
  [[nodiscard]] bool actionBarShown() const;
  [[nodiscard]] QRect actionBarRect() const;
  // The clickable box of each action title, left to right.
  [[nodiscard]] std::vector<QRect> actionRects() const;
  // Number, second line, badge text.
  [[nodiscard]] QStringList paintedTexts() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] int actionAt(QPoint position) const;

  Options _options;
  bool _hovered = false;
  std::unique_ptr<core::Throttle> _actionThrottle;
};

}  // namespace qorvi::module

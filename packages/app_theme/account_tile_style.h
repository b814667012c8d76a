// The colours of a trading account's card: its background gradient, which
// keeps neighbouring signed-in cards apart and greys out signed-out ones, and
// its login badge.
#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace qorvi::theme {

class AppTheme;

struct AccountTileStyle {
  QColor start;
  QColor end;

  // `index`: the account's place in the account manager's sorted list (-1:
  // not found, taken as the first). Signed in: a palette pair by place, so
  // the seventh card repeats the first; signed out: grey whatever the place,
  // flat in the dark themes.
  [[nodiscard]] static AccountTileStyle background(const QWidget* context, int index, bool isLogin);
  [[nodiscard]] static AccountTileStyle background(const AppTheme& theme, int index, bool isLogin);

  friend bool operator==(const AccountTileStyle&, const AccountTileStyle&) = default;
};

// A badge fills with its gradient when it has one, else with its solid colour.
struct AccountBadgeStyle {
  std::optional<QColor> gradientStart;
  std::optional<QColor> gradientEnd;
  QColor fill;
  QColor text;

  // Gold.
  [[nodiscard]] static AccountBadgeStyle logined();
  // Grey with white text.
  [[nodiscard]] static AccountBadgeStyle unlogined();
  [[nodiscard]] static AccountBadgeStyle of(bool isLogin) { return isLogin ? logined() : unlogined(); }

  [[nodiscard]] bool hasGradient() const { return gradientStart && gradientEnd; }
};

}  // namespace qorvi::theme

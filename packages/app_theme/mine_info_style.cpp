#include "app_theme/mine_info_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QHash>
#include <QString>

namespace qorvi::theme {

MineInfoStyle MineInfoStyle::build(const CustomColor& c) {
  MineInfoStyle s;
  s.titleFg = c.primaryText;
  s.placeholderFg = c.placeholderBackground;
  s.remarkFg = c.tertiaryText;
  s.logoutFg = c.primary;
  s.logoutBg = c.contentBackground;
  s.linkFg = c.primary;
  return s;
}

const MineInfoStyle& mineInfoStyles(const AppTheme& theme) {
  const CustomColor& c = theme.color();
  // Keyed by the roles the table reads: a palette change makes a new entry.
  QString key;
  for (const QColor* role : {&c.primaryText, &c.placeholderBackground, &c.tertiaryText, &c.contentBackground, &c.primary}) {
    key += QString::number(role->rgba(), 16) + u':';
  }
  static QHash<QString, MineInfoStyle> cache;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, MineInfoStyle::build(c));
  return *it;
}

const MineInfoStyle& mineInfoStyles(const QWidget* widget) { return mineInfoStyles(AppTheme::of(widget)); }

}  // namespace qorvi::theme

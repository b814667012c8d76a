#include "app_theme/account_check_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/app_theme.h"

#include <QHash>
#include <QString>

namespace qorvi::theme {

AccountCheckStyles AccountCheckStyles::build(const CustomColor& c) {
  AccountCheckStyles s;
  CheckButtonStyle& b = s.checkButton;
  b.primaryBg = c.primary;
  b.disabledBg = c.placeholderBackground;
  b.primaryFg = c.buttonText;
  b.outlineFg = c.primaryText;
  b.outlineBorder = c.primaryDivider;

  DeclarationStyle& d = s.declaration;
  d.headingFg = c.primaryText;
  d.boxBg = c.tintBackground;
  d.leadFg = c.primaryText;
  d.clauseFg = c.secondaryText;
  d.agreementFg = c.primaryText;
  d.tickOnFg = c.primary;
  d.tickOffFg = c.remarksText;
  d.successContentFg = c.grey;

  BcanPageStyle& p = s.bcanPage;
  p.titleFg = c.primaryText;
  p.statementFg = c.primaryText;
  p.boxBorderFg = c.primaryDivider;
  p.paragraphFg = c.secondaryText;
  p.boldFg = c.primaryText;
  p.tickOnFg = c.primary;
  p.tickOffFg = c.remarksText;
  p.consentFg = c.primaryText;
  p.corporateFg = c.secondaryText;

  RetrievalPageStyle& r = s.retrievalPage;
  r.titleFg = c.primaryText;
  r.labelFg = c.secondaryText;
  r.tipFg = c.tertiaryText;
  r.accentFg = c.primary;
  r.countdownFg = c.secondaryText;
  r.regionFg = c.primaryText;
  r.listBorder = c.primaryDivider;
  r.listBg = c.panelBackground;
  r.successFg = c.emerald;
  return s;
}

const AccountCheckStyles& accountCheckStyles(const AppTheme& theme) {
  const CustomColor& c = theme.color();
  // Keyed by the roles these tables read: a palette change makes a new entry.
  QString key;
  for (const QColor* role : {&c.primary, &c.placeholderBackground, &c.buttonText, &c.primaryText, &c.primaryDivider,
                             &c.tintBackground, &c.secondaryText, &c.remarksText, &c.grey, &c.tertiaryText,
                             &c.panelBackground, &c.emerald}) {
    key += QString::number(role->rgba(), 16) + u':';
  }
  static QHash<QString, AccountCheckStyles> cache;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, AccountCheckStyles::build(c));
  return *it;
}

}  // namespace qorvi::theme

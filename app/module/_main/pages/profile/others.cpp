#include "app/module/_main/pages/profile/others.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/profile/profile_paint.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/base/phone_string.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_tab_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace qorvi::module::main2 {
namespace {

qreal itemHeight() { return 2 * kProfileStyle.otherRowPaddingV + kProfileStyle.otherPixelSize * kProfileStyle.otherLineHeight; }

qreal contactRowHeight() { return kProfileStyle.contactPixelSize * kProfileStyle.contactLineHeight; }

ContactRows::Opener& openerOverride() {
  static ContactRows::Opener opener;
  return opener;
}

}  // namespace

// --- Others

Others::Others(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("profileOthers"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
}

int Others::heightForWidth(int) const { return int(std::ceil(2 * itemHeight() + kProfileStyle.dividerHeight)); }

QSize Others::sizeHint() const { return {375, heightForWidth(375)}; }

QRectF Others::itemRect(Item item) const {
  const qreal top = item == Item::contactUs ? 0 : itemHeight() + kProfileStyle.dividerHeight;
  return {0, top, qreal(width()), itemHeight()};
}

void Others::paintEvent(QPaintEvent*) {
  const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintProfileCard(p, QRectF(rect()), colors.card);
  const QFont title = profileFont(font(), kProfileStyle.otherPixelSize);
  for (const auto& [item, text] : {std::pair{Item::contactUs, t.mineTab_contact_us()},
                                   std::pair{Item::officialAccount, t.mineTab_follow_wechat_account()}}) {
    const QRectF row = itemRect(item).adjusted(kProfileStyle.cardPadding, 0, -kProfileStyle.cardPadding, 0);
    const QRectF chevron(row.right() - kProfileStyle.chevronPx, row.top(), kProfileStyle.chevronPx, row.height());
    paintProfileText(p, QRectF(row.left(), row.top(), chevron.left() - row.left(), row.height()), text, title,
                     colors.primary, Qt::AlignLeft);
    paintProfileGlyph(p, chevron, theme::glyph::forward, kProfileStyle.chevronPx, colors.remarks);
  }
  p.fillRect(QRectF(kProfileStyle.cardPadding, itemHeight(), width() - 2 * kProfileStyle.cardPadding, kProfileStyle.dividerHeight),
             colors.divider);
}

void Others::activate(Item item) {
  const l10n::L10n t = l10n::L10n::of(this);
  if (item == Item::officialAccount) {
    if (controller::AppController* app = controller::AppController::instance()) {
      const QVariantMap arguments{{QStringLiteral("webTitle"), t.mineTab_follow_wechat_account()},
                                  {QStringLiteral("webUrl"), config::Settings::generalWebUrl() + QStringLiteral("/wechat")}};
      async::spawn(app->push(kWebViewPath, navigator::RouteArguments(arguments)));
    }
    (void)config::statistic::ClickEvents::focusOfficialAccounts().report();
    return;
  }
  (void)config::statistic::ClickEvents::contactUs().report();
  auto* content = new ContactRows(contactRows());
  ui::PopTipsOptions options;
  options.cancelText = t.mineTab_telephoneServerCancel();
  options.showOk = false;
  options.showTitleBorder = false;
  async::spawn([](QPointer<Others> self, QWidget* content, QString title, ui::PopTipsOptions options) -> QCoro::Task<void> {
    if (!self) {
      delete content;
      co_return;
    }
    (void)co_await ui::ConsultDialog::showPopTips(self, content, theme::AppTheme::of(self), title, options);
  }(QPointer<Others>(this), content, t.mineTab_contact_us(), options));
}

void Others::mouseMoveEvent(QMouseEvent* event) {
  const bool hot = itemRect(Item::contactUs).contains(event->position()) ||
                   itemRect(Item::officialAccount).contains(event->position());
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Others::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (Item item : {Item::contactUs, Item::officialAccount}) {
    if (itemRect(item).contains(event->position())) {
      activate(item);
      return;
    }
  }
}

// --- the contact dialog

std::vector<ContactRow> contactRows() {
  using V = config::DeploymentSettings::Value;
  const config::DeploymentSettings& s = config::DeploymentSettings::shared();
  const l10n::L10n t = l10n::L10nHelper::l10n();
  const auto phone = [&](const QString& label, V v) {
    const QString number = s.value(v);
    return ContactRow{label, number, number.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(telLink(number)))};
  };
  const QString mail = s.value(V::contactEmail);
  return {phone(t.mineTab_telephoneServer(), V::customerServicePhone),
          phone(t.mineTab_telephoneServerCN(), V::contactMainlandPhone),
          phone(t.mineTab_telephoneServerNightTel(), V::contactNightTradingPhone),
          ContactRow{t.mineTab_telephoneServerEmail(), mail,
                     mail.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(QStringLiteral("mailto:") + mail))},
          ContactRow{t.mineTab_telephoneServerAddress(), t.mineTab_telephoneServerAddressValue(), std::nullopt}};
}

ContactRows::ContactRows(std::vector<ContactRow> rows, QWidget* parent) : QWidget(parent), _rows(std::move(rows)) {
  setObjectName(QStringLiteral("profileContactRows"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
}

void ContactRows::setOpenerForTesting(Opener opener) { openerOverride() = std::move(opener); }

int ContactRows::heightForWidth(int) const {
  const qreal n = qreal(_rows.size());
  return int(std::ceil(kProfileStyle.contactPadding.top() + kProfileStyle.contactPadding.bottom() + n * contactRowHeight() +
                       std::max<qreal>(0, n - 1) * kProfileStyle.contactRowGap));
}

QSize ContactRows::sizeHint() const { return {int(kProfileStyle.contactWidth), heightForWidth(int(kProfileStyle.contactWidth))}; }

QRectF ContactRows::rowRect(int index) const {
  const qreal top = kProfileStyle.contactPadding.top() + index * (contactRowHeight() + kProfileStyle.contactRowGap);
  return {kProfileStyle.contactPadding.left(), top, width() - kProfileStyle.contactPadding.left() - kProfileStyle.contactPadding.right(),
          contactRowHeight()};
}

void ContactRows::paintEvent(QPaintEvent*) {
  const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QFont f = profileFont(font(), kProfileStyle.contactPixelSize);
  for (int i = 0; i < int(_rows.size()); ++i) {
    const ContactRow& row = _rows[std::size_t(i)];
    const QRectF box = rowRect(i);
    const QString label = row.label + QStringLiteral(": ");
    const qreal labelWidth = std::min(QFontMetricsF(f).horizontalAdvance(label), box.width());
    paintProfileText(p, QRectF(box.left(), box.top(), labelWidth, box.height()), label, f, colors.primary, Qt::AlignLeft);
    paintProfileText(p, QRectF(box.left() + labelWidth, box.top(), box.width() - labelWidth, box.height()), row.value, f,
                     row.link ? colors.link : colors.primary, Qt::AlignLeft);
  }
}

void ContactRows::activate(int index) {
  if (index < 0 || index >= int(_rows.size()) || !_rows[std::size_t(index)].link) return;
  const QUrl link = *_rows[std::size_t(index)].link;
  (void)ui::DialogContext::of(this).pop(false);
  const Opener open = openerOverride() ? openerOverride() : Opener(&module::launchUrl);
  async::spawn([](Opener open, QUrl link) -> QCoro::Task<void> {
    const bool opened = co_await open(link);
    if (!opened) app_core::QORVLog::error(QStringLiteral("contact link not opened: ") + link.toString());
  }(open, link));
}

void ContactRows::mouseMoveEvent(QMouseEvent* event) {
  bool hot = false;
  for (int i = 0; i < int(_rows.size()); ++i) hot = hot || (_rows[std::size_t(i)].link && rowRect(i).contains(event->position()));
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ContactRows::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < int(_rows.size()); ++i) {
    if (rowRect(i).contains(event->position())) {
      activate(i);
      return;
    }
  }
}

}  // namespace qorvi::module::main2

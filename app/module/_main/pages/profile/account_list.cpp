#include "app/module/_main/pages/profile/account_list.h"

#include "app/config/settings.h"
#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/profile/profile_paint.h"
#include "app/module/utils/user_account/account_list_tile.h"
#include "app/module/utils/user_account/empty_account_grid_item.h"
#include "app/providers/account_manager.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/primary_button.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_tab_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace qorvi::module::main2 {
namespace {

using providers::AccountPtr;

constexpr char32_t kAddGlyph = 0xE621;
constexpr char32_t kSignInGlyph = 0xE6EE;

// Runs an action of the account module; a missing one is logged, as a tap
// must not take the page down.
void invokeAction(const QString& path, QVariantMap arguments) {
  async::spawn([](QString path, QVariantMap arguments) -> QCoro::Task<void> {
    try {
      (void)co_await controller::AppController::invokePath(path, std::move(arguments));
    } catch (const std::exception& e) {
      app_core::QORVLog::error(path + QStringLiteral(" could not run: ") + QString::fromUtf8(e.what()));
    }
  }(path, std::move(arguments)));
}

// "我的账户" and, while accounts are bound, the add link at the right.
class TitleRow final : public QWidget {
public:
  explicit TitleRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profile_account_title"));
    setFixedHeight(int(kProfileStyle.accountTitleHeight));
    setMouseTracking(true);
    theme::AppTheme::repaintOnChange(this);
  }

  void setAddShown(bool shown) {
    _addShown = shown;
    update();
  }

  [[nodiscard]] QRectF addRect() const {
    if (!_addShown) return {};
    const QString text = l10n::L10n::of(this).mineTab_accountBind();
    const qreal w = kProfileStyle.addGlyphPx + kProfileStyle.addGap + profileTextWidth(font(), kProfileStyle.addPixelSize, text);
    return {width() - w, 0, w, qreal(height())};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
    const l10n::L10n t = l10n::L10n::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF add = addRect();
    paintProfileText(p, QRectF(0, 0, (add.isEmpty() ? width() : add.left()), height()), t.mineTab_accountTitle(),
                     profileFont(font(), kProfileStyle.accountTitlePixelSize, kProfileStyle.accountTitleWeight), colors.primary,
                     Qt::AlignLeft);
    if (add.isEmpty()) return;
    paintProfileGlyph(p, QRectF(add.left(), 0, kProfileStyle.addGlyphPx, height()), kAddGlyph, kProfileStyle.addGlyphPx, colors.muted);
    paintProfileText(p, add.adjusted(kProfileStyle.addGlyphPx + kProfileStyle.addGap, 0, 0, 0), t.mineTab_accountBind(),
                     profileFont(font(), kProfileStyle.addPixelSize), colors.muted, Qt::AlignLeft);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(addRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !addRect().contains(event->position())) return;
    (void)config::statistic::ClickEvents::addAccount().report();
    AccountList::addAccount();
  }

private:
  bool _addShown = false;
};

// The signed-out prompt: the lock glyph over "登录后查看账户信息".
class SignInPrompt final : public QWidget {
public:
  explicit SignInPrompt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("unlogin_trade_login"));
    setCursor(Qt::PointingHandCursor);
    const qreal text = kProfileStyle.unloginPixelSize * kProfileStyle.unloginLineHeight;
    setFixedHeight(int(std::ceil(2 * kProfileStyle.unloginPaddingV + kProfileStyle.unloginGlyphPx + text)));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF glyph(0, kProfileStyle.unloginPaddingV, width(), kProfileStyle.unloginGlyphPx);
    paintProfileGlyph(p, glyph, kSignInGlyph, kProfileStyle.unloginGlyphPx, colors.muted);
    const QRectF text(0, glyph.bottom(), width(), kProfileStyle.unloginPixelSize * kProfileStyle.unloginLineHeight);
    paintProfileText(p, text, l10n::L10n::of(this).mineTab_accountUnLoginTips(),
                     profileFont(font(), kProfileStyle.unloginPixelSize), colors.muted, Qt::AlignHCenter);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    async::spawn([]() -> QCoro::Task<void> { (void)co_await providers::UserManager::userLogin(); }());
  }
};

// The four selling points, two a row, each row a quarter of a cell's width high.
class SellingPoints final : public QWidget {
public:
  explicit SellingPoints(QWidget* parent) : QWidget(parent) { setFixedHeight(int(kProfileStyle.gridHeight)); }

  void add(EmptyAccountGridItem* item) {
    item->setParent(this);
    _items.push_back(item);
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    const qreal cellWidth = qreal(width()) / kProfileStyle.gridColumns;
    const qreal cellHeight = std::min(cellWidth / kProfileStyle.gridAspect, qreal(height()) / 2);
    for (std::size_t i = 0; i < _items.size(); ++i) {
      const int column = int(i) % kProfileStyle.gridColumns;
      const int row = int(i) / kProfileStyle.gridColumns;
      _items[i]->setGeometry(QRectF(column * cellWidth, row * cellHeight, cellWidth, cellHeight).toRect());
    }
  }

private:
  std::vector<EmptyAccountGridItem*> _items;
};

struct SellingPoint {
  const char* icon;
  const QString& (l10n::L10n::*title)() const noexcept;
  const QString& (l10n::L10n::*desc)() const noexcept;
};

constexpr std::array<SellingPoint, 4> kSellingPoints{{
    {"assets/icons/[themed]/no_account_1.png", &l10n::L10n::mineTab_accountAd1, &l10n::L10n::mineTab_accountAd1Desc},
    {"assets/icons/[themed]/no_account_2.png", &l10n::L10n::mineTab_accountAd2, &l10n::L10n::mineTab_accountAd2Desc},
    {"assets/icons/[themed]/no_account_3.png", &l10n::L10n::mineTab_accountAd3, &l10n::L10n::mineTab_accountAd3Desc},
    {"assets/icons/[themed]/no_account_4.png", &l10n::L10n::mineTab_accountAd4, &l10n::L10n::mineTab_accountAd4Desc},
}};

}  // namespace

AccountList::AccountList(QWidget* parent, providers::AccountManager* accounts, providers::UserManager* users)
    : QWidget(parent), _accounts(profileOffered(accounts, parent)), _users(profileOffered(users, parent)) {
  setObjectName(QStringLiteral("profileAccountList"));
  _column = new QVBoxLayout(this);
  const qreal pad = kProfileStyle.cardPadding;
  _column->setContentsMargins(int(pad), int(pad), int(pad), int(pad));
  _column->setSpacing(int(kProfileStyle.contentGap));
  _title = new TitleRow(this);
  _column->addWidget(_title);
  _accounts.listen(this, [this] { scheduleBuild(); });
  _users.listen(this, [this] { scheduleBuild(); });
  l10n::L10nProvider::shared().listen(this, [this] { scheduleBuild(); });
  theme::AppTheme::repaintOnChange(this);
  // The last state seen is kept here: observers may be called through copies.
  _lifecycle = int(app_lifecycle::AppLifecycle::shared().state());
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver([this](app_lifecycle::AppLifecycleState state) {
    const bool resumed = state == app_lifecycle::AppLifecycleState::resumed && _lifecycle != int(state);
    _lifecycle = int(state);
    if (resumed) refresh();
  });
  // The tab state is offered by the window's root: read once this block sits in it.
  QTimer::singleShot(0, this, [this] { listenToMainTabs(); });
  build();
}

AccountList::~AccountList() { app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver); }

QList<AccountPtr> AccountList::displayOrder(const QList<AccountPtr>& sorted) {
  QList<AccountPtr> shown = sorted;
  std::stable_sort(shown.begin(), shown.end(), [](const AccountPtr& a, const AccountPtr& b) {
    return (a && a->isLogin()) && !(b && b->isLogin());
  });
  return shown;
}

void AccountList::listenToMainTabs() {
  _mainTabs = state::maybeRead<providers::MainTabsManager>(this);
  if (_mainTabs) _mainTabs->listen(this, [this] { onTabsChanged(); });
}

void AccountList::onTabsChanged() {
  if (!_mainTabs) return;
  const int current = _mainTabs->currentBottomNavbarIndex();
  if (current != _mainTabs->preBottomNavbarIndex() && current == providers::MainTabsManager::kAccountTab) refresh();
}

void AccountList::refresh() { async::spawn(_accounts.fetchAccounts()); }

void AccountList::scheduleBuild() {
  if (_queued) return;
  _queued = true;
  QTimer::singleShot(0, this, [this] {
    if (_queued) build();
  });
}

void AccountList::clearContent() {
  // Later: the tap being handled may be a card's own.
  if (_body) {
    _column->removeWidget(_body);
    _body->hide();
    _body->deleteLater();
  }
  _body = nullptr;
  _prompt = nullptr;
  _bind = nullptr;
  _cards.clear();
  _gridItems.clear();
}

void AccountList::build() {
  _queued = false;
  ++_builds;
  clearContent();
  const bool signedIn = _users.userSession().has_value();
  const QList<AccountPtr> shown = signedIn ? displayOrder(_accounts.accountList()) : QList<AccountPtr>();
  static_cast<TitleRow*>(_title)->setAddShown(signedIn && !shown.isEmpty());
  _body = new QWidget(this);
  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(0, 0, 0, 0);
  if (!signedIn) {
    _content = Content::signedOut;
    _prompt = new SignInPrompt(_body);
    column->addWidget(_prompt);
  } else if (shown.isEmpty()) {
    _content = Content::noAccount;
    column->setSpacing(int(kProfileStyle.contentGap));
    const l10n::L10n t = l10n::L10n::of(this);
    auto* grid = new SellingPoints(_body);
    for (const SellingPoint& point : kSellingPoints) {
      EmptyAccountGridItem* item =
          emptyAccountGridItem(QString::fromLatin1(point.icon), (t.*point.desc)(), (t.*point.title)());
      grid->add(item);
      _gridItems.push_back(item);
    }
    column->addWidget(grid);
    ui::PrimaryButton::Options bind;
    bind.text = t.mineTab_accountBind();
    bind.textStyle.pixelSize = kProfileStyle.bindPixelSize;
    bind.padding = QMargins(0, kProfileStyle.bindPaddingV, 0, kProfileStyle.bindPaddingV);
    bind.onPressed = [] { addAccount(); };
    _bind = new ui::PrimaryButton(std::move(bind), _body);
    _bind->setObjectName(QStringLiteral("profile_add_trade_account"));
    column->addWidget(_bind);
  } else {
    _content = Content::accounts;
    column->setSpacing(int(kProfileStyle.cardGap));
    QPointer<AccountList> self(this);
    for (const AccountPtr& account : shown) {
      AccountListTile::Options o;
      o.account = account;
      o.onTap = [self, account] {
        if (self) async::spawn(self->onCardTap(account));
      };
      auto* card = new AccountListTile(std::move(o), _body);
      column->addWidget(card);
      _cards.push_back(card);
    }
  }
  _column->addWidget(_body);
  _body->show();
  updateGeometry();
}

QRectF AccountList::addLinkRect() const { return static_cast<const TitleRow*>(_title)->addRect(); }

void AccountList::addAccount() { invokeAction(kTradeLoginAction, {}); }

QCoro::Task<void> AccountList::onCardTap(AccountPtr account) {
  if (!account) co_return;
  QPointer<AccountList> self(this);
  if (!account->isLogin()) {
    invokeAction(kTradeLoginAction, {{QStringLiteral("account"), QVariant::fromValue(account)}});
    co_return;
  }
  QCoro::Task<bool> checked = _accounts.checkAccountBiometricInfo();
  const bool passed = co_await std::move(checked);
  // Every account was signed out, or the block has gone or left the screen meanwhile.
  if (!passed || !self || !self->isVisible()) co_return;
  if (config::Settings::accountCardClickBehavior() == config::AccountCardClickBehavior::ShowDetail) {
    if (controller::AppController* app = controller::AppController::instance()) {
      async::spawn(app->push(kAccountManagePath,
                             navigator::RouteArguments(QVariantMap{{QStringLiteral("account"), QVariant::fromValue(account)}})));
    }
    co_return;
  }
  (void)_accounts.switchToAccount(account->accountNo);
  providers::MainTabsManager* tabs = _mainTabs ? _mainTabs.data() : state::maybeRead<providers::MainTabsManager>(this);
  if (tabs) tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kTradeTab);
}

void AccountList::paintEvent(QPaintEvent*) {
  const auto colors = theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintProfileCard(p, QRectF(rect()), colors.card);
}

}  // namespace qorvi::module::main2

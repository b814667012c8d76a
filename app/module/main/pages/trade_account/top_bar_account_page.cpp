#include "app/module/main/pages/trade_account/top_bar_account_page.h"

#include "app/config/statistic/account_event.h"
#include "app/config/statistic/assets_event.h"
#include "app/module/main/pages/trade_account/top_bar_account_cell.h"
#include "app/module/main/pages/trade_account/top_bar_account_list.h"
#include "app/module/main/pages/trade_account/trade_account_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/module/main/pages/trade_account/trade_account_bar_style_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"
#include "async/spawn.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace qorvi::module::main {

namespace {

using bar_paint::barSizes;
using bar_paint::barStyle;
using bar_paint::pixelFont;

using providers::AccountManager;
using providers::AccountPtr;


// A widget that runs `onTap` on a primary click and paints through `paint`.
class TapBox final : public QWidget {
public:
  TapBox(std::function<QSize()> size, std::function<void(QPainter&, const TapBox&)> paint, std::function<void()> onTap)
      : _size(std::move(size)), _paint(std::move(paint)), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] bool hovered() const { return underMouse(); }
  [[nodiscard]] QSize sizeHint() const override { return _size(); }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QWidget::event(e);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    _paint(p, *this);
  }
  void mousePressEvent(QMouseEvent* e) override {
    _pressed = e->button() == Qt::LeftButton;
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool tapped = std::exchange(_pressed, false) && e->button() == Qt::LeftButton &&
                        rect().contains(e->position().toPoint());
    e->accept();
    if (tapped && _onTap) {
      const std::function<void()> run = _onTap;
      run();
    }
  }
  // Not the title strip's: a double click there would maximise the window.
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }

private:
  std::function<QSize()> _size;
  std::function<void(QPainter&, const TapBox&)> _paint;
  std::function<void()> _onTap;
  bool _pressed = false;
};

QFont bindFont(const QWidget* w) { return theme::TextStyle{.pixelSize = barStyle(w).bindPixelSize}.font(w->font()); }

}  // namespace

TopBarAccountPage::TopBarAccountPage(TradeAccountViewModel* viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  setObjectName(QStringLiteral("TopBarAccountPage"));
  const theme::TradeAccountBarStyle s = barStyle(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, s.dividerGap + 1, 0);
  row->setSpacing(0);

  _bind = new TapBox(
      [this] {
        const theme::TradeAccountBarStyle st = barStyle(this);
        const int text = QFontMetrics(bindFont(this)).horizontalAdvance(l10n::L10n::of(this).trade_account_bind());
        return QSize(st.bindIconSize + st.bindIconGap + text, 24);
      },
      [this](QPainter& p, const TapBox& box) {
        const theme::TradeAccountBarStyle st = barStyle(&box);
        const QRectF icon(0, (box.height() - st.bindIconSize) / 2.0, st.bindIconSize, st.bindIconSize);
        theme::paintTintedSvg(p, icon, theme::assetFile(QStringLiteral("assets/images/bind_trade_account.svg")),
                              st.highlightFg);
        p.setPen(st.highlightFg);
        p.setFont(bindFont(&box));
        p.drawText(box.rect().adjusted(st.bindIconSize + st.bindIconGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   l10n::L10n::of(this).trade_account_bind());
      },
      [] {
        async::spawn(TradeAccountViewModel::bindTradeAccount());
        (void)config::statistic::AccountEvent::clickBindTradeAccount().report();
      });
  _bind->setObjectName(QStringLiteral("bindTradeAccountButton"));
  row->addWidget(_bind, 0, Qt::AlignVCenter);

  _cell = new TopBarAccountCell({});
  row->addWidget(_cell);

  _dropDown = new TapBox(
      [] {
        const int side = theme::TradeAccountBarStyle{}.dropButtonSize;
        return QSize(side, side);
      },
      [](QPainter& p, const TapBox& box) {
        const theme::TradeAccountBarStyle st = barStyle(&box);
        if (box.hovered()) {
          QPainterPath bg;
          bg.addRoundedRect(QRectF(box.rect()), st.dropButtonRadius, st.dropButtonRadius);
          p.fillPath(bg, st.hoverBg);
        }
        // A small down arrow.
        const qreal a = st.dropArrowSize;
        const QPointF c = QRectF(box.rect()).center();
        QPainterPath arrow;
        arrow.moveTo(c.x() - a / 2, c.y() - a / 4);
        arrow.lineTo(c.x(), c.y() + a / 4);
        arrow.lineTo(c.x() + a / 2, c.y() - a / 4);
        p.setPen(QPen(st.arrowFg, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(arrow);
      },
      [this] { (void)showTopAccountListContent(); });
  _dropDown->setObjectName(QStringLiteral("accountDropDownButton"));
  row->addSpacing(s.dropButtonGap);
  row->addWidget(_dropDown, 0, Qt::AlignVCenter);

  _viewModel->listen(this, [this] { rebuild(); });
  l10n::L10nProvider::shared().listen(this, [this] { rebuild(); });
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

TopBarAccountList* TopBarAccountPage::accountList() const {
  const overlay::OverlayEntryPtr& entry = _viewModel->accountListOverlay();
  return entry && entry->mounted() ? _list.data() : nullptr;
}

void TopBarAccountPage::rebuild() {
  // Without a signed-in user there is nothing to show or bind (the user's
  // sign-in comes first), and the title bar's notice keeps the room.
  const bool user = providers::UserManager::shared().userSession().has_value();
  setVisible(user);
  const bool empty = _viewModel->accountListEmpty();
  _bind->setVisible(empty);
  // Its text may be of another language now.
  _bind->updateGeometry();
  _bind->update();
  _cell->setVisible(!empty);
  _dropDown->setVisible(!empty && _viewModel->isShowExtend());
  if (empty) return;
  const AccountPtr& current = AccountManager::shared().account();
  const QString none = QStringLiteral("--");
  TopBarAccountCell::Options o;
  o.isLogin = TradeAccountViewModel::getIsAccountLogin(current);
  o.accountType = TradeAccountViewModel::getAccountType(this, current);
  o.alias = current ? current->accountAlias : none;
  o.accountNo = current ? current->accountNo : none;
  if (current) o.actions = _viewModel->getTopBarAccountActions(current, this);
  o.onTap = [] {
    TradeAccountViewModel::changeToAsset();
    (void)config::statistic::AssetsEvent::clickTopAccountMessage().report();
  };
  _cell->setOptions(std::move(o));
}

bool TopBarAccountPage::showTopAccountListContent() {
  if (!_dropDown->isVisible() || !window()) return false;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host) return false;
  const QRect button(_dropDown->mapToGlobal(QPoint(0, 0)), _dropDown->size());
  const int accounts = static_cast<int>(AccountManager::shared().accountList().size());
  const QSize panel = TopBarAccountList::panelSize(accounts);
  const QRect within(host->mapToGlobal(QPoint(0, 0)), host->size());
  const QPoint origin = TradeAccountUtils::dropDownOrigin(button, panel, within);
  const QMargins shadow = TopBarAccountList::shadowMargins();
  const QPointF offset = host->mapFromGlobal(origin) - QPointF(shadow.left(), shadow.top());
  overlay::MenuOverlayOptions options;
  options.animationDuration = std::chrono::milliseconds(0);
  const QPointer<TopBarAccountPage> self(this);
  overlay::OverlayEntryPtr entry = overlay::MenuOverLayUtil::show(
      this,
      [self](QWidget* parent, const overlay::CloseCallback& close) -> QWidget* {
        if (!self) return nullptr;
        auto* list = new TopBarAccountList(self->_viewModel, close, parent);
        self->_list = list;
        return list;
      },
      offset, std::move(options));
  _viewModel->setAccountListOverlay(entry);
  return entry != nullptr;
}

void TopBarAccountPage::paintEvent(QPaintEvent*) {
  const theme::TradeAccountBarStyle s = barStyle(this);
  QPainter p(this);
  const int x = width() - 1;
  const int top = (height() - s.dividerHeight) / 2;
  p.fillRect(QRect(x, top, 1, s.dividerHeight), s.divider);
}

}  // namespace qorvi::module::main

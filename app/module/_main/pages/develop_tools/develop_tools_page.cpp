#include "app/module/_main/pages/develop_tools/develop_tools_page.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/core/engine_host.h"
#include "app/core/utils/logPanel/debug_log_panel_page.h"
#include "app/core/window_frame.h"
#include "app/module/_main/pages/landing/landing_page.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/module/utils/webview/in_app/toast_web_view.h"
#include "app/module/utils/webview/life_cycle_4_controller.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/tab_settings_style.h"
#include "async/spawn.h"
#include "app/module/utils/base/jump_to_target.h"
#include "navigator/navigator.h"
#include "state/watch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main2 {

namespace {

using DS = config::DeploymentSettings;

QString devToolsValue(DS::Value v) { return DS::shared().value(v); }

void devToolsPush(const QString& route, QVariantMap arguments = {}) {
  if (auto* app = controller::AppController::instance()) async::spawn(app->push(route, std::move(arguments)));
}

QString devToolsOnOff(bool on) { return on ? QStringLiteral("开启") : QStringLiteral("关闭"); }

// The drag bar: the title centred, a line under it; pressing moves the window.
class DevToolsTitleBar final : public QWidget {
public:
  DevToolsTitleBar(std::function<void()> startDragging, QWidget* parent)
      : QWidget(parent), _startDragging(std::move(startDragging)) {
    setObjectName(QStringLiteral("developToolsTitleBar"));
    setFixedHeight(theme::DevelopToolsStyle().titleBarHeight);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::DevelopToolsStyle st = theme::developToolsStyle(this);
    QPainter p(this);
    p.fillRect(rect(), st.titleBarBg);
    p.fillRect(QRect(0, height() - 1, width(), 1), st.titleBarBorder);
    QFont font = p.font();
    font.setPixelSize(st.titlePixelSize);
    p.setFont(font);
    p.setPen(st.titleFg);
    p.drawText(rect(), Qt::AlignCenter, l10n::L10n::of(this).mineTab_develop_tools());
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && _startDragging) _startDragging();
  }

private:
  std::function<void()> _startDragging;
};

// "返回" in a ring.
class DevToolsBackButton final : public QWidget {
public:
  DevToolsBackButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("developToolsBack"));
    const int size = theme::DevelopToolsStyle().backSize;
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::DevelopToolsStyle st = theme::developToolsStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(st.backBorderColor, st.backBorder));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font = p.font();
    font.setPixelSize(st.backPixelSize);
    p.setFont(font);
    p.setPen(st.backFg);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("返回"));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
};

// The white card with the test edition's code.
class DevToolsQrCard final : public QWidget {
public:
  explicit DevToolsQrCard(QWidget* parent = nullptr) : QWidget(parent) {
    const theme::DevelopToolsStyle st;
    setFixedSize(st.qrWidth + 2 * st.cardPadding + 2 * st.shadowBlur,
                 st.cardTop + st.qrWidth + st.cardCaptionPixelSize * 2 + 2 * st.cardPadding + st.cardBottom);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::DevelopToolsStyle st;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(st.shadowBlur, st.cardTop, st.qrWidth + 2 * st.cardPadding,
                      height() - st.cardTop - st.cardBottom);
    for (int i = st.shadowBlur; i > 0; --i) {
      QColor c = st.shadow;
      c.setAlphaF(st.shadow.alphaF() / st.shadowBlur);
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRoundedRect(card.adjusted(-i, -i + 1, i, i + 1), i, i);
    }
    p.setBrush(st.cardBg);
    p.drawRect(card);
    const QRectF picture(card.left() + st.cardPadding, card.top() + st.cardPadding, st.qrWidth, st.qrWidth);
    p.drawPixmap(picture.toRect(), QPixmap(QStringLiteral(":/assets/images/download_qrcode.png")));
    QFont font = p.font();
    font.setPixelSize(st.cardCaptionPixelSize);
    p.setFont(font);
    p.setPen(st.cardCaptionFg);
    p.drawText(QRectF(card.left(), picture.bottom(), card.width(), card.bottom() - picture.bottom()), Qt::AlignCenter,
               l10n::L10n::of(this).mineTab_download_app_by_qrcode());
  }
};

// A page of only the local development server's root in a web view.
QWidget* devToolsBridgePage(QWidget* parent) {
  return new webview::DesktopWebView(devToolsValue(DS::Value::developerLocalPagesUrl) + QStringLiteral("/"), {}, {}, parent);
}

// Shown and logged as an outside address the toasts refuse.
QCoro::Task<void> devToolsToast(QPointer<DevelopToolsPage> context, QString address) {
  QCoro::Task<void> shown = webview::ToastWebView::createHtmlToast(context, std::move(address));
  co_await std::move(shown);
}

}  // namespace

DevelopToolsPage::DevelopToolsPage(QWidget* parent)
    : DevelopToolsPage(
          [] {
            static core::WindowFrame frame(core::EngineHost::instance().messenger());
            async::spawn(frame.startDragging());
          },
          parent) {}

DevelopToolsPage::DevelopToolsPage(std::function<void()> startDragging, QWidget* parent)
    : QWidget(parent), _startDragging(std::move(startDragging)) {
  setObjectName(QStringLiteral("developToolsPage"));
  theme::AppTheme::repaintOnChange(this);
  buildItems();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _titleBar = new DevToolsTitleBar(_startDragging, this);
  layout->addWidget(_titleBar);

  auto* columns = new QHBoxLayout;
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  auto* left = new QWidget;
  auto* leftColumn = new QVBoxLayout(left);
  _back = new DevToolsBackButton(
      [this] {
        if (navigator::Navigator* nav = navigator::Navigator::of(this)) (void)nav->pop();
      },
      left);
  leftColumn->addStretch(1);
  leftColumn->addWidget(_back, 0, Qt::AlignHCenter);
  leftColumn->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* middle = new QWidget;
  auto* middleColumn = new QVBoxLayout(middle);
  middleColumn->setContentsMargins(0, 0, 0, 0);
  middleColumn->setSpacing(0);
  _list = new DevelopToolsList(_items, middle);
  connect(_list, &DevelopToolsList::pressed, this, [this](int index) { press(index); });
  middleColumn->addWidget(_list);
  middleColumn->addWidget(new DevToolsQrCard, 0, Qt::AlignHCenter);
  middleColumn->addStretch(1);
  scroll->setWidget(middle);
  middle->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);

  columns->addWidget(left, 1);
  columns->addWidget(scroll, 1);
  columns->addWidget(new QWidget, 1);
  layout->addLayout(columns, 1);

  // The quote-mode row follows the shared trading state.
  state::watchNotifier(this, &providers::TradeManager::shared(), [this](state::ChangeNotifier&) { _list->update(); });
}

void DevelopToolsPage::buildItems() {
  const auto l = [this] { return l10n::L10n::of(this); };
  const auto fixed = [](const char* text) { return [t = QString::fromUtf8(text)] { return t; }; };
  const auto none = [] { return QString(); };
  QPointer<DevelopToolsPage> self(this);
  _items = {
      {[l] { return l().account_asset_analysis_model(); },
       [l] { return providers::TradeManager::shared().quoteMode() ? l().account_real_time_market() : l().account_server_data(); },
       [] { providers::TradeManager::shared().setQuoteMode(!providers::TradeManager::shared().quoteMode()); }},
      {[l] { return l().mineTab_extraRow5(); }, [] { return config::Settings::accountCardClickBehaviorDesc(); },
       [] { (void)config::Settings::toggleAccountCardClickBehavior(); }},
      {[l] { return l().mineTab_extraRow6(); }, [] { return config::Settings::envDesc(); }, [] { nextEnvironment(); }},
      {[l] { return l().account_mainTitle(); }, none, [] { devToolsPush(kTestHomeRoute); }},
      {fixed("日志面板"), fixed("查看调试日志"),
       [this] {
         if (navigator::Navigator* nav = navigator::Navigator::of(this)) {
           async::spawn(nav->push(navigator::Route::page(
               navigator::RouteSettings{.name = QStringLiteral("DebugLogPanelPage")},
               [](QWidget* parent, const navigator::RouteSettings&) { return new core::DebugLogPanelPage(parent); })));
         }
       }},
      {fixed("webView开发者工具"), [] { return devToolsOnOff(webview::webDevToolsEnabled()); },
       [] { webview::webDevToolsEnabled() = !webview::webDevToolsEnabled(); }},
      {[] { return QStringLiteral("通用模块H5地址: ") + localGeneralPagesUrl(); },
       [] { return devToolsOnOff(config::Settings::useLocalGeneralPages()); },
       [] { config::Settings::setUseLocalGeneralPages(!config::Settings::useLocalGeneralPages()); }},
      {fixed("重置启动引导页"), none, [this] { async::spawn(resetLanding()); }},
      {fixed("BIG_TABLE"), none, [] { devToolsPush(QStringLiteral("/example/big-table")); }},
      {fixed("Test Controller"), none, [] { devToolsPush(QStringLiteral("/example/test_controller")); }},
      {fixed("默认Web-1"), fixed("打开有问题的页面"),
       [] {
         devToolsPush(kWebViewRoute, {{QStringLiteral("webTitle"), QStringLiteral("尝试打开页面")},
                              {QStringLiteral("webUrl"), devToolsValue(DS::Value::developerTestSiteUrl)}});
       }},
      {fixed("弹窗Web-1"), fixed("协议变更说明"), [self] { async::spawn(devToolsToast(self, QString())); }},
      {fixed("弹窗Web-2"), fixed("元旦活动庆典"), [self] { async::spawn(devToolsToast(self, QString())); }},
      {fixed("弹窗Web-3"), fixed("京东首页"),
       [self] { async::spawn(devToolsToast(self, devToolsValue(DS::Value::developerShoppingSiteUrl))); }},
      {fixed("弹窗Web-4"), fixed("不存在的页面"),
       [self] { async::spawn(devToolsToast(self, devToolsValue(DS::Value::developerTestSiteUrl))); }},
      {fixed("PDF Online"), fixed("Test PDF Viewer"),
       [l] {
         devToolsPush(kPdfViewerRoute, {{QStringLiteral("url"), devToolsValue(DS::Value::developerTestPdfUrl)},
                                {QStringLiteral("title"), l().mineTab_test_pdf()}});
       }},
      {[l] { return l().mineTab_download_app(); }, [l] { return l().account_tap_to_download(); },
       [this] { async::spawn(showDownloadDialog()); }},
      {fixed("首页活动弹窗"), fixed("送行情Web弹窗"),
       [self] { async::spawn(devToolsToast(self, devToolsValue(DS::Value::developerLocalTestUrl) + kLaunchActivityPath)); }},
      {fixed("regid"), none, [] {}},
      {fixed("H5 Bridge测试"), none,
       [this] {
         if (navigator::Navigator* nav = navigator::Navigator::of(this)) {
           async::spawn(nav->push(navigator::Route::page(navigator::RouteSettings{.name = QStringLiteral("H5BridgeTest")},
                                                         [](QWidget* parent, const navigator::RouteSettings&) {
                                                           return devToolsBridgePage(parent);
                                                         })));
         }
       }},
  };
}

void DevelopToolsPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::developToolsStyle(this).pageBg);
}

void DevelopToolsPage::press(int index) {
  if (index < 0 || index >= int(_items.size())) return;
  _items[std::size_t(index)].action();
  if (_list) _list->update();
}

void DevelopToolsPage::nextEnvironment() {
  // A sign-in and trading tokens belong to the environment that issued them:
  // end them in memory (the stored ones stay for the next start) before any
  // request can go to the next environment's hosts.
  providers::UserManager::shared().forgetSession();
  providers::AccountManager::shared().forgetSessions();
  const config::Env next = config::Settings::nextDeveloperEnv(config::Settings::env());
  const quote::Env market = quote::EnvConvert::fromAppEnv(next);
  if (next == config::Env::dev) {
    quote::QuoteService::switchEnv(market);
    config::Settings::setEnv(next);
  } else {
    config::Settings::setEnv(next);
    quote::QuoteService::switchEnv(market);
  }
  app_core::QORVLog::info(QStringLiteral("develop tools: environment ") + config::Settings::envDesc());
}

QString DevelopToolsPage::localGeneralPagesUrl() {
  return devToolsValue(DS::Value::developerLocalPagesUrl) + QStringLiteral("/static/general");
}

QCoro::Task<void> DevelopToolsPage::resetLanding() {
  QCoro::Task<void> removing = LandingPage::removeLanding();
  co_await std::move(removing);
  ui::IconToastOptions options;
  options.duration = std::chrono::seconds(2);
  ui::QORVLoading::showInfo(QStringLiteral("重置成功"), options);
}

QCoro::Task<void> DevelopToolsPage::showDownloadDialog() {
  const QString address = devToolsValue(DS::Value::developerDownloadUrl);
  ui::ShowDialogOptions options;
  options.barrierDismissible = true;
  options.name = QStringLiteral("developToolsDownload");
  QCoro::Task<QVariant> shown = ui::showDialog(
      this,
      [address](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        const l10n::L10n texts = l10n::L10n::of(parent);
        auto* box = new QWidget(parent);
        box->setObjectName(QStringLiteral("developToolsDownloadDialog"));
        box->setAutoFillBackground(true);
        auto* column = new QVBoxLayout(box);
        column->addWidget(new QLabel(texts.mineTab_app_download_link(), box));
        auto* link = new QLabel(address, box);
        link->setTextFormat(Qt::PlainText);
        link->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(link);
        auto* buttons = new QHBoxLayout;
        auto* open = new QPushButton(texts.mineTab_directly_open(), box);
        auto* copy = new QPushButton(texts.mineTab_copy(), box);
        auto* close = new QPushButton(texts.mineTab_close(), box);
        open->setObjectName(QStringLiteral("downloadOpen"));
        copy->setObjectName(QStringLiteral("downloadCopy"));
        close->setObjectName(QStringLiteral("downloadClose"));
        for (QPushButton* b : {open, copy, close}) {
          b->setFlat(true);
          buttons->addWidget(b);
        }
        column->addLayout(buttons);
        QObject::connect(open, &QPushButton::clicked, box, [address] {
          async::spawn([](QString a) -> QCoro::Task<void> {
            const l10n::L10n t;
            try {
              QCoro::Task<bool> asking = module::canLaunchUrl(QUrl(a));
              if (!co_await std::move(asking)) {
                ui::QORVLoading::showToast(t.mineTab_tips_open_link_failed_use_browser1());
                co_return;
              }
              QCoro::Task<bool> opening = module::launchUrl(QUrl(a));
              (void)co_await std::move(opening);
            } catch (const std::exception&) {
              ui::QORVLoading::showToast(t.mineTab_tips_open_link_failed_use_browser2());
            }
          }(address));
        });
        QObject::connect(copy, &QPushButton::clicked, box, [address] {
          QGuiApplication::clipboard()->setText(address);
          ui::QORVLoading::showSuccess(l10n::L10n().mineTab_copy_success());
        });
        QObject::connect(close, &QPushButton::clicked, box, [dialog] { dialog.pop(); });
        return box;
      },
      options);
  (void)co_await std::move(shown);
}

DevelopToolsList::DevelopToolsList(const std::vector<DevelopToolsPage::Item>& items, QWidget* parent)
    : QWidget(parent), _items(items) {
  setObjectName(QStringLiteral("developToolsList"));
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(rowHeight() * int(items.size()));
  theme::AppTheme::repaintOnChange(this);
}

int DevelopToolsList::rowHeight() const {
  const theme::DevelopToolsStyle st;
  return int(std::ceil(st.itemTitlePixelSize * st.itemTitleLineHeight)) + 2 * st.itemPaddingY;
}

QRect DevelopToolsList::rowRect(int index) const { return {0, index * rowHeight(), width(), rowHeight()}; }

int DevelopToolsList::hitTest(const QPoint& point) const {
  if (!rect().contains(point)) return -1;
  const int index = point.y() / rowHeight();
  return index < int(_items.size()) ? index : -1;
}

QSize DevelopToolsList::sizeHint() const { return {375, rowHeight() * int(_items.size())}; }

void DevelopToolsList::paintEvent(QPaintEvent* event) {
  const theme::DevelopToolsStyle st = theme::developToolsStyle(this);
  QPainter p(this);
  QFont titleFont = p.font();
  titleFont.setPixelSize(st.itemTitlePixelSize);
  QFont descFont = p.font();
  descFont.setPixelSize(st.itemDescPixelSize);
  for (int i = 0; i < int(_items.size()); ++i) {
    const QRect row = rowRect(i);
    if (!row.intersects(event->rect())) continue;
    p.fillRect(row, st.itemBg);
    const QRect inner = row.adjusted(st.itemPaddingX, st.itemPaddingY, -st.itemPaddingX, -st.itemPaddingY);
    const QRectF glyph(inner.right() + 1 - st.chevronPixelSize, inner.top(), st.chevronPixelSize, inner.height());
    theme::paintIconGlyph(p, glyph, theme::glyph::forward, st.chevronPixelSize, st.chevronFg);
    const QString desc = _items[std::size_t(i)].desc();
    const int descWidth = desc.isEmpty() ? 0 : QFontMetrics(descFont).horizontalAdvance(desc);
    const QRect descBox(int(glyph.left()) - st.descGap - descWidth, inner.top(), descWidth, inner.height());
    p.setFont(descFont);
    p.setPen(st.itemDescFg);
    p.drawText(descBox, Qt::AlignRight | Qt::AlignVCenter, desc);
    const QRect titleBox(inner.left(), inner.top(), std::max(0, descBox.left() - st.descGap - inner.left()),
                         inner.height());
    p.setFont(titleFont);
    p.setPen(st.itemTitleFg);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(titleFont).elidedText(_items[std::size_t(i)].title(), Qt::ElideRight, titleBox.width()));
  }
}

void DevelopToolsList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = hitTest(event->position().toPoint());
  if (index >= 0) Q_EMIT pressed(index);
}

}  // namespace qorvi::module::main2

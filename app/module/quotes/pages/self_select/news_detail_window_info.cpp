#include "app/module/quotes/pages/self_select/news_detail_window_info.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/quotes/pages/self_select/news_detail_page.h"
#include "app/module/quotes/pages/self_select/news_detail_view_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

using self_select::InfoDetailArguments;

namespace {

window::MethodGroupTable sharedGroups() {
  return {{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
          {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()}};
}

void fill(QWidget* container, QWidget* page) {
  auto* layout = new QVBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
}

}  // namespace

InfoDetailArguments infoDetailArguments(const Json& arguments) {
  return {core::asString(arguments, "assetId"), core::asString(arguments, "id"), core::asString(arguments, "stockName")};
}

QString infoDetailTitle(const QString& word, const InfoDetailArguments& a) {
  return word + QStringLiteral("-") + a.stockName + QStringLiteral("(") + a.assetId + QStringLiteral(")");
}

NewsDetailContainer::NewsDetailContainer(QString assetId, QString id, QWidget* parent)
    : QWidget(parent), _model(new NewsDetailViewModel(std::move(assetId), std::move(id), {}, this)),
      _page(new NewsDetailPage(*_model, this)) {
  setObjectName(QStringLiteral("news_detail"));
  fill(this, _page);
}

NoticeDetailContainer::NoticeDetailContainer(QString assetId, QString id, QWidget* parent)
    : QWidget(parent), _model(new NoticeDetailViewModel(std::move(assetId), std::move(id), {}, this)),
      _page(new NoticeDetailPage(*_model, this)) {
  setObjectName(QStringLiteral("notice_detail"));
  fill(this, _page);
}

NewsDetailWindowInfo::NewsDetailWindowInfo(InfoDetailArguments arguments) : _arguments(std::move(arguments)) {}

QString NewsDetailWindowInfo::type() const { return self_select::NewsDetailWindow::kType; }

QString NewsDetailWindowInfo::title(const QWidget* context) const {
  return infoDetailTitle(l10n::L10n::of(context).window_news_title(), _arguments);
}

window::MethodGroupTable NewsDetailWindowInfo::methodGroups() { return sharedGroups(); }

QWidget* NewsDetailWindowInfo::windowEntry(QWidget* parent) {
  return new NewsDetailContainer(_arguments.assetId, _arguments.id, parent);
}

NoticeDetailWindowInfo::NoticeDetailWindowInfo(InfoDetailArguments arguments) : _arguments(std::move(arguments)) {}

QString NoticeDetailWindowInfo::type() const { return self_select::NoticeDetailWindow::kType; }

QString NoticeDetailWindowInfo::title(const QWidget* context) const {
  return infoDetailTitle(l10n::L10n::of(context).window_notice_title(), _arguments);
}

// The same as the news window's: the watchlist it offers reads its state through the sharing.
window::MethodGroupTable NoticeDetailWindowInfo::methodGroups() { return sharedGroups(); }

void NoticeDetailWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<watchlist::WatchlistManager>(&watchlist::WatchlistManager::shared());
}

QWidget* NoticeDetailWindowInfo::windowEntry(QWidget* parent) {
  return new NoticeDetailContainer(_arguments.assetId, _arguments.id, parent);
}

void registerNewsDetailWindows() {
  window::WindowManager& manager = window::WindowManager::instance();
  manager.registerWindow(self_select::NewsDetailWindow::kType, [](const Json& arguments) {
    return std::make_shared<NewsDetailWindowInfo>(infoDetailArguments(arguments));
  });
  manager.registerWindow(self_select::NoticeDetailWindow::kType, [](const Json& arguments) {
    return std::make_shared<NoticeDetailWindowInfo>(infoDetailArguments(arguments));
  });
}

}  // namespace qorvi::module::quotes

#include "app/module/quotes/pages/self_select/f10_window_info.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/quotes/pages/self_select/f10_index_page.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/providers/l10n/l10n.h"
#include "state/provider_scope.h"

namespace qorvi::module::quotes {

using self_select::F10Event;
using self_select::F10Window;

quote::QuoteModel f10QuoteFromJson(const Json& quoteJson) {
  if (quoteJson.is_object()) {
    if (std::optional<quote::QuoteModel> model = quote::QuoteModel::fromJson(quoteJson)) return std::move(*model);
  }
  return quote::QuoteModel(QString());
}

F10EventHandler::F10EventHandler(quote::QuoteModel quote, int typeIndex, int reportIndex, QObject* parent)
    : window::WEventHandler(parent), _quote(std::move(quote)), _typeIndex(typeIndex), _reportIndex(reportIndex) {}

QCoro::Task<void> F10EventHandler::onEvent(window::WEvent event) {
  if (event.name != F10Event::kName) co_return;
  _quote = f10QuoteFromJson(core::asMap(event.data, F10Event::kQuoteInfo));
  _typeIndex = static_cast<int>(core::asInt(event.data, F10Event::kTypeIndex));
  _reportIndex = static_cast<int>(core::asInt(event.data, F10Event::kReportIndex));
  notifyListeners();
}

F10WindowInfo::F10WindowInfo(int initialIndex, quote::QuoteModel quote, int reportIndex)
    : _initialIndex(initialIndex),
      _quote(std::move(quote)),
      _reportIndex(reportIndex),
      _handler(std::make_shared<F10EventHandler>(_quote, initialIndex, reportIndex)) {}

QString F10WindowInfo::type() const { return F10Window::kType; }

QString F10WindowInfo::title(const QWidget* context) const { return l10n::L10n::of(context).f10_title(); }

window::MethodGroupTable F10WindowInfo::methodGroups() {
  return {{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}};
}

std::shared_ptr<window::WEventHandler> F10WindowInfo::eventHandler() { return _handler; }

void F10WindowInfo::provide(state::ProviderScope& scope) { scope.provide<F10EventHandler>(_handler); }

QWidget* F10WindowInfo::windowEntry(QWidget* parent) {
  return new F10IndexContainer(_quote, _initialIndex, _reportIndex, _handler.get(), parent);
}

std::shared_ptr<window::WindowInfo> f10WindowInfoCreator(const Json& arguments) {
  return std::make_shared<F10WindowInfo>(static_cast<int>(core::asInt(arguments, F10Window::kInitialIndex)),
                                         f10QuoteFromJson(core::asMap(arguments, F10Window::kQuoteInfo)),
                                         static_cast<int>(core::asInt(arguments, F10Window::kReportIndex)));
}

void registerF10Window() { window::WindowManager::instance().registerWindow(F10Window::kType, &f10WindowInfoCreator); }

}  // namespace qorvi::module::quotes

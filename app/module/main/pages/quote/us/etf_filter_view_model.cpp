#include "app/module/main/pages/quote/us/etf_filter_view_model.h"

#include "app/providers/l10n/l10n.h"

#include <QPointer>

namespace qorvi::module::main {

namespace {

template <std::size_t N>
menu::DTMenuItem filterGroup(QString title, const QString& all, const std::array<quote::USETFType, N>& types,
                             int selected, std::function<void(int)> choose) {
  std::vector<menu::DTMenuSubItem> subs;
  subs.push_back({.title = all, .onTap = [choose] { choose(ETFFilterViewModel::kAll); },
                  .isSelect = selected == ETFFilterViewModel::kAll});
  for (quote::USETFType type : types) {
    const int code = quote::USETFTypeExtend::code(type);
    subs.push_back({.title = quote::USETFTypeExtend::description(type),
                    .onTap = [choose, code] { choose(code); },
                    .isSelect = selected == code});
  }
  return {.title = std::move(title), .subItems = std::move(subs), .isSubItemSelectEnable = true};
}

}  // namespace

std::vector<menu::DTMenuItem> ETFFilterViewModel::getFilterData(const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  QPointer<ETFFilterViewModel> self(this);
  return {
      filterGroup(texts.marketTab_classify(), texts.marketTab_all(), kCategoryTypes, _selectedCategory,
                  [self](int code) {
                    if (self) self->onCategoryChanged(code);
                  }),
      filterGroup(texts.marketTab_direction(), texts.marketTab_all(), kDirectionTypes, _selectedDirection,
                  [self](int code) {
                    if (self) self->onDirectionChanged(code);
                  }),
  };
}

void ETFFilterViewModel::onCategoryChanged(int code) {
  _selectedDirection = kAll;
  _selectedCategory = code;
  notifyListeners();
}

void ETFFilterViewModel::onDirectionChanged(int code) {
  _selectedCategory = kAll;
  _selectedDirection = code;
  notifyListeners();
}

}  // namespace qorvi::module::main

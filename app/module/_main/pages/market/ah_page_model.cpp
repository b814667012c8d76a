#include "app/module/_main/pages/market/ah_page_model.h"

#include "app/providers/permission/permission_manager.h"
#include "app/quote/http/http_manager.h"
#include "async/lifetime.h"

#include <stdexcept>

namespace qorvi::module::main2::market {

namespace {

struct AhPremiumPage {
  bool lastPage = true;
  std::vector<quote::MarketPremiumBean> rows;
};

// A payload that is not a map fails the answer; elements that are not maps
// are skipped; a missing or non-boolean "isLastPage" ends the paging.
AhPremiumPage readAhPremiumPage(const Json& payload) {
  if (!payload.is_object()) throw std::invalid_argument("premium answer is not a map");
  AhPremiumPage page;
  const auto last = payload.find("isLastPage");
  page.lastPage = last == payload.end() || !last->is_boolean() || last->get<bool>();
  const auto list = payload.find("list");
  if (list != payload.end() && list->is_array()) {
    page.rows.reserve(list->size());
    for (const Json& item : *list) {
      if (item.is_object()) page.rows.push_back(quote::MarketPremiumBean::fromJson(item));
    }
  }
  return page;
}

}  // namespace

QVariant MarketPremiumBeanHelper::attribute(const quote::MarketPremiumBean& row, const QString& key) {
  if (key == u"ahPremiumRate") return row.ahPremiumRate;
  if (key == u"hkSymbol") return row.hkSymbol;
  if (key == u"hkPrice") return row.hkPrice;
  if (key == u"hkChangeRate") return row.hkChangeRate;
  if (key == u"cnSymbol") return row.cnSymbol;
  if (key == u"cnPrice") return row.cnPrice;
  if (key == u"cnChangeRate") return row.cnChangeRate;
  return {};
}

AHPageModel::AHPageModel(PermissionFetch permissions, QObject* parent)
    : QObject(parent), _permissions(std::move(permissions)) {}

QCoro::Task<bool> AHPageModel::fetchData(bool reload, std::optional<QString> sortField,
                                         std::optional<table::ColumnSortType> sortType) {
  const async::Alive alive = async::guard(this);
  const bool more = !reload && !sortField;
  int page = 1;
  QString field;
  table::ColumnSortType type = table::ColumnSortType::DESC;
  if (more) {
    if (_lastPage) co_return true;
    // One request at a time adds pages: while one is out (a page, a new
    // sort) the next page is not known yet.
    if (_inFlight > 0) co_return true;
    page = _pageNum + 1;
    field = _sortField;
    type = _sortType;
  } else {
    ++_order;
    field = sortField.value_or(kDefaultSortField);
    type = sortType.value_or(table::ColumnSortType::DESC);
    Q_EMIT pagingReset();
  }
  const quint64 order = _order;
  ++_inFlight;

  if (_permissions) {
    co_await _permissions();
  } else {
    (void)co_await providers::PermissionManager::shared().fetchPermission();
  }
  if (!alive) co_return false;

  Json body = Json::object();
  body["pageNum"] = page;
  body["pageSize"] = kPageSize;
  body["sortField"] = type == table::ColumnSortType::NONE ? std::string() : field.toStdString();
  body["sortType"] = type == table::ColumnSortType::DESC ? 1 : 0;
  quote::QuoteRequest<AhPremiumPage> request(kPath, std::move(body), &readAhPremiumPage);
  auto answer = co_await quote::HttpManager::shared().request(std::move(request), quote::MarketType::hk);
  if (!alive) co_return false;
  --_inFlight;
  // An answer of an order that was replaced meanwhile is no answer.
  if (order != _order) co_return false;
  if (answer.isFailure()) co_return false;
  AhPremiumPage got = std::move(answer.success());
  if (more) {
    _rows.insert(_rows.end(), std::make_move_iterator(got.rows.begin()), std::make_move_iterator(got.rows.end()));
  } else {
    _rows = std::move(got.rows);
    _sortField = field;
    _sortType = type;
  }
  _pageNum = page;
  _lastPage = got.lastPage;
  Q_EMIT changed();
  co_return true;
}

}  // namespace qorvi::module::main2::market

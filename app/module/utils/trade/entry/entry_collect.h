// The trade module's service entries: trading dialogs, order lists, money
// windows, account pages and broker web pages. Each getter builds a new
// `EntryItem` with its title in the current locale; the tap starts the
// action (through the trade-account check where the entry needs a signed-in
// account) and reports the entry's click event right after.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace qorvi::module::trade {

struct EntryItem {
  QString title;
  // A glyph of the house icon font, drawn white on `color` in the popup.
  std::optional<char32_t> icon;
  std::optional<QColor> color;
  std::function<void(QWidget* context)> onTap;
};

class EntryCollect final {
public:
  EntryCollect() = delete;

  inline static const QString kTradePageRoute = QStringLiteral("/main2/trade_page");
  inline static const QString kOrderListRoute = QStringLiteral("/main2/trade_order_list");
  inline static const QString kHistoryListRoute = QStringLiteral("/main2/trade_history_list");
  inline static const QString kRolloverRoute = QStringLiteral("/main2/account_rollover");
  inline static const QString kExchangeRateRoute = QStringLiteral("/main2/trade_exchange_rate");
  inline static const QString kStatementRoute = QStringLiteral("/main2/account_mystatement");
  inline static const QString kPersonalProfileRoute = QStringLiteral("/userAccount/personal_profile");
  inline static const QString kAccountManageRoute = QStringLiteral("/userAccount/account_manage");

  [[nodiscard]] static EntryItem ksjy();
  [[nodiscard]] static EntryItem xgzx();
  [[nodiscard]] static EntryItem jrdd();
  [[nodiscard]] static EntryItem lsdd();
  [[nodiscard]] static EntryItem ccjl();
  [[nodiscard]] static EntryItem apjy();
  [[nodiscard]] static EntryItem tck();
  [[nodiscard]] static EntryItem edda();
  [[nodiscard]] static EntryItem crjjl();
  [[nodiscard]] static EntryItem ckhl();
  [[nodiscard]] static EntryItem grzl();
  [[nodiscard]] static EntryItem crpq();
  [[nodiscard]] static EntryItem wdjd();
  [[nodiscard]] static EntryItem zhsz();
  [[nodiscard]] static EntryItem tcdl();
  [[nodiscard]] static EntryItem gdgn();

  // 股票, 资金, 账户 with their entries, in this order; built anew on every call.
  [[nodiscard]] static std::vector<std::pair<QString, std::vector<EntryItem>>> entriesPopupMap();

  // What "更多" opens: the more-functions popup, installed by the page that
  // defines it. Unset: the tap is logged and does nothing.
  using MoreOpener = std::function<void(QWidget* context)>;
  static void setMoreOpener(MoreOpener opener);
};

}  // namespace qorvi::module::trade

// The user's market-data entitlements per market group (Hong Kong, US, the
// mainland's A shares) and the questions screens ask of them: basic, delayed,
// level 1 or 2, live quotes on, order-book depth, level label.
//
// The server answers one record for a user in the mainland and one for a user
// elsewhere, plus where the user is now; the record of the current area
// becomes one quote level per market, handed to the market-data service. The
// main window keeps the last answer in the preferences (a restart begins with
// it), polls every 120 s and follows sign-in, sign-out and explicit refetch
// events; every window mirrors the state under "quote_permission".
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/profile/app_profile.h"
#include "app/core/utils/request/c_error.h"
#include "app/core/window/shareable_change_notifier.h"
#include "async/generation.h"
#include "clock/timer.h"
#include "json/json.h"
#include "streams/subscription.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::providers {

// JSON texts "LV0", "LV1", "LV2", "BMP".
QORVI_ENUM(QuotePermission, level0, level1, level2, bmp);

// A record that cannot be read: an unknown level text or a value of the wrong kind.
class PermissionFormatError final : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

[[nodiscard]] QString quotePermissionText(QuotePermission permission);
// One of the four texts exactly; anything else throws PermissionFormatError.
[[nodiscard]] QuotePermission quotePermissionFromText(const QString& text);

// The quote level a permission gives in a market: level 2 is real-time in
// Hong Kong only; markets without a group are always delayed.
namespace QuotePermissionExtension {
[[nodiscard]] core::QuoteLevel toQuoteLevel(QuotePermission permission, core::MarketType market);
}

struct Permission {
  std::optional<QuotePermission> hk = QuotePermission::level0;
  std::optional<QuotePermission> us = QuotePermission::level0;
  std::optional<QuotePermission> hs;
  // Carried unchanged; nothing here reads them.
  std::optional<QString> endDateHK, endDateUS, endDateHS;
  std::optional<QString> leftTimeHK, leftTimeUS, leftTimeHS;

  // A record with no levels and no texts (what an empty JSON object reads as).
  [[nodiscard]] static Permission empty();
  // Strict: throws PermissionFormatError on an unknown level or a wrong kind.
  [[nodiscard]] static Permission fromJson(const Json& json);
  // All nine keys in order; absent values as null.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const Permission&, const Permission&) = default;
};

struct QuotePermissionArea {
  Permission mainland;
  Permission nonMainland;
  // "2": outside the mainland; anything else: the mainland.
  QString userType = QStringLiteral("1");

  [[nodiscard]] const Permission& current() const { return userType == u"2" ? nonMainland : mainland; }

  // Strict as Permission::fromJson; throws PermissionFormatError.
  [[nodiscard]] static QuotePermissionArea fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const QuotePermissionArea&, const QuotePermissionArea&) = default;
};

// For the request layer's plain decoding.
void from_json(const Json& json, QuotePermissionArea& area);

// Which market groups' level changed with the last applied fetch.
struct PermissionChangedFlags {
  bool hk = false;
  bool hs = false;
  bool us = false;

  [[nodiscard]] bool any() const { return hk || hs || us; }
  friend bool operator==(const PermissionChangedFlags&, const PermissionChangedFlags&) = default;
};

// The levels handed to the market-data service: hk, us, sz, sh.
using QuoteRights = std::map<core::MarketType, core::QuoteLevel>;

class PermissionManager final : public window::ShareableChangeNotifier {
  Q_OBJECT

public:
  inline static const QString kHandle = QStringLiteral("quote_permission");
  inline static const QString kPreferenceKey = QStringLiteral("brelkon_hk_app.permissionV2");
  static constexpr std::chrono::seconds kPollInterval{120};
  static constexpr std::chrono::milliseconds kToastDuration{2000};

  // What the layers above bind (the composition root): the market-data
  // service's quote rights and the window's text toast at the bottom. Unset
  // members do nothing.
  struct Hooks {
    std::function<void(const QuoteRights& rights)> syncQuoteRights;
    std::function<void(const QString& text)> showToast;
  };
  static void setHooks(Hooks hooks);

  // One per engine, made on first use.
  [[nodiscard]] static PermissionManager& shared();
  // Tests make their own; the last made holds the handle.
  PermissionManager();
  ~PermissionManager() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  // {"permission": JSON text of permissionV2}
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;
  // Main window: subscriptions, the stored record, the levels, a fetch and the poll.
  QCoro::Task<void> init() override;
  // Ends the subscriptions and the poll, then leaves the registry.
  void dispose();

  // Asks the server; applies, stores (main window), pushes and notifies on
  // success. False when the request failed; the state is then unchanged.
  QCoro::Task<bool> fetchPermission();

  // The record of the current area; the default record while none is held.
  [[nodiscard]] Permission permission() const { return _area ? _area->current() : Permission(); }
  [[nodiscard]] QuotePermissionArea permissionV2() const { return _area.value_or(QuotePermissionArea()); }
  [[nodiscard]] bool holdsArea() const { return _area.has_value(); }
  [[nodiscard]] const std::optional<QuotePermissionArea>& previousPermissionV2() const { return _previous; }
  // A new record from outside (tests, a screen that knows better); notifies.
  void setPermissionV2(std::optional<QuotePermissionArea> area);
  // The levels of `permission()` per market, as pushed.
  [[nodiscard]] QuoteRights quoteRights() const;

  [[nodiscard]] bool isBMP(core::MarketType market) const;
  [[nodiscard]] bool isDelayQuote(core::MarketType market) const;
  [[nodiscard]] bool isLevel1(core::MarketType market) const;
  [[nodiscard]] bool isLevel2(core::MarketType market) const;
  // Pushed quotes are on for the market (always for a market without a group).
  [[nodiscard]] bool isDynamicQuoteEnable(core::MarketType market) const;
  // The order-book depth of the symbol's market; none without live quotes.
  [[nodiscard]] std::optional<profile::Level> getHandicapLevel(const QString& symbol) const;
  // The label of the market's level ("LV1 高级行情", "延时行情", ...); none for
  // a market without a group.
  [[nodiscard]] std::optional<QString> quoteDescription(core::MarketType market) const;

  // Reports one use of basic-market-price quotes; false without a request
  // when the market is not BMP.
  QCoro::Task<bool> statisticBMP(core::MarketType market);
  // Compares the current area's record with the one before the last fetch.
  [[nodiscard]] PermissionChangedFlags getPermissionChangedFlags() const;

  // The toast text for a change of area, empty when no market lost its
  // real-time quotes (or the area did not change).
  [[nodiscard]] static QString areaChangeText(const std::optional<QuotePermissionArea>& previous,
                                              const QuotePermissionArea& next);

private:
  [[nodiscard]] std::optional<QuotePermission> levelOf(core::MarketType market) const;
  // Keeps the answers of the per-row questions in step with _area.
  void refreshLevels();
  void apply(QuotePermissionArea area);
  void _syncPermissionToQuoteSDK() const;
  void _checkLocationIsUpdated() const;
  void loadStored();

  std::optional<QuotePermissionArea> _area;
  std::optional<QuotePermissionArea> _previous;
  // hk, us, hs of the current area's record; asked per row and frame.
  std::array<std::optional<QuotePermission>, 3> _levels{QuotePermission::level0, QuotePermission::level0, std::nullopt};
  bool _hkDepthOne = false;
  std::shared_ptr<storage::Preferences> _preferences;
  clock::Timer _poll;
  streams::Subscription _userEvents;
  streams::Subscription _fetchEvents;
  // Fetches are numbered as they start; an answer applies only when no later
  // one has been applied already.
  async::Generation _fetches;
  std::uint64_t _appliedFetch = 0;
};

// The requests of the permission manager, on the application API client.
class PermissionService final {
public:
  PermissionService() = delete;
  inline static const QString kRulePath = QStringLiteral("/userQuotation/getQuotationRule/v3");
  inline static const QString kUsagePath = QStringLiteral("/userQuotation/usageStat/v1");

  // The area record of the answer's result (a missing result reads as an empty one).
  static QCoro::Task<core::Result<QuotePermissionArea, core::CError>> fetchPermission();
  // One BMP use of a market ("HK", "US", "HS"); never answered from memory
  // nor merged, so every use reaches the server.
  static QCoro::Task<bool> quoteInferStatistic(QString market);
};

}  // namespace qorvi::providers

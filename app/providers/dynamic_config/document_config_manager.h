// The short help documents some screens show (the trade account's calculation
// notes, the position notes, the premium-ratio notes) and the grey-market
// trading tips: built-in defaults, a copy of each document in the preferences
// (prefix "document_config", no separator) and a refresh from the server,
// POST "/sys/appConfig" with type "6" (documents) or "7" (the tips).
//
// An answer is checked whole before anything changes: a wrongly typed field
// anywhere applies nothing and the fetch completes with false.
#pragma once

#include "app/providers/dynamic_config/document_config.h"
#include "app/providers/dynamic_config/grey_market_pop_tips.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::providers {

class DocumentConfigManager final : public QObject {
public:
  inline static const QString kPrefix = QStringLiteral("document_config");
  inline static const QString kPath = QStringLiteral("/sys/appConfig");
  inline static const QString kGreyMarketPopTips = QStringLiteral("greyMarketPopTips");

  // The engine's manager, made on first use.
  [[nodiscard]] static DocumentConfigManager& shared();
  // Tests make their own.
  DocumentConfigManager();
  ~DocumentConfigManager() override;

  // "computationInstructionTradeAccount", "todayProfitInstructionTradeAccount", "helpPremiumRate".
  [[nodiscard]] static const QStringList& documentIds();

  // Each document takes its stored set when readable. Main window, at start-up.
  QCoro::Task<void> initFromSharedPreferences();
  // Asks for the documents (or, with type "7", the tips); true when the
  // answer was applied. No error toast.
  QCoro::Task<bool> fetchAppConfig(std::optional<QString> code = std::nullopt, QString type = QStringLiteral("6"));
  // Fetches the tips until one fetch of them succeeded.
  QCoro::Task<void> updatePopTipsIfNeed();
  // The documents, then the tips, one after the other.
  QCoro::Task<void> initAllDocConfig();

  // The document's variant for the locale; none for an unknown id.
  [[nodiscard]] std::optional<DocumentConfig> getTargetDocConfig(const QString& documentId, const QString& languageCode,
                                                                 const QString& countryCode) const;
  [[nodiscard]] const SpecifiedDocConfigInstance* instance(const QString& documentId) const;

  [[nodiscard]] const GreyMarketPopTips& popTips() const { return _popTips; }
  // The answer of the grey-market window method "getTipConfig": starts a
  // refresh of the tips (not awaited, so it shows on the next call) and gives
  // {"title", "content"} (the Markdown) of the tips held now, for the locale.
  [[nodiscard]] Json tipConfig(const l10n::AppLocale& locale);
  [[nodiscard]] bool popTipsFetched() const { return _popTipsFetched; }

private:
  struct Plan;
  [[nodiscard]] Plan readAnswer(const Json& configs);
  void apply(Plan plan);
  [[nodiscard]] SpecifiedDocConfigInstance* instance(const QString& documentId);

  bool _popTipsFetched = false;
  GreyMarketPopTips _popTips;
  std::vector<std::pair<QString, std::unique_ptr<SpecifiedDocConfigInstance>>> _documents;
  std::shared_ptr<PrefUtils> _prefs;
};

}  // namespace qorvi::providers

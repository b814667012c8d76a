#include "app/providers/dynamic_config/document_config_manager.h"

#include "app/core/utils/request/broker_request.h"
#include "app/providers/dynamic_config/default_document_config.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QCoreApplication>
#include <QPointer>

namespace qorvi::providers {

using app_core::QORVLog;

struct DocumentConfigManager::Plan {
  // Documents in the answer's order, as received.
  std::vector<std::pair<SpecifiedDocConfigInstance*, SpecifiedDocConfig>> documents;
  std::optional<SpecifiedDocConfig> popTips;
};

DocumentConfigManager& DocumentConfigManager::shared() {
  static QPointer<DocumentConfigManager> manager;
  if (!manager) {
    manager = new DocumentConfigManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

const QStringList& DocumentConfigManager::documentIds() {
  static const QStringList ids = {QStringLiteral("computationInstructionTradeAccount"),
                                  QStringLiteral("todayProfitInstructionTradeAccount"),
                                  QStringLiteral("helpPremiumRate")};
  return ids;
}

DocumentConfigManager::DocumentConfigManager() {
  const std::array<SpecifiedDocConfig, 3> defaults = {default_document_config::computationInstruction(),
                                                      default_document_config::positionInstruction(),
                                                      default_document_config::premiumRateInstruction()};
  for (qsizetype i = 0; i < documentIds().size(); ++i) {
    const QString& id = documentIds()[i];
    _documents.emplace_back(
        id, std::make_unique<SpecifiedDocConfigInstance>(createSpecifiedDocConfig(defaults[static_cast<std::size_t>(i)], id)));
  }
}

DocumentConfigManager::~DocumentConfigManager() = default;

SpecifiedDocConfigInstance* DocumentConfigManager::instance(const QString& documentId) {
  for (auto& [id, doc] : _documents) {
    if (id == documentId) return doc.get();
  }
  return nullptr;
}

const SpecifiedDocConfigInstance* DocumentConfigManager::instance(const QString& documentId) const {
  for (const auto& [id, doc] : _documents) {
    if (id == documentId) return doc.get();
  }
  return nullptr;
}

QCoro::Task<void> DocumentConfigManager::initFromSharedPreferences() {
  _prefs = PrefUtils::getInstance(kPrefix);
  for (auto& [id, doc] : _documents) doc->loadStored(_prefs.get());
  co_return;
}

QCoro::Task<bool> DocumentConfigManager::fetchAppConfig(std::optional<QString> code, QString type) {
  const async::Alive alive = async::guard(this);
  core::BrokerPostOptions options;
  options.data = Json{{"type", type.toStdString()}, {"code", code.value_or(QString()).toStdString()}};
  options.autoErrorToast = false;
  QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(kPath, std::move(options));
  core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (!alive || answer.isFailure()) co_return false;
  const Json& payload = answer.success();
  if (!payload.is_object()) co_return false;
  const auto configs = payload.find("configs");
  if (configs == payload.end() || !configs->is_object()) co_return false;
  Plan plan;
  try {
    plan = readAnswer(*configs);
  } catch (const ConfigFormatError& e) {
    QORVLog::debug(QStringLiteral("异常了11111：") + QString::fromUtf8(e.what()));
    co_return false;
  }
  apply(std::move(plan));
  co_return true;
}

DocumentConfigManager::Plan DocumentConfigManager::readAnswer(const Json& configs) {
  Plan plan;
  for (auto it = configs.begin(); it != configs.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    try {
      if (SpecifiedDocConfigInstance* doc = instance(key)) {
        if (it->is_object()) plan.documents.emplace_back(doc, SpecifiedDocConfig::fromJson(*it));
      } else if (key == kGreyMarketPopTips && !it->is_null()) {
        if (!it->is_object()) throw ConfigFormatError(QStringLiteral("not a map"));
        plan.popTips = SpecifiedDocConfig::fromJson(*it);
      }
    } catch (const ConfigFormatError& e) {
      throw ConfigFormatError(QStringLiteral("\"%1\": %2").arg(key, QString::fromUtf8(e.what())));
    }
  }
  return plan;
}

void DocumentConfigManager::apply(Plan plan) {
  for (auto& [doc, received] : plan.documents) {
    // Languages the answer left empty keep the text they had.
    if (!received.allHaveContent()) received.fullData(doc->value());
    doc->setValue(std::move(received), _prefs.get());
  }
  if (plan.popTips) _popTips.setReceived(std::move(*plan.popTips));
}

QCoro::Task<void> DocumentConfigManager::updatePopTipsIfNeed() {
  if (_popTipsFetched) co_return;
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> fetched = fetchAppConfig(std::nullopt, QStringLiteral("7"));
  const bool ok = co_await std::move(fetched);
  if (alive && ok) _popTipsFetched = true;
}

QCoro::Task<void> DocumentConfigManager::initAllDocConfig() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> documents = fetchAppConfig();
  (void)co_await std::move(documents);
  if (!alive) co_return;
  QCoro::Task<void> tips = updatePopTipsIfNeed();
  co_await std::move(tips);
}

Json DocumentConfigManager::tipConfig(const l10n::AppLocale& locale) {
  async::spawn(updatePopTipsIfNeed());
  return Json{{"title", _popTips.title(locale).toStdString()}, {"content", _popTips.contentMd(locale).toStdString()}};
}

std::optional<DocumentConfig> DocumentConfigManager::getTargetDocConfig(const QString& documentId,
                                                                        const QString& languageCode,
                                                                        const QString& countryCode) const {
  const SpecifiedDocConfigInstance* doc = instance(documentId);
  if (!doc) return std::nullopt;
  return doc->value().docConfigWith(languageCode, countryCode);
}

}  // namespace qorvi::providers

#include "app/module/quotes/pages/profiles/profiles_page_parts.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app_core/utils/num_utils.h"
#include "error_guard/error_guard.h"
#include "navigator/route_arguments.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <cmath>
#include <stdexcept>

namespace qorvi::module::quotes::profiles_pages {

namespace {

Json argumentJson(const QVariant& value, const QString& key) {
  if (value.metaType() == QMetaType::fromType<Json>()) return value.value<Json>();
  if (value.metaType() == QMetaType::fromType<QVariantMap>() || value.metaType() == QMetaType::fromType<QVariantList>()) {
    const QByteArray bytes = QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    if (std::optional<Json> parsed = json::parse(bytes)) return *parsed;
  }
  throw navigator::RouteArgumentError(QStringLiteral("route argument \"%1\" is not a record").arg(key));
}

std::optional<double> cellNumberOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  const double number = value.metaType() == QMetaType::fromType<QString>() ? value.toString().trimmed().toDouble(&ok)
                                                                            : value.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

// Numbers formatted; texts that do not read as one, as sent; null stays null.
Formatter numericFormatter(std::function<QString(double)> format) {
  return [format = std::move(format)](const QVariant& value, const QVariantMap&, const QString&) -> QVariant {
    if (!value.isValid() || value.isNull()) return {};
    // Not a number the house formatter can show: its dashes, never "nan".
    if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble())) return QStringLiteral("--");
    if (const auto number = cellNumberOf(value)) return format(*number);
    const QString text = value.toString();
    return text.isEmpty() ? QVariant() : QVariant(text);
  };
}

std::function<bool(const QUrl&)>& linkOpener() {
  static std::function<bool(const QUrl&)> instance;
  return instance;
}

}  // namespace

PageArguments pageArguments(const navigator::RouteArguments& arguments, bool withCurrentHolders) {
  PageArguments out;
  out.assetId = arguments.get<QString>(QStringLiteral("assetId"));
  out.dataSource = argumentJson(arguments.get<QVariant>(QStringLiteral("dataSource")), QStringLiteral("dataSource"));
  if (withCurrentHolders) {
    out.currentHolders = argumentJson(arguments.get<QVariant>(QStringLiteral("currentHolders")), QStringLiteral("currentHolders"));
  }
  out.fetchData = arguments.get<FetchData>(QStringLiteral("fetchData"));
  return out;
}

std::vector<QVariantMap> tableRows(const Json& list) { return rowsToVariantMaps(list, true); }

Formatter amountFormatter(bool keepTailZero) {
  core::AmountFormatter::Options o;
  o.floatDigits = 2;
  o.keepTailZero = keepTailZero;
  return numericFormatter([f = core::AmountFormatter(o)](double v) { return f.format(v); });
}

Formatter fixed2Formatter() {
  return numericFormatter([](double v) { return app_core::NumUtils::format(v, false, 2); });
}

Formatter percentFormatter() {
  core::PercentFormatter::PercentOptions o;
  o.mulFactor = false;
  return numericFormatter([f = core::PercentFormatter(o)](double v) { return f.format(v); });
}

bool isOpenableLink(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == u"http" || scheme == u"https") return !url.host().isEmpty();
  if (scheme == u"mailto") return url.path().contains(u'@');
  return false;
}

void openLink(const QUrl& url) {
  const bool opened = isOpenableLink(url) && (linkOpener() ? linkOpener()(url) : QDesktopServices::openUrl(url));
  if (opened) return;
  ErrorGuard::instance().report(std::make_exception_ptr(
      std::runtime_error(QStringLiteral("无法加载链接：%1").arg(url.toDisplayString()).toStdString())));
}

void setLinkOpenerForTesting(std::function<bool(const QUrl&)> opener) { linkOpener() = std::move(opener); }

}  // namespace qorvi::module::quotes::profiles_pages

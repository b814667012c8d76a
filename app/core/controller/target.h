// Anything addressable by a path ("quotes/asset_detail"): a page or a named
// action, with its metadata.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace qorvi::controller {

// Whether paths that come from data (links, configured targets, route names)
// may open the pages meant for developers. Off in a production build: there
// such a page counts as missing. Code may always open them directly.
#ifdef QORVI_DEVELOPMENT_ROUTES
inline constexpr bool kDataReachesDevelopmentRoutes = true;
#else
inline constexpr bool kDataReachesDevelopmentRoutes = false;
#endif

// What must hold before a target opens or runs.
enum class AccessType {
  // An application user is signed in.
  userLogin,
  // The current trading account is signed in.
  tradeLogin,
};

// Route metadata: named values of any kind. The keys the application reads
// have typed accessors.
class ExtData final {
public:
  inline static const QString kDescription = QStringLiteral("description");
  inline static const QString kAccesses = QStringLiteral("accesses");
  inline static const QString kRotate = QStringLiteral("rotate");
  // Pages for developers (tools, examples): paths that come from data
  // (links, configured targets, route names) reach them only in a
  // development build.
  inline static const QString kDevelopment = QStringLiteral("development");

  ExtData() = default;
  ExtData(std::initializer_list<std::pair<QString, QVariant>> values);

  [[nodiscard]] QVariant operator[](const QString& key) const { return _values.value(key); }
  QVariant& operator[](const QString& key) { return _values[key]; }
  [[nodiscard]] bool contains(const QString& key) const { return _values.contains(key); }

  [[nodiscard]] std::optional<QString> description() const;
  void setDescription(std::optional<QString> description);
  // Absent when no list was stored.
  [[nodiscard]] std::optional<QList<AccessType>> accesses() const;
  void setAccesses(QList<AccessType> accesses);
  // The landscape mark; absent when not stored as an integer.
  [[nodiscard]] std::optional<int> rotate() const;
  void setRotate(int rotate);
  [[nodiscard]] bool isDevelopment() const;
  void setDevelopment(bool development);

private:
  QVariantMap _values;
};

enum class TargetKind { page, action };

// Always held by a shared pointer (the tables, the registry and the interceptors share it).
class Target : public std::enable_shared_from_this<Target> {
public:
  virtual ~Target() = default;
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  [[nodiscard]] virtual TargetKind kind() const = 0;
  [[nodiscard]] bool isPage() const { return kind() == TargetKind::page; }
  [[nodiscard]] bool isAction() const { return kind() == TargetKind::action; }

  // While a table is built, the route's own path ("/asset_detail"); once its
  // module is registered, the full path (quotes/asset_detail).
  [[nodiscard]] const QString& path() const { return _path; }
  void setPath(QString path) { _path = std::move(path); }

  [[nodiscard]] const std::optional<ExtData>& extData() const { return _extData; }
  [[nodiscard]] std::optional<ExtData>& extData() { return _extData; }
  // Marked as meant for developers.
  [[nodiscard]] bool isDevelopment() const { return _extData && _extData->isDevelopment(); }

  // Whether the interceptors of the running controller stop this target
  // (false when there is no controller).
  [[nodiscard]] QCoro::Task<bool> intercept() const;

protected:
  Target(QString path, std::optional<ExtData> extData) : _path(std::move(path)), _extData(std::move(extData)) {}

private:
  QString _path;
  std::optional<ExtData> _extData;
};

}  // namespace qorvi::controller

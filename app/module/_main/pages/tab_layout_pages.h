// The pages of the tab layout's navigation bar, by key: the bar builds each
// of its bottom tabs from here, and the features that own those pages
// register them from their modules' route registration. The market page
// also reads "news_home" for its second title. A key nobody registered has
// no page; the host shows its "coming soon" placeholder then.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

namespace qorvi::module::main2 {

class TabLayoutPages final {
public:
  using Factory = std::function<QWidget*(QWidget* parent)>;

  inline static const QString kWatchlist = QStringLiteral("watchlist");
  inline static const QString kMarket = QStringLiteral("market");
  inline static const QString kTrade = QStringLiteral("trade");
  inline static const QString kProfile = QStringLiteral("profile");
  inline static const QString kNewsHome = QStringLiteral("news_home");

  // The engine's registry.
  [[nodiscard]] static TabLayoutPages& shared();

  // Replaces an earlier factory of the same key; an empty factory withdraws it.
  void registerPage(const QString& key, Factory factory);
  // The factory of `key`; empty when none is registered.
  [[nodiscard]] Factory page(const QString& key) const;
  [[nodiscard]] bool contains(const QString& key) const { return _pages.count(key) > 0; }
  // The page of `key` built under `parent`, or null without a factory.
  [[nodiscard]] QWidget* build(const QString& key, QWidget* parent) const;
  [[nodiscard]] QStringList keys() const;

private:
  std::map<QString, Factory> _pages;
};

}  // namespace qorvi::module::main2

// The registry of developer-tool categories: titled groups of diagnostic
// settings. It always holds the general settings; other services (the HTTP
// response cache) add theirs when they are made.
#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace qorvi::dev_tools {

class DevCategory {
public:
  virtual ~DevCategory() = default;
  [[nodiscard]] virtual QString title() const = 0;
};

class GeneralSettings final : public DevCategory {
public:
  [[nodiscard]] QString title() const override { return QStringLiteral("常规"); }
};

class DevToolsManager final {
public:
  // One per process, made on first use with the general settings in it.
  [[nodiscard]] static DevToolsManager& instance();

  // Stored under its title; a title registered again replaces the earlier
  // category in its place.
  void registerCategory(std::shared_ptr<DevCategory> category);

  [[nodiscard]] const std::vector<std::shared_ptr<DevCategory>>& categories() const noexcept { return _categories; }
  [[nodiscard]] std::shared_ptr<DevCategory> category(const QString& title) const;

private:
  DevToolsManager();
  std::vector<std::shared_ptr<DevCategory>> _categories;
};

}  // namespace qorvi::dev_tools

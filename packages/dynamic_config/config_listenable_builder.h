// A view that follows one configuration item: rebuilt from the item's value
// on every notification of its processor. Without a processor for the code
// (a window where the library is not started) it shows
// "不支持的配置类型:" and the code.
//
// Qt's meta-object system takes no templates: ConfigListenableHost is the
// widget, ConfigListenableBuilder<T> the typed front that casts the value.
#pragma once

#include "dynamic_config/config_processor.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace qorvi::dynamic_config {

class DynamicConfigManager;

class ConfigListenableHost : public QWidget {
public:
  inline static const QString kUnsupportedText = QStringLiteral("不支持的配置类型:");

  // Builds the child for the processor's current value; the host owns it.
  using Build = std::function<QWidget*(QWidget* parent, ConfigProcessorBase& processor)>;

  // A null manager means DynamicConfigManager::shared().
  ConfigListenableHost(QString configCode, Build build, DynamicConfigManager* manager = nullptr,
                       QWidget* parent = nullptr);

  [[nodiscard]] const QString& configCode() const { return _configCode; }
  // The child the builder made last, or the unsupported label.
  [[nodiscard]] QWidget* content() const { return _content; }

private:
  void rebuild();

  QString _configCode;
  Build _build;
  QPointer<ConfigProcessorBase> _processor;
  QVBoxLayout* _layout;
  QPointer<QWidget> _content;
};

template <class T>
class ConfigListenableBuilder final : public ConfigListenableHost {
public:
  using Builder = std::function<QWidget*(QWidget* parent, const T& value, QWidget* child)>;

  ConfigListenableBuilder(QString configCode, Builder builder, DynamicConfigManager* manager = nullptr,
                          QWidget* parent = nullptr)
      : ConfigListenableHost(std::move(configCode), wrap(std::move(builder)), manager, parent) {}

private:
  static Build wrap(Builder builder) {
    return [builder = std::move(builder)](QWidget* parent, ConfigProcessorBase& processor) -> QWidget* {
      auto* typed = dynamic_cast<ConfigProcessor<T>*>(&processor);
      if (!typed || !builder) return nullptr;
      return builder(parent, typed->data(), nullptr);
    };
  }
};

}  // namespace qorvi::dynamic_config

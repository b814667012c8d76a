// The proxy page's logic: its store, the four input controllers, the checks
// and toasts of confirm and test, and the connection test itself. The test
// runs on a client of its own that carries the candidate proxy; the engine's
// hook is left alone, so every other connection keeps the route in force.
#pragma once

#include "app/module/proxy/proxy_setting_store.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace qorvi::proxy {

class ProxyTool;

// The text of one input, held apart from the widget showing it: the page
// follows it, and the view model rewrites it when the shared state changes.
class ProxyInputController final : public QObject {
  Q_OBJECT

public:
  ProxyInputController(ProxyInputType type, QString text) : _type(type), _text(std::move(text)) {}

  [[nodiscard]] ProxyInputType type() const { return _type; }
  [[nodiscard]] const QString& text() const { return _text; }
  void setText(const QString& text);

Q_SIGNALS:
  void textChanged(const QString& text);

private:
  ProxyInputType _type;
  QString _text;
};

class ProxySettingViewModel final : public view_model::ViewModel<ProxySettingStore> {
  Q_OBJECT

public:
  // Answers whether the broker's test path answered 200 through `candidate`.
  using ConnectionTest = std::function<QCoro::Task<bool>(ProxySettingsModel candidate)>;

  static constexpr std::chrono::milliseconds kTestTimeout{15000};
  static constexpr std::chrono::milliseconds kCloseDelay{1000};

  explicit ProxySettingViewModel(ProxyTool& tool);
  ~ProxySettingViewModel() override;

  // Created on first call, one per ProxyInputType in order.
  [[nodiscard]] const std::array<ProxyInputController*, kProxyInputCount>& inputControllers();
  void setInputController(const ProxySettingsModel& record);
  void clearInputText();
  // The tool's state copied over the store and the inputs; the test status
  // back to none.
  void proxySettingListener();
  [[nodiscard]] static QStringList radioItems(const QWidget* context);
  // Off, every field emptied.
  void clearProxySetting();
  [[nodiscard]] static bool validatePortFormatter(const QString& text);

  // Confirm: checks (while on), the loading box, the store handed to the
  // tool, and the window closed a second later.
  void updateConfigAndConnect(const QWidget* context);
  void _updateConfigAndConnect();
  // The test: checks, then the candidate tried; answers whether it works.
  QCoro::Task<bool> testSettingsConnectable(const QWidget* context);
  QCoro::Task<bool> proxySettingTest();

  // Replaces the connection test (tests).
  void setConnectionTest(ConnectionTest test) { _connectionTest = std::move(test); }
  // What closes the window after confirm; WindowManager::closeCurrentWindow by default.
  void setCloseWindow(std::function<void()> close) { _closeWindow = std::move(close); }

  // Stops following the tool, then disposes the view model.
  void dispose();

  // The default test: POST <baseUrl>/route/test on a client of its own with
  // `candidate` as its proxy, no interceptors and no session headers.
  [[nodiscard]] static QCoro::Task<bool> postRouteTest(ProxySettingsModel candidate);

private:
  // The first failing check shows its toast; true when all pass.
  [[nodiscard]] bool checkInputs(const QWidget* context) const;

  ProxyTool& _tool;
  std::array<ProxyInputController*, kProxyInputCount> _controllers{};
  bool _controllersMade = false;
  ConnectionTest _connectionTest;
  std::function<void()> _closeWindow;
  QMetaObject::Connection _toolListener;
  bool _disposed = false;
};

}  // namespace qorvi::proxy

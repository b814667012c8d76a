#include "app/module/proxy/proxy_setting_view_model.h"

#include "app/config/settings.h"
#include "app/core/window/window_manager.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/request/network_engine.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace qorvi::proxy {

void ProxyInputController::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  Q_EMIT textChanged(_text);
}

ProxySettingViewModel::ProxySettingViewModel(ProxyTool& tool)
    : view_model::ViewModel<ProxySettingStore>(tool.isOn(), tool.settings()),
      _tool(tool),
      _connectionTest(&ProxySettingViewModel::postRouteTest),
      _closeWindow([] { async::spawn(window::WindowManager::closeCurrentWindow()); }) {
  _toolListener = connect(&_tool, &state::ChangeNotifier::changed, this, [this] { proxySettingListener(); });
}

ProxySettingViewModel::~ProxySettingViewModel() { disconnect(_toolListener); }

const std::array<ProxyInputController*, kProxyInputCount>& ProxySettingViewModel::inputControllers() {
  if (!_controllersMade) {
    _controllersMade = true;
    const ProxySettingStore& s = store();
    const std::array<QString, kProxyInputCount> texts{s.address.value(), s.port.value(), s.username.value(),
                                                       s.password.value()};
    for (int i = 0; i < kProxyInputCount; ++i) {
      _controllers[i] = new ProxyInputController(static_cast<ProxyInputType>(i), texts[i]);
      _controllers[i]->setParent(this);
    }
  }
  return _controllers;
}

void ProxySettingViewModel::setInputController(const ProxySettingsModel& record) {
  const auto& controllers = inputControllers();
  controllers[int(ProxyInputType::address)]->setText(record.address);
  controllers[int(ProxyInputType::port)]->setText(record.port);
  controllers[int(ProxyInputType::username)]->setText(record.username);
  controllers[int(ProxyInputType::password)]->setText(record.password);
}

void ProxySettingViewModel::clearInputText() {
  for (ProxyInputController* controller : inputControllers()) {
    controller->setText(QString());
  }
}

void ProxySettingViewModel::proxySettingListener() {
  if (_disposed) return;
  const ProxySettingsModel record = _tool.settings();
  ProxySettingStore& s = store();
  s.on = _tool.isOn();
  s.autoConnect = record.autoConnect;
  s.type = record.type;
  s.address = record.address;
  s.port = record.port;
  s.username = record.username;
  s.password = record.password;
  s.testStatus = ProxyTestStatus::none;
  setInputController(record);
}

QStringList ProxySettingViewModel::radioItems(const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  return {texts.proxy_setting_use_proxy_on(), texts.proxy_setting_use_proxy_off()};
}

void ProxySettingViewModel::clearProxySetting() {
  ProxySettingStore& s = store();
  s.on = false;
  s.type = ProxyType::none;
  s.address = QString();
  s.port = QString();
  s.username = QString();
  s.password = QString();
  s.autoConnect = false;
  s.testStatus = ProxyTestStatus::none;
  clearInputText();
}

bool ProxySettingViewModel::validatePortFormatter(const QString& text) {
  if (text.isEmpty() || text.size() > 5) return false;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return text.toInt() <= 65535;
}

bool ProxySettingViewModel::checkInputs(const QWidget* context) const {
  const l10n::L10n texts = l10n::L10n::of(context);
  const ProxySettingStore& s = store();
  QString problem;
  if (s.type.value() == ProxyType::none) {
    problem = texts.proxy_please_select_type_toast();
  } else if (s.address.value().isEmpty()) {
    problem = texts.proxy_please_input_address();
  } else if (!validatePortFormatter(s.port.value())) {
    problem = texts.proxy_please_input_port();
  }
  if (problem.isEmpty()) return true;
  ui::QORVLoading::showToast(problem);
  return false;
}

void ProxySettingViewModel::updateConfigAndConnect(const QWidget* context) {
  if (store().on.value() && !checkInputs(context)) return;
  ui::QORVLoading::show();
  _updateConfigAndConnect();
  const QPointer<ProxySettingViewModel> self(this);
  QTimer::singleShot(kCloseDelay, this, [self] {
    ui::QORVLoading::dismiss();
    if (self && self->_closeWindow) self->_closeWindow();
  });
}

void ProxySettingViewModel::_updateConfigAndConnect() {
  _tool.setSettings(store().record());
  _tool.updateProxyOn(store().on.value());
}

QCoro::Task<bool> ProxySettingViewModel::testSettingsConnectable(const QWidget* context) {
  if (!checkInputs(context)) co_return false;
  const ProxySettingsModel candidate = store().record();
  store().recordUnderTest = candidate;
  store().testStatus = ProxyTestStatus::testing;
  if (candidate.isDirect()) {
    store().testStatus = ProxyTestStatus::failure;
    co_return false;
  }
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> trying = proxySettingTest();
  const bool works = co_await std::move(trying);
  if (alive && !_disposed) {
    store().testStatus = works ? ProxyTestStatus::success : ProxyTestStatus::failure;
  }
  co_return works;
}

QCoro::Task<bool> ProxySettingViewModel::proxySettingTest() {
  const std::optional<ProxySettingsModel> candidate = store().recordUnderTest.value();
  if (!candidate) co_return false;
  QCoro::Task<bool> trying = _connectionTest(*candidate);
  co_return co_await std::move(trying);
}

QCoro::Task<bool> ProxySettingViewModel::postRouteTest(ProxySettingsModel candidate) {
  QNetworkAccessManager client;
  client.setProxy(candidate.networkProxy());
  QNetworkRequest request(QUrl(config::Settings::baseUrl() + QStringLiteral("/route/test")));
  request.setSslConfiguration(app_core::request::NetworkEngine::tlsConfiguration());
  // No byte for this long, connecting or receiving, ends the test.
  request.setTransferTimeout(int(kTestTimeout.count()));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  std::unique_ptr<QNetworkReply> reply(client.post(request, QByteArray()));
  if (!reply->isFinished()) {
    co_await qCoro(reply.get(), &QNetworkReply::finished);
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  co_return reply->isFinished() && reply->error() == QNetworkReply::NoError && status == 200;
}

void ProxySettingViewModel::dispose() {
  _disposed = true;
  disconnect(_toolListener);
  view_model::ViewModel<ProxySettingStore>::dispose();
}

}  // namespace qorvi::proxy

#include "simulator/captcha_book.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRandomGenerator>

namespace qorvi::sim {

namespace {

// A 5 × 7 pixel font of the digits, one row per byte (bit 4 on the left).
constexpr unsigned char kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};

QString captchaField(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end()) return {};
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_number()) return QString::fromStdString(it->dump());
  return {};
}

QString randomToken(int length) {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString out;
  for (int i = 0; i < length; ++i) out += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(36)]);
  return out;
}

const char* modeName(CaptchaBook::ProviderMode mode) {
  switch (mode) {
    case CaptchaBook::ProviderMode::initFail: return "initFail";
    case CaptchaBook::ProviderMode::close: return "close";
    case CaptchaBook::ProviderMode::doubleInit: return "doubleInit";
    case CaptchaBook::ProviderMode::normal: break;
  }
  return "normal";
}

// The provider's stand-in: the entry point and the elements the terminal's
// page relies on, nothing more.
constexpr char kScript[] = R"JS((function () {
  var proof = '%PROOF%';
  var mode = '%MODE%';
  window.initAliyunCaptcha = function (cfg) {
    var config = window.AliyunCaptchaConfig || {};
    setTimeout(function () {
      if (mode === 'initFail' || !config.prefix) {
        cfg.onError({code: 'INIT_FAIL', message: 'captcha init failed'});
        return;
      }
      var host = document.querySelector(cfg.element);
      var close = document.createElement('div');
      close.className = 'aliyunCaptcha-btn-close';
      close.id = 'aliyunCaptcha-btn-close';
      close.textContent = '\u00d7';
      var slider = document.createElement('div');
      slider.id = 'sim-captcha-slider';
      slider.textContent = '\u5411\u53f3\u6ed1\u52a8\u5b8c\u6210\u9a8c\u8bc1';
      slider.style.cssText = 'width:' + cfg.slideStyle.width + 'px;height:' + cfg.slideStyle.height +
          'px;background:#e8e8e8;line-height:' + cfg.slideStyle.height + 'px;text-align:center;cursor:pointer;';
      slider.addEventListener('click', function () { cfg.success(proof); });
      if (host) { host.appendChild(close); host.appendChild(slider); }
      var instance = {show: function () { if (host) host.style.display = 'block'; }};
      cfg.getInstance(instance);
      if (mode === 'doubleInit') cfg.getInstance(instance);
      if (mode === 'close') close.click();
    }, 0);
  };
  window.simCaptcha = {
    solve: function () { var s = document.getElementById('sim-captcha-slider'); if (s) s.click(); },
    close: function () { var c = document.getElementById('aliyunCaptcha-btn-close'); if (c) c.click(); }
  };
})();
)JS";

}  // namespace

CaptchaBook::CaptchaBook() = default;

void CaptchaBook::install(const RouteAdder& add) {
  add(Service::api, QLatin1String(kUserCaptchaPath), [this](const RecordedRequest&) { return picture("u"); });
  add(Service::api, QLatin1String(kTradeCaptchaPath), [this](const RecordedRequest&) { return picture("t"); });
  add(Service::api, QLatin1String(kUserSceneIdPath), [this](const RecordedRequest& r) { return scene(r.json()); });
  add(Service::api, QLatin1String(kTradeSceneIdPath), [this](const RecordedRequest& r) { return scene(r.json()); });
  add(Service::web, QLatin1String(kCaptchaProviderScriptPath), [this](const RecordedRequest&) { return script(); });
}

HttpReply CaptchaBook::picture(const QString& prefix) {
  QString code;
  for (int i = 0; i < 4; ++i) code += QChar(u'0' + QRandomGenerator::global()->bounded(10));
  const QString id = prefix + QString::number(++_nextId);
  _codes.insert(id, code);
  _lastId = id;
  return HttpReply::success(
      {{"base64Image", drawPng(code, 200, 60).toBase64().toStdString()}, {"id", id.toStdString()}});
}

HttpReply CaptchaBook::scene(const std::optional<Json>& body) {
  const QString sceneId = body ? captchaField(*body, "sceneId") : QString();
  if (sceneId.isEmpty()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("sceneId required"));
  Json result{{"encryptedSceneId", ("enc." + sceneId + "." + QString::number(++_scenes) + "." + randomToken(16))
                                       .toStdString()}};
  if (_region) result["region"] = _region->toStdString();
  return HttpReply::success(result);
}

HttpReply CaptchaBook::script() {
  const QString proof = QStringLiteral("prf_") + randomToken(32);
  _proofs << proof;
  QByteArray body = QByteArray(kScript);
  body.replace("%PROOF%", proof.toLatin1());
  body.replace("%MODE%", modeName(_mode));
  return HttpReply::raw(200, body, "application/javascript; charset=utf-8");
}

QString CaptchaBook::codeOf(const QString& id) const { return _codes.value(id); }

bool CaptchaBook::checkCode(const QString& id, const QString& code) {
  const auto it = _codes.find(id);
  if (it == _codes.end()) return false;
  const bool right = !code.isEmpty() && it.value() == code;
  _codes.erase(it);
  return right;
}

bool CaptchaBook::checkProof(const QString& sceneId, const QString& proof) {
  if (proof.isEmpty() || !_proofs.contains(proof) || _usedProofs.contains(proof)) return false;
  if (!_sceneIds.isEmpty() && !_sceneIds.contains(sceneId)) return false;
  _usedProofs.insert(proof);
  return true;
}

QByteArray CaptchaBook::drawPng(const QString& code, int width, int height) {
  QImage image(qBound(16, width, 400), qBound(16, height, 200), QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xF1, 0xEA));
  const int scale = qMax(1, qMin(image.height() / 9, image.width() / qMax<int>(1, 6 * int(code.size()))));
  const int glyphWidth = 6 * scale;
  int x = (image.width() - glyphWidth * int(code.size())) / 2;
  const int y = (image.height() - 7 * scale) / 2;
  const QRgb ink = qRgb(0x2B, 0x3A, 0x67);
  for (const QChar c : code) {
    const int digit = c.digitValue();
    if (digit >= 0 && digit <= 9) {
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if ((kDigits[digit][row] >> (4 - col)) & 1) {
            for (int dy = 0; dy < scale; ++dy) {
              for (int dx = 0; dx < scale; ++dx) image.setPixel(x + col * scale + dx, y + row * scale + dy, ink);
            }
          }
        }
      }
    }
    x += glyphWidth;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace qorvi::sim

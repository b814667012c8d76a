#include "app/providers/custom_manager/custom_manager.h"

#include "app/config/statistic/custom_event.h"
#include "app/core/cache/user_cache.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_flag.h"
#include "app_core/log/qorv_log.h"
#include "async/on_thread_pool.h"
#include "async/spawn.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_convert.h"
#include "clock/clock.h"
#include "storage/disk_writer.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <utility>

namespace qorvi::providers::custom {

namespace {

QPointer<CustomManager>& instance() {
  static QPointer<CustomManager> manager;
  return manager;
}

// "data" of a share as text: texts as they are, numbers and booleans as
// their text forms; nothing when missing or null.
std::optional<QString> sharedText(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const auto it = data.find("data");
  if (it == data.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return json::qstr(*it);
  if (it->is_number() || it->is_boolean()) return QString::fromStdString(it->dump());
  return std::nullopt;
}

std::function<void(const QString&)>& failureNotice() {
  static std::function<void(const QString&)> notice;
  return notice;
}

}  // namespace

void CustomManager::setWriteFailureNotice(std::function<void(const QString& text)> notice) {
  failureNotice() = std::move(notice);
}

CustomManager& CustomManager::shared() {
  // Owned by the application object, so it goes before Qt does.
  auto& manager = instance();
  if (!manager) {
    manager = new CustomManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

void CustomManager::startInMainWindow() {
  if (instance()) {
    async::spawn(instance()->init());
    return;
  }
  (void)shared();  // a new store loads as it starts
}

CustomManager::CustomManager() {
  _writeTimer.setSingleShot(true);
  _writeTimer.setInterval(kWriteIntervalMs);
  QObject::connect(&_writeTimer, &QTimer::timeout, this, [this] { flushSoon(); });
  _retryTimer.setSingleShot(true);
  QObject::connect(&_retryTimer, &QTimer::timeout, this, [this] {
    if (!_writeFailing) return;
    _writePending = true;
    flushSoon();
  });
  if (window::inMainWindow()) {
    // Fired once the user cache is bound to the new user's box (or to the
    // signed-out one): only then is there a box to read.
    _userEvents = AppUtils::instance().eventBus().on<events::UserEvent>([this](const events::UserEvent& e) {
      if (dynamic_cast<const events::UserLoginEvent*>(&e)) {
        onUserEvent(true);
      } else if (dynamic_cast<const events::UserLogoutEvent*>(&e)) {
        onUserEvent(false);
      }
    });
    if (auto* app = QCoreApplication::instance()) {
      QObject::connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
    }
  }
  async::spawn(initChangeNotifier());
}

CustomManager::~CustomManager() {
  _userEvents.cancel();
  _writeTimer.stop();
  _retryTimer.stop();
  // Quitting flushed already (aboutToQuit); here only a write still pending is
  // kept. No share is started: nothing is left to receive it, and a task
  // spawned while the process tears its singletons down outlives them.
  if (_writePending || _writeFailing) {
    _writePending = false;
    writeNow();
  }
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

QCoro::Task<void> CustomManager::init() {
  load();
  notifyListeners();  // shares
  co_return;
}

void CustomManager::onUserEvent(bool signedIn) {
  flush();  // into the box the pending document came from
  if (signedIn) {
    load();
  } else {
    dropData();
  }
  _dataSharedSubject.add(true);
  notifyListeners();
}

void CustomManager::load() {
  if (!window::inMainWindow()) return;
  auto& cache = cache::UserCache::current();
  if (!cache.hasSession()) {
    dropData();
    return;
  }
  _unreadable.reset();
  resetWriteFailures();
  const auto text = cache.getString(kCacheKey);
  if (!text.ok()) {
    // Nothing known of the stored document: show the defaults and write nothing over it.
    app_core::QORVLog::warning(QStringLiteral("CustomManager: the workspace could not be read: ") +
                               text.error().toString());
    _data = CustomData::defaults();
    documentChanged();
    _loadedBox.reset();
    return;
  }
  documentChanged();
  if (text.value().isEmpty()) {
    _data = CustomData::defaults();
  } else if (const auto parsed = json::parse(text.value().toUtf8()); parsed && (parsed->is_object() || parsed->is_null())) {
    _data = CustomData::fromJson(*parsed);
  } else {
    app_core::QORVLog::warning(QStringLiteral("CustomManager: the stored workspace is not readable; it is kept under \"") +
                               kUnreadableKey + QStringLiteral("\" with the next save"));
    _unreadable = text.value();
    _data = CustomData::defaults();
  }
  const auto grid = cache.getBool(kShowGridKey, false);
  _showGridBg = grid.ok() && grid.value();
  const auto selected = cache.getInt(kSelectTabKey);
  _selectTabId = selected.ok() ? selected.value() : 0;
  _loadedBox = cache.boxName();
  _writePending = false;
}

void CustomManager::dropData() {
  resetWriteFailures();
  _data.reset();
  documentChanged();
  _loadedBox.reset();
  _unreadable.reset();
  _writePending = false;
  _pageControllers.clear();
}

Json CustomManager::sharedData() const {
  return Json{{"data", _data ? documentText() : std::string("null")}, {"showGridBg", _showGridBg}};
}

std::optional<std::string> CustomManager::changedDataText() { return readyShareText(); }

std::optional<std::string> CustomManager::readyShareText() const {
  if (!_data || !_documentText || !_quotedDocumentText) return std::nullopt;
  // The bytes json::dump makes of sharedData(), without escaping the
  // document's text again on the window's thread.
  std::string text;
  text.reserve(_quotedDocumentText->size() + 32);
  text.append(R"({"data":)").append(*_quotedDocumentText);
  text.append(R"(,"showGridBg":)").append(_showGridBg ? "true" : "false").append("}");
  return text;
}

std::string CustomManager::sharedDataText() const {
  if (auto text = readyShareText()) return std::move(*text);
  return ShareableChangeNotifierMixin::sharedDataText();
}

void CustomManager::documentChanged() {
  _documentText.reset();
  _quotedDocumentText.reset();
  ++_documentGeneration;
}

std::function<void()>& CustomManager::serialiseHookForTesting() {
  static std::function<void()> hook;
  return hook;
}

const std::string& CustomManager::documentText() const {
  // One serialisation serves the write and the share of a change.
  if (!_documentText) _documentText = json::dump(_data ? _data->toJson() : CustomData::defaults().toJson());
  return *_documentText;
}

void CustomManager::onDataShared(const Json& data) {
  if (const auto text = sharedText(data)) {
    const auto parsed = json::parse(text->toUtf8());
    if (parsed && parsed->is_object()) {
      _data = CustomData::fromJson(*parsed);
      documentChanged();
      if (window::inMainWindow()) {
        // The main window writes what a card window changed.
        _writePending = true;
        scheduleFlush();
      }
      _dataSharedSubject.add(true);
    } else if (parsed && parsed->is_null()) {
      // A window without a document replaces no one's; elsewhere the
      // receiver shows the empty workspace.
      if (!window::inMainWindow()) {
        _data.reset();
        documentChanged();
        _dataSharedSubject.add(true);
      }
    } else {
      app_core::QORVLog::warning(QStringLiteral("CustomManager: a shared workspace that is not a document was ignored"));
    }
  }
  _showGridBg = data.is_object() && ccview::convert::asBool(data, "showGridBg");
}

const CustomData& CustomManager::data() const {
  if (_data) return *_data;
  if (!_defaults) _defaults = CustomData::defaults();
  return *_defaults;
}

CustomData& CustomManager::mutableData() {
  // Whoever asks for the document to change it changes its text too.
  documentChanged();
  if (!_data) _data = CustomData::defaults();
  return *_data;
}

qint64 CustomManager::newId() const { return data().newId(clock::defaultClock().msSinceEpoch()); }

std::optional<CustomTabInfo> CustomManager::selectTabInfo() const {
  if (const CustomPageInfo* page = data().pageInfoById(_selectTabId)) return page->tabInfo;
  return std::nullopt;
}

std::optional<CustomPageInfo> CustomManager::getCustomInfoByTabId(qint64 id) const {
  if (const CustomPageInfo* page = data().pageInfoById(id)) return *page;
  return std::nullopt;
}

qint64 CustomManager::openTabWithTemplate(qint64 templateId) {
  CustomData& d = mutableData();
  const CustomPageInfo* page = d.pageInfoById(templateId);
  if (!page) return -1;
  CustomPageInfo::Changes changes;
  changes.tabId = newId();
  changes.sourceTemplateId = templateId;
  CustomPageInfo copy = page->copyWith(changes);
  const QSizeF size = _canvasSize.value_or(QSizeF(0, 0));
  copy.resizeWithConfig(templateId, size.width(), size.height());
  const qint64 id = copy.id();
  d.addNewTab(std::move(copy));
  _customAction.add(CustomOpenTabAction{id});
  changed(false);
  return id;
}

void CustomManager::closeTab(qint64 tabId) {
  _pageControllers.erase(tabId);
  if (!mutableData().closeTab(tabId)) return;
  _customAction.add(CustomCloseTabAction{tabId});
  changed(false);
}

bool CustomManager::switchTab(qint64 tabId, qint64 otherTabId) {
  if (!mutableData().switchTabs(tabId, otherTabId)) return false;
  changed(false);
  return true;
}

void CustomManager::updateSelectTabId(qint64 tabId) {
  _selectTabId = tabId;
  writeValue(kSelectTabKey, storage::Value::fromInt(tabId));
}

void CustomManager::toggleGridBg() {
  _showGridBg = !_showGridBg;
  writeValue(kShowGridKey, storage::Value::fromBool(_showGridBg));
  notifyListeners();
}

void CustomManager::renameTab(qint64 tabId, const QString& name) {
  CustomData& d = mutableData();
  if (!d.isTab(tabId)) return;
  d.pageInfoById(tabId)->tabInfo.setName(name);
  changed(false);
}

std::optional<qint64> CustomManager::saveTabToTemplate(qint64 tabId, const QString& name, const QString& thumbNail,
                                                       bool overWrite) {
  CustomData& d = mutableData();
  CustomPageInfo* page = d.pageInfoById(tabId);
  const auto controller = getPageController(tabId);
  if (!page || !controller) return std::nullopt;
  const std::vector<ccview::CCCardConfig> cards = controller->exportConfigs();
  const ccview::CCLayoutConfig layout = controller->ccLayoutConfig();
  page->cardsInfo = cards;
  page->tabInfo.ccLayoutConfig = layout;

  CustomPageInfo::Changes changes;
  changes.sourceTemplateId = page->sourceTemplateId;
  changes.tabName = name;
  changes.isSystem = false;
  changes.cardsInfo = cards;
  changes.ccLayoutConfig = layout;
  changes.thumbNailPath = thumbNail;
  changes.tabId = newId();
  if (!overWrite) {
    changes.desc = CustomTabInfo::kCustomDesc;
    changes.descHk = CustomTabInfo::kCustomDescHk;
  }
  CustomPageInfo copy = page->copyWith(changes);
  page->resetConfigChange();
  qint64 written = copy.id();
  if (overWrite) {
    const qint64 target = copy.sourceTemplateId.value_or(copy.id());
    if (d.overwriteTemplate(copy)) {
      written = target;
    } else {
      // The source template was deleted meanwhile: keep the layout as a new one.
      app_core::QORVLog::info(QStringLiteral("CustomManager: template %1 is gone; tab %2 is saved as a new template")
                                  .arg(target)
                                  .arg(tabId));
      copy.sourceTemplateId.reset();
      copy.tabInfo.desc = CustomTabInfo::kCustomDesc;
      copy.tabInfo.descHk = CustomTabInfo::kCustomDescHk;
      copy.resetConfigChange();
      d.saveNewTemplate(std::move(copy));
    }
  } else {
    d.saveNewTemplate(std::move(copy));
  }
  changed(false);
  notifyListeners();

  QStringList texts;
  texts.reserve(static_cast<qsizetype>(cards.size()));
  for (const auto& card : cards) {
    texts.append(config::statistic::CustomEvent::cardConfigText(card.id, card.x, card.y, card.zIndex, card.width,
                                                                card.height, QString::number(card.groupId)));
  }
  (void)config::statistic::CustomEvent::reportCardSize(texts).report();
  return written;
}

std::shared_ptr<ccview::CCCardController> CustomManager::getPageController(qint64 tabId) const {
  const auto it = _pageControllers.find(tabId);
  return it == _pageControllers.end() ? nullptr : it->second;
}

void CustomManager::setPageController(qint64 tabId, std::shared_ptr<ccview::CCCardController> controller) {
  _pageControllers[tabId] = std::move(controller);
}

void CustomManager::removePageController(qint64 tabId, const ccview::CCCardController* controller) {
  const auto it = _pageControllers.find(tabId);
  if (it != _pageControllers.end() && it->second.get() == controller) _pageControllers.erase(it);
}

void CustomManager::updateTabConfigs(qint64 tabId, std::vector<ccview::CCCardConfig> configs,
                                     ccview::CCLayoutConfig layout) {
  CustomPageInfo* page = mutableData().pageInfoById(tabId);
  if (!page) return;
  page->cardsInfo = std::move(configs);
  page->tabInfo.ccLayoutConfig = layout;
  changed(true);
}

void CustomManager::addComponent(const QString& type, qint64 tabId) {
  CustomPageInfo* page = mutableData().pageInfoById(tabId);
  const auto controller = getPageController(tabId);
  if (!page || !controller) return;
  const auto builder = ccview::CCCardManager::shared().findDefaultConfig(type);
  if (!builder) return;
  const double n = static_cast<double>(page->cardsInfo.size());
  ccview::CCCardConfig record = builder(n * 20, n * 20, ccview::nextZIndex(controller->maxZIndex()));
  // Two cards made within one millisecond would share the type's new id.
  record.id = controller->freeId(record.id);
  if (!controller->add(record)) return;
  page = mutableData().pageInfoById(tabId);  // a listener may have replaced the document
  if (!page) return;
  page->cardsInfo = controller->exportConfigs();
  page->tabInfo.ccLayoutConfig = controller->ccLayoutConfig();
  changed(false);
}

bool CustomManager::removeCCViewFromTab(const QString& cardId, qint64 tabId) {
  CustomPageInfo* page = mutableData().pageInfoById(tabId);
  const auto controller = getPageController(tabId);
  if (!page || !controller) return false;
  if (!controller->remove(cardId)) return false;
  page = mutableData().pageInfoById(tabId);
  if (!page) return false;
  page->cardsInfo = controller->exportConfigs();
  page->tabInfo.ccLayoutConfig = controller->ccLayoutConfig();
  changed(false);
  return true;
}

bool CustomManager::canImport(const std::vector<CustomPageInfo>& pages) const {
  const CustomData& d = data();
  std::size_t cards = 0;
  for (const auto& page : d.tabList()) cards += page.cardsInfo.size();
  for (const auto& page : d.templateList()) cards += page.cardsInfo.size();
  for (const auto& page : pages) cards += page.cardsInfo.size();
  return d.templateList().size() + pages.size() <= kMaxUserTemplates && cards <= kMaxDocumentCards;
}

bool CustomManager::importTemplate(std::vector<CustomPageInfo> pages) {
  if (!canImport(pages)) {
    app_core::QORVLog::warning(QStringLiteral("CustomManager: an import of %1 templates would pass the workspace's bounds; "
                                              "nothing imported")
                                   .arg(pages.size()));
    return false;
  }
  CustomData& d = mutableData();
  for (CustomPageInfo& page : pages) {
    // Templates imported within one millisecond (or twice from one file) get ids of their own.
    page.tabInfo.id = newId();
    page.resetConfigChange();
    d.saveNewTemplate(std::move(page));
  }
  changed(false);
  notifyListeners();
  return true;
}

void CustomManager::modifyTemplateName(qint64 templateId, const QString& name) {
  CustomData& d = mutableData();
  CustomPageInfo* page = d.pageInfoById(templateId);
  if (!page) return;
  if (page->tabInfo.isSystem) {
    app_core::QORVLog::info(QStringLiteral("CustomManager: a built-in template keeps its name (%1)").arg(templateId));
    return;
  }
  page->tabInfo.setName(name);
  d.updateTemplate(CustomPageInfo(*page));
  changed(false);
  notifyListeners();
}

void CustomManager::deleteTemplate(qint64 templateId) {
  CustomData& d = mutableData();
  const CustomPageInfo* page = d.pageInfoById(templateId);
  if (!page) return;
  if (page->tabInfo.isSystem) {
    app_core::QORVLog::info(QStringLiteral("CustomManager: a built-in template cannot be deleted (%1)").arg(templateId));
    return;
  }
  d.deleteTemplate(templateId);
  changed(false);
  notifyListeners();
}

void CustomManager::changed(bool coalesced) {
  _writePending = true;
  _sharePending = true;
  if (!coalesced) {
    flushSoon();
    return;
  }
  scheduleFlush();
}

void CustomManager::scheduleFlush() {
  if (!_writeTimer.isActive()) _writeTimer.start();
  // The end of a drag or resize writes at once.
  if (auto* app = QCoreApplication::instance(); app && !_watchingRelease) {
    app->installEventFilter(this);
    _watchingRelease = true;
  }
}

bool CustomManager::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && (_writePending || _sharePending)) {
    // After the release has reached the canvas, which may store a last change.
    QTimer::singleShot(0, this, [this] { flushSoon(); });
  }
  return QObject::eventFilter(watched, event);
}

void CustomManager::stopWatchingChanges() {
  _writeTimer.stop();
  if (_watchingRelease) {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
    _watchingRelease = false;
  }
}

void CustomManager::flushSoon() {
  stopWatchingChanges();
  if (!(_writePending || _writeFailing || _sharePending)) return;
  // Nothing to make (the text is ready, or there is no document of the
  // user's to make it from): at once.
  if (_documentText || !_data || !window::inMainWindow()) {
    flush();
    return;
  }
  // The running serialisation starts over for a newer document itself.
  if (_serialising) return;
  _serialising = true;
  async::spawn(serialiseThenFlush());
}

QCoro::Task<void> CustomManager::serialiseThenFlush() {
  QPointer<CustomManager> self(this);
  try {
    // A change while the text is made (each one a new generation) makes the
    // text of the newer document; an older text is never written.
    while (_data && !_documentText) {
      const quint64 generation = _documentGeneration;
      // The copy is cheap beside the text: names are shared, card records small.
      auto snapshot = std::make_shared<const CustomData>(*_data);
      // The share carries the text as a JSON string: it is quoted here too,
      // so that no step on the window's thread walks the whole text again.
      const auto made = async::onThreadPool([snapshot] {
        if (const auto& hook = serialiseHookForTesting()) hook();
        std::pair<std::string, std::string> texts;
        texts.first = json::dump(snapshot->toJson());
        texts.second = json::dump(Json(texts.first));
        return texts;
      });
      const std::shared_ptr<std::pair<std::string, std::string>> texts = co_await made;
      if (!self) co_return;  // closed: the destructor wrote the newest document itself
      if (generation == _documentGeneration && !_documentText) {
        _documentText = std::move(texts->first);
        _quotedDocumentText = std::move(texts->second);
      }
    }
  } catch (const std::exception& e) {
    if (!self) co_return;
    app_core::QORVLog::warning(QStringLiteral("CustomManager: the workspace was made on the window thread: ") +
                               QString::fromUtf8(e.what()));
  }
  _serialising = false;
  flush();
  for (auto& done : std::exchange(_afterSerialise, {})) whenWritten(std::move(done));
}

void CustomManager::didNotifyListeners() {
  if (_serialising && !_documentText) {
    _sharePending = true;
    return;
  }
  ShareableChangeNotifierMixin::didNotifyListeners();
}

void CustomManager::flush() {
  stopWatchingChanges();
  // While writes fail, sign-out and quit write the newest state again even
  // when nothing changed since.
  if (_writePending || _writeFailing) {
    _writePending = false;
    writeNow();
  }
  if (_sharePending) {
    _sharePending = false;
    ++_sharesMade;
    async::spawn(shareData());
  }
}

void CustomManager::updateCache() {
  _writePending = true;
  flush();
}

bool CustomManager::canWrite() const {
  return window::inMainWindow() && _loadedBox && !_loadedBox->isEmpty() && _data.has_value();
}

storage::DiskWriter* CustomManager::writer() {
  if (!_writer) {
    const auto store = core::AppStorage::instance().userStore();
    if (!store.ok()) {
      app_core::QORVLog::warning(QStringLiteral("CustomManager: the user store did not open: ") +
                                 store.error().toString());
      return nullptr;
    }
    _writer = storage::DiskWriter::forFile((*store)->path());
  }
  return _writer.get();
}

void CustomManager::writeNow() {
  if (!canWrite()) return;
  storage::DiskWriter* diskWriter = writer();
  if (!diskWriter) return;
  storage::DiskWriter::Batch batch;
  if (_unreadable) {
    batch.push_back({storage::Key(kUnreadableKey), storage::Value::fromString(*_unreadable)});
    _unreadable.reset();
  }
  const std::string& text = documentText();
  batch.push_back({storage::Key(kCacheKey), storage::Value::fromUtf8(QByteArray(text.data(), qsizetype(text.size())))});
  const bool whole = _writeFailing;
  if (whole) {
    // A failed write may have been the grid switch or the selected tab.
    batch.push_back({storage::Key(kShowGridKey), storage::Value::fromBool(_showGridBg)});
    batch.push_back({storage::Key(kSelectTabKey), storage::Value::fromInt(_selectTabId)});
  }
  ++_writesMade;
  const quint64 seq = ++_writeSeq;
  QPointer<CustomManager> self(this);
  diskWriter->write(*_loadedBox, std::move(batch), [self, seq, whole](const storage::Status& status) {
    if (self) {
      self->onWritten(seq, whole, status, QStringLiteral("the workspace"));
    } else if (!status.ok()) {
      app_core::QORVLog::warning(QStringLiteral("CustomManager: the workspace was not written: ") +
                                 status.error().toString());
    }
  });
}

void CustomManager::onWritten(quint64 seq, bool whole, const storage::Status& status, const QString& what) {
  if (seq <= _writeSeqFloor) {
    if (!status.ok()) {
      app_core::QORVLog::warning(QStringLiteral("CustomManager: %1 was not written: %2").arg(what, status.error().toString()));
    }
    return;
  }
  if (status.ok()) {
    if (_writeFailing && whole && seq > _lastFailedSeq) {
      app_core::QORVLog::info(QStringLiteral("CustomManager: the workspace is written again"));
      _writeFailing = false;
      _failureTold = false;
      _retryDelayMs = kFirstRetryMs;
      _retryTimer.stop();
    }
    return;
  }
  app_core::QORVLog::warning(QStringLiteral("CustomManager: %1 was not written (retried in %2 ms): %3")
                                 .arg(what)
                                 .arg(_retryDelayMs)
                                 .arg(status.error().toString()));
  _lastFailedSeq = std::max(_lastFailedSeq, seq);
  _writeFailing = true;
  if (!_failureTold) {
    _failureTold = true;
    if (failureNotice()) failureNotice()(kWriteFailedText);
  }
  if (!_retryTimer.isActive()) {
    _retryTimer.start(_retryDelayMs);
    _retryDelayMs = std::min(_retryDelayMs * 2, kLongestRetryMs);
  }
}

void CustomManager::resetWriteFailures() {
  _writeSeqFloor = _writeSeq;
  _writeFailing = false;
  _failureTold = false;
  _retryDelayMs = kFirstRetryMs;
  _retryTimer.stop();
}

void CustomManager::writeValue(const QString& key, storage::Value value) {
  if (!window::inMainWindow() || !_loadedBox || _loadedBox->isEmpty()) return;
  storage::DiskWriter* diskWriter = writer();
  if (!diskWriter) return;
  const quint64 seq = ++_writeSeq;
  QPointer<CustomManager> self(this);
  diskWriter->write(*_loadedBox, {{storage::Key(key), std::move(value)}}, [self, seq, key](const storage::Status& status) {
    if (self) {
      self->onWritten(seq, false, status, QStringLiteral("\"%1\"").arg(key));
    } else if (!status.ok()) {
      app_core::QORVLog::warning(QStringLiteral("CustomManager: \"%1\" was not written: %2")
                                     .arg(key, status.error().toString()));
    }
  });
}

void CustomManager::whenWritten(std::function<void()> done) {
  // A write the document's text is still being made for counts as given.
  if (_serialising) {
    _afterSerialise.push_back(std::move(done));
    return;
  }
  storage::DiskWriter* diskWriter = _loadedBox && !_loadedBox->isEmpty() ? writer() : nullptr;
  if (!diskWriter) {
    done();
    return;
  }
  diskWriter->run(*_loadedBox, [done = std::move(done)](storage::Result<storage::Box>&) { return done; });
}

void CustomManager::dispose() {
  flush();
  _dataSharedSubject.close();
  _customAction.close();
  ShareableChangeNotifierMixin::dispose();
}

}  // namespace qorvi::providers::custom

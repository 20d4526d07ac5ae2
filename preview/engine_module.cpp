// The engine module's root object: the programs load it on the first preview they show.
#include <QObject>
#include <chrono>

#include "preview/preview_module.h"
#include "preview/web_page_preview.h"

namespace vendix::preview {

class EngineModule final : public QObject, public PreviewModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VENDIX_PREVIEW_MODULE_IID)
  Q_INTERFACES(vendix::preview::PreviewModule)
 public:
  // Made when the module loads, before the module makes any engine object: the scheme's
  // registration must come before the engine starts.
  EngineModule() { RegisterPageScheme(); }

  PagePreview* makePreview(Kind kind, QWidget* parent) override {
    using std::chrono::milliseconds;
    return new WebPagePreview(WebPagePreview::Timing{kind == Kind::Code ? milliseconds(30) : milliseconds(0)}, parent);
  }
};

}  // namespace vendix::preview

#include "engine_module.moc"

#include "preview/preview_loader.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace vendix::preview {
namespace {

// Each test runs in a process of its own (the module loads once per process).

// The preview `lazy` loaded once shown: its child preview, or null when it did not come.
PagePreview* Loaded(PagePreview& lazy) {
  for (int i = 0; i < 500; ++i) {
    if (auto* inner = lazy.findChild<PagePreview*>(QString(), Qt::FindDirectChildrenOnly)) return inner;
    QTest::qWait(10);
  }
  return nullptr;
}

TEST(PreviewLoaderTest, LoadsTheEngineModuleWhenFirstShown) {
  QWidget parent;
  PagePreview* preview = MakePanePreview(&parent);
  EXPECT_EQ(preview->parent(), &parent);
  QTest::qWait(20);
  EXPECT_TRUE(preview->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() == 1) << "loaded before shown";
  parent.show();
  PagePreview* inner = Loaded(*preview);
  ASSERT_NE(inner, nullptr) << "no PagePreview child: the module's previews have a meta-object of their own";
  EXPECT_TRUE(PreviewModuleError().isEmpty()) << PreviewModuleError().toStdString();
  EXPECT_STREQ(inner->metaObject()->className(), "vendix::preview::WebPagePreview");
  // The program's and the module's interface are one: its casts and searches see the module's preview.
  EXPECT_EQ(inner->metaObject()->superClass(), &PagePreview::staticMetaObject);
  EXPECT_EQ(qobject_cast<PagePreview*>(static_cast<QObject*>(inner)), inner);
  EXPECT_EQ(parent.findChildren<PagePreview*>(), (QList<PagePreview*>{preview, inner}));

  // A page large enough for the preview's URL scheme, which the module registered as it loaded,
  // after the QApplication: the engine takes it (it warns of schemes registered too late).
  static QStringList warnings;
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
  QSignalSpy drawn(inner, SIGNAL(pageDrawn(bool)));
  preview->showPage("<p>big</p>" + QByteArray(300 * 1024, ' '), PageEncoding::Utf8, {});
  ASSERT_TRUE(drawn.wait(20000));
  qInstallMessageHandler(nullptr);
  EXPECT_TRUE(drawn.last().at(0).toBool());
  EXPECT_FALSE(warnings.join(u'\n').contains(QStringLiteral("scheme"), Qt::CaseInsensitive)) << warnings.join(u'\n').toStdString();
}

TEST(PreviewLoaderTest, WithoutTheModuleThePreviewSaysWhy) {
  qputenv("VENDIX_PREVIEW_MODULE", "/nonexistent/libvendix_preview_engine.so");
  QWidget parent;
  PagePreview* preview = MakeCodePreview(&parent);
  preview->showPage("<p>hi</p>", PageEncoding::Utf8, {});
  parent.show();
  ASSERT_NE(Loaded(*preview), nullptr);
  preview->showPage("<p>again</p>", PageEncoding::Utf8, {});
  auto* label = preview->findChild<QLabel*>(QStringLiteral("previewUnavailable"));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("The preview is unavailable: "))) << label->text().toStdString();
  EXPECT_TRUE(label->text().contains(QStringLiteral("/nonexistent/"))) << label->text().toStdString();
  EXPECT_FALSE(PreviewModuleError().isEmpty());
}

}  // namespace
}  // namespace vendix::preview

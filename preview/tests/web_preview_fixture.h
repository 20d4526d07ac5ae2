#pragma once
// The engine's preview, shown offscreen, with the means to drive it as a user and to read what it
// shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <chrono>

#include "preview/web_page_preview.h"

namespace vendix::preview {

// The value of a script run in the shown page (an invalid QVariant when it does not answer).
// By default in the page's own world, as the page's scripts see it.
inline QVariant Eval(WebPagePreview& preview, const QString& script, quint32 world = QWebEngineScript::MainWorld) {
  using namespace std::chrono_literals;
  QVariant result;
  QEventLoop loop;
  QTimer::singleShot(10s, &loop, &QEventLoop::quit);
  preview.view()->page()->runJavaScript(script, world, [&](const QVariant& value) {
    result = value;
    loop.quit();
  });
  loop.exec();
  return result;
}

class WebPagePreviewTest : public ::testing::Test {
 protected:
  WebPagePreviewTest() : preview(WebPagePreview::Timing{std::chrono::milliseconds(0), std::chrono::seconds(8)}) {
    preview.resize(800, 600);
    preview.show();
  }

  // Shows `html` and waits until it is drawn.
  void Show(const QByteArray& html, PageEncoding encoding = PageEncoding::Utf8, const QString& folder = {}) {
    QSignalSpy drawn(&preview, &WebPagePreview::pageDrawn);
    preview.showPage(html, encoding, folder);
    ASSERT_TRUE(drawn.wait(20000)) << "not drawn";
    ASSERT_TRUE(drawn.last().at(0).toBool()) << "load failed";
  }

  // Clicks the page's element matching `selector` with the mouse, as a user would: in the middle,
  // or `down` of its height from its top.
  void Click(const QString& selector, bool twice = false, Qt::MouseButton button = Qt::LeftButton, double down = 0.5) {
    const QVariantList box = Eval(preview, QStringLiteral("(() => { const r = document.querySelector('%1')"
                                                          ".getBoundingClientRect(); return [r.x + r.width / 2, "
                                                          "r.y + r.height * %2]; })()")
                                               .arg(selector)
                                               .arg(down))
                                 .toList();
    ASSERT_EQ(box.size(), 2) << selector.toStdString();
    const QPoint at(box[0].toInt(), box[1].toInt());
    QWidget* target = preview.view()->focusProxy();
    // Presses close in time: the engine counts them into a double-click itself.
    static quint64 time = 1'000'000;
    time += 10'000;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
      for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, target->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(++time);
        QApplication::sendEvent(target, &event);
      }
    }
  }

  QString BodyText() { return Eval(preview, QStringLiteral("document.body.innerText")).toString(); }

  WebPagePreview preview;
};

}  // namespace vendix::preview

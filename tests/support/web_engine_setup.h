#pragma once

#include <QCoreApplication>

// The web engine runs without its sandbox under the test user and without a GPU. A test that
// shows a web page checks this flag in its init, which also keeps the setting in its program.
inline const bool kWebEngineReady = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

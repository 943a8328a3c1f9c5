#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private asset bundle for one test: the app reads "assets/..." from here while it lives.
// Starts empty, so a model that is not installed is a missing asset.
class TestAssetBundle {
public:
    TestAssetBundle();
    ~TestAssetBundle();
    TestAssetBundle(const TestAssetBundle&) = delete;
    TestAssetBundle& operator=(const TestAssetBundle&) = delete;

    // `name` as the app names the asset without "assets/", e.g. "models/x.tflite".
    void install(const QString& name, const QByteArray& bytes);
    QString directory() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

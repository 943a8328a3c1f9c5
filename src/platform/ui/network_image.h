#pragma once

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkReply;

namespace platform {

class BoundedReply;

// A picture fetched from a web address, drawn at a fixed width (its height follows the
// picture) with rounded corners. It stays an empty box until the picture has arrived, and when
// the address is empty or the picture cannot be had. The fetch keeps to OriginRule (the address
// and every redirect, at most 50) and stops reading past limitBytes; a refused fetch and a
// redirect loop leave one log line.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    NetworkImage(const QUrl& url, int width, int radius, qint64 limitBytes,
                 QWidget* parent = nullptr);
    ~NetworkImage() override;

    QUrl url() const { return url_; }
    // A new address drops the picture shown and fetches the new one.
    void setUrl(const QUrl& url);
    bool isLoaded() const { return !pixmap_.isNull(); }

    QSize sizeHint() const override;

signals:
    void loaded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fetch();
    void send(const QUrl& url);
    void dropReply();
    void onFinished();

    QUrl url_;
    int radius_;
    qint64 limit_;
    QPixmap pixmap_;
    QPointer<QNetworkReply> reply_;
    BoundedReply* bounded_ = nullptr;  // the reply's child
    int hops_ = 0;                     // redirects followed to the picture
};

}  // namespace platform

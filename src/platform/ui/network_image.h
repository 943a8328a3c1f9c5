#pragma once

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkReply;

namespace platform {

// A picture fetched from a web address, drawn at a fixed width (its height follows the
// picture) with rounded corners. It stays an empty box until the picture has arrived, and when
// the address is empty or the picture cannot be had.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    NetworkImage(const QUrl& url, int width, int radius, QWidget* parent = nullptr);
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
    void dropReply();
    void onFinished();

    QUrl url_;
    int radius_;
    QPixmap pixmap_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace platform

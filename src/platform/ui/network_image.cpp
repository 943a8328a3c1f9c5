/*
 * Shows a picture fetched through one shared QNetworkAccessManager. fetch checks the address and
 * its transport, send issues a request wrapped in a BoundedReply that caps the body, and
 * onFinished either follows an allowed redirect by sending again or decodes the body and sets the
 * height from the picture's aspect ratio. Only one reply is current: dropReply aborts and
 * disconnects it before each new fetch and on destruction.
 */
#include "platform/ui/network_image.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

#include "platform/log/debug_log.h"
#include "platform/web/bounded_reply.h"
#include "platform/web/origin_rule.h"
#include "platform/web/redirect_hop.h"

namespace platform {

namespace {

QNetworkAccessManager& network() {
    // Held in a QPointer and parented to the application, so it is built again if that parent has
    // deleted it.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *manager;
}

}  // namespace

NetworkImage::NetworkImage(const QUrl& url, int width, int radius, qint64 limitBytes,
                           QWidget* parent)
    : QWidget(parent), url_(url), radius_(radius), limit_(limitBytes) {
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Zero height until a picture arrives, so the empty box takes no room in its layout.
    setFixedHeight(0);
    fetch();
}

NetworkImage::~NetworkImage() {
    dropReply();
}

void NetworkImage::dropReply() {
    if (!reply_) {
        return;
    }
    // Disconnecting first keeps the finished signal that abort emits from reaching onFinished.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
}

void NetworkImage::setUrl(const QUrl& url) {
    if (url == url_) {
        return;
    }
    url_ = url;
    // The old picture and height are cleared at once, so the old picture never shows under the new
    // address.
    pixmap_ = QPixmap();
    setFixedHeight(0);
    update();
    fetch();
}

void NetworkImage::fetch() {
    dropReply();
    if (url_.isEmpty() || !url_.isValid()) {
        return;
    }
    if (!OriginRule::isTransportAllowed(url_)) {
        DebugLog::print(QStringLiteral("Picture from %1 refused: plain HTTP only reaches a "
                                       "loopback address")
                            .arg(url_.host()));
        return;
    }
    // The redirect count starts again at zero for every new address.
    hops_ = 0;
    send(url_);
}

void NetworkImage::send(const QUrl& url) {
    QNetworkRequest request(url);
    BoundedReply::prepare(request);
    reply_ = network().get(request);
    bounded_ = new BoundedReply(reply_, limit_);
    connect(reply_, &QNetworkReply::finished, this, &NetworkImage::onFinished);
}

void NetworkImage::onFinished() {
    QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender());
    reply->deleteLater();
    // A body cut off at limit_ is refused before the network error is even checked.
    if (bounded_->outcome() == BoundedReply::Outcome::TooLarge) {
        DebugLog::print(QStringLiteral("Picture passed its limit of %1 bytes").arg(limit_));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        return;
    }
    // RedirectHop judges the reply against the first address and the hops taken so far. For
    // Follow, the target is sent with hops_ one higher, and its reply returns here.
    const RedirectHop hop = RedirectHop::of(*reply, url_, hops_);
    switch (hop.verdict) {
        case RedirectHop::Verdict::Refuse:
            DebugLog::print(QStringLiteral("Picture: %1 redirect to %2 refused")
                                .arg(hop.status)
                                .arg(hop.targetHost()));
            return;
        case RedirectHop::Verdict::TooMany:
            DebugLog::print(QStringLiteral("Picture: too many redirects"));
            return;
        case RedirectHop::Verdict::Follow:
            ++hops_;
            send(hop.target);
            return;
        case RedirectHop::Verdict::NotARedirect:
            break;
    }
    QPixmap picture;
    // A body that does not decode, or decodes to zero width, leaves the box empty; a zero width
    // would also divide by zero below.
    if (!picture.loadFromData(bounded_->body()) || picture.width() == 0) {
        return;
    }
    pixmap_ = picture;
    // The height keeps the aspect ratio at the fixed width: for example, width 300 and an 800 by
    // 600 picture give 300 * 600 / 800 = 225.
    setFixedHeight(qRound(double(width()) * picture.height() / picture.width()));
    update();
    emit loaded();
}

QSize NetworkImage::sizeHint() const {
    return {width(), height()};
}

void NetworkImage::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // Every corner is rounded by radius_. The pixmap is stretched to the rect, which already has
    // the picture's proportions.
    clip.addRoundedRect(rect(), radius_, radius_);
    painter.setClipPath(clip);
    painter.drawPixmap(rect(), pixmap_);
}

}  // namespace platform

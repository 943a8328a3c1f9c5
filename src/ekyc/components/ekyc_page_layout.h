#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace ekyc {

// The frame most pages share: content in a frameless vertical scroll view, rows kept 16 pixels
// from the screen's sides.
class EKycPageLayout {
public:
    static QWidget* padded(QWidget* child);
    // Fills page with a scroll view around content and hands the view back.
    static QScrollArea* scrollBody(QWidget* page, QWidget* content);
    // Paints page on white, as a scaffold does.
    static void whiteBackground(QWidget* page);
    // The height, between least and most, that box inside content may take for content to fit
    // a page of the given size: a short screen then still shows what stands below box.
    static int fittingHeight(const QWidget* content, const QWidget* box, QSize page, int least,
                             int most);
};

}  // namespace ekyc

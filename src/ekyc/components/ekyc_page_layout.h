#pragma once

#include <QSize>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace ekyc {

// The frame and spacing words the pages share: content in a frameless vertical scroll view, the
// banner and step indicator at the head, rows kept 16 pixels from the screen's sides. Each call
// names the sides it keeps clear, so the same call means the same thing on every page.
class EKycPageLayout {
public:
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // child in a row that keeps margins clear around it.
    static QWidget* padded(QWidget* child, Margins margins);
    // child kept 16 from both sides of the screen, as most rows are.
    static QWidget* betweenSides(QWidget* child);
    // A column on widget whose rows touch each other, with margins around it or none.
    static QVBoxLayout* columnOf(QWidget* widget, Margins margins);
    static QVBoxLayout* columnOf(QWidget* widget);
    // An empty row of a fixed height, for a gap that shows, hides or changes with its neighbours.
    static QWidget* gap(int height);
    // The banner and, 9 below it, the indicator of step.
    static void addHead(QVBoxLayout* column, int step);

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

#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

namespace ekyc {

class EKycTextLine;

// The five-step header: a row of numbered circles joined by lines, the step's title below it
// and a back arrow that pops the page.
class EKycStepIndicator : public QWidget {
    Q_OBJECT
public:
    explicit EKycStepIndicator(int step, QWidget* parent = nullptr);

    int step() const { return step_; }
    void setStep(int step);

    // What circle n (1 to 5) shows and the colour of the line after circle n (1 to 4).
    static QString circlePicture(int step, int circle);
    static QColor lineColour(int step, int line);
    static QString titleFor(int step);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onBackPressed();
    int rowLeft() const;

    int step_;
    QWidget* band_;
    EKycTextLine* title_;
    QToolButton* back_;
};

}  // namespace ekyc

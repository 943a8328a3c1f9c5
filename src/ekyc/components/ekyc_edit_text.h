#pragma once

#include <QWidget>
#include <functional>

namespace ekyc {

class EKycMediumText;
class EKycTextField;
class EKycTextLine;

// The labelled text field: title, hint, an error line that typing clears, a help line, a
// length limit and a keyboard kind. A page builds it once and hands it new values in place
// (setText, setErrorText, setEnabled ...) whenever its state holder notifies.
class EKycEditText : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString initialText;
        QString title;
        QString subTitle;
        QString hintText;
        QString errorText;
        bool enabled = true;
        int maxLength = 200;
        Qt::InputMethodHints currentTextInputType = Qt::ImhNone;
        // Called on every change the user makes, with the whole new text.
        std::function<void(const QString&)> callback;
        std::function<void()> onEditTextLostFocus;
    };

    explicit EKycEditText(Options options, QWidget* parent = nullptr);

    QString text() const;
    // Shows the holder's value. A field being typed in keeps its own text and cursor: it is
    // the source of that value.
    void setText(const QString& text);
    QString shownError() const { return shownError_; }
    void setErrorText(const QString& errorText);
    void setTitle(const QString& title);
    void setSubTitle(const QString& subTitle);
    void setHintText(const QString& hintText);
    void setMaxLength(int maxLength);
    void setInputType(Qt::InputMethodHints hints);

    EKycTextField* field() const { return field_; }

private:
    void onTextEdited(const QString& text);
    void refreshLines();
    // A text given by the page is shown whole even beyond the limit; only typing is held to it.
    void showText(const QString& text);
    void limitTyping();

    Options options_;
    QString shownError_;
    EKycMediumText* title_;
    QWidget* titleGap_;
    EKycTextField* field_;
    EKycTextLine* error_;
    EKycTextLine* subTitle_;
};

}  // namespace ekyc

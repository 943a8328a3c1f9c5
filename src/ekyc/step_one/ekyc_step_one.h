/*
 * Declares the step-one page. It lays out its fields from EKycStepOneNotifier when inserted and
 * refreshes them on each build. The accessors expose the three widgets it creates.
 */
#pragma once

#include "platform/camera/camera_description.h"
#include "platform/ui/page.h"

namespace ekyc {

class EKycButtonAction;
class EKycEditText;
class EKycEditTextPhoneNumber;
class EKycStepOneNotifier;

// The home page: registration with the phone and identity numbers.
class EKycStepOne : public platform::Page {
    Q_OBJECT
public:
    explicit EKycStepOne(platform::CameraList cameras);

    EKycEditTextPhoneNumber* phoneField() const { return phone_; }
    EKycEditText* idNumberField() const { return idNumber_; }
    EKycButtonAction* continueButton() const { return continue_; }

    bool canLeave() const override;

protected:
    void onInserted() override;
    void build() override;

private:
    void layOut(EKycStepOneNotifier* holder);

    // Handed to the holder when the page is inserted.
    platform::CameraList cameras_;
    // Null until onInserted lays out the page.
    EKycEditTextPhoneNumber* phone_ = nullptr;
    EKycEditText* idNumber_ = nullptr;
    EKycButtonAction* continue_ = nullptr;
};

}  // namespace ekyc

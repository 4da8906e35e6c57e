#pragma once

class QDialog;
class QWidget;

namespace shell {

// The referral register as the shells open it: its Whatsapp button opens the message window
// of the support utilities, and a message sent there is recorded as an attempt to reach the
// family.
QDialog* newReferralRegister(QWidget* parent);

// "Demanda x Vagas", modally over owner; a double click on a row opens the register on that
// school, grade and shift.
void openDemandWindow(QWidget* owner);

} // namespace shell

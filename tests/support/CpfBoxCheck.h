#pragma once

#include "tests/support/ScriptedDialogs.h"

class QLineEdit;
class QWidget;

namespace testing_support {

// A record screen's CPF box, in a new row: only a whole number with wrong check digits is
// reported as the cursor leaves the box for the next one, and the focus goes back to it.
void expectCpfCheckedOnlyWhenComplete(QLineEdit* cpf, QWidget* next, ScriptedDialogs& dialogs);

} // namespace testing_support

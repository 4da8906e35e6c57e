#pragma once

#include "platform/dialogs/DialogService.h"

namespace dlg {

// The real boxes, with QMessageBox and QFileDialog.
class MessageBoxService final : public DialogService
{
public:
    Button show(QWidget* parent, const Request& request) override;
    QString askSaveFileName(QWidget* parent, const SaveRequest& request) override;
};

} // namespace dlg

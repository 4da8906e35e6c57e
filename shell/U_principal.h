/*
 * Declares the Vida Escolar sector dialog, its status bar and clock timer, and the global instance
 * the menu opens.
 */
#pragma once

#include "forms/FormDialog.h"

class QTimer;
class StatusPanels;

class TFrmPrincipal final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);

    StatusPanels* StatusBar1;
    QTimer* Timer1;

    void Timer1Timer();
    void VagasOnline1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFrmPrincipal* FrmPrincipal;

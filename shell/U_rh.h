/*
 * Declares the human-resources sector dialog, its status panels and clock timer, and its global
 * instance.
 */
#pragma once

#include "forms/FormDialog.h"

class QTimer;
class StatusPanels;

class TFrm_RH final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_RH(QWidget* parent = nullptr);

    StatusPanels* StatusBar1;
    QTimer* Timer1;

    void Timer1Timer();
};

extern TFrm_RH* Frm_RH;

#pragma once

#include "forms/FormDialog.h"

class QTimer;
class StatusPanels;

class TFrm_Escolas final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Escolas(QWidget* parent = nullptr);

    StatusPanels* StatusBar1;
    QTimer* Timer1;

    void Timer1Timer();
};

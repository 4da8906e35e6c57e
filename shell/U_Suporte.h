/*
 * Declares the support window, its click handlers and its global instance pointer.
 */
#pragma once

#include "forms/FormDialog.h"

class TFrm_Suporte final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Suporte(QWidget* parent = nullptr);

    void img1Click();
    void img2Click();
    void RH1Click();
};

extern TFrm_Suporte* Frm_Suporte;

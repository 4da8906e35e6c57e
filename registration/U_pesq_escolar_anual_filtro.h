#pragma once

#include "forms/FormDialog.h"

// The filter window of the schools sector. Only "Sair" acts: what its list choice, "Filtra",
// name box and total should do is not settled yet.
class TFrm_Pesq_Escolar_Anual_Filtro final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Pesq_Escolar_Anual_Filtro(QWidget* parent = nullptr);

    void btnsairClick();
};

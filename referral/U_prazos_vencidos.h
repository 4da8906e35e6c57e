#pragma once

#include "forms/RequestListWindow.h"
#include "requests/ContactAttempts.h"

// "PRAZOS DE RESPOSTA VENCIDOS": the requests whose family has not answered in time.
class TFrm_Prazos_Vencidos final : public RequestListWindow
{
    Q_OBJECT

public:
    TFrm_Prazos_Vencidos(const std::vector<requests::OverdueRequest>& overdue, QWidget* parent = nullptr);
};

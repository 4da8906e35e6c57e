#pragma once

#include "referral/ContactAttempts.h"
#include "referral/RequestListWindow.h"

// "PRAZOS DE RESPOSTA VENCIDOS": the requests whose family has not answered in time.
class TFrm_Prazos_Vencidos final : public referral::RequestListWindow
{
    Q_OBJECT

public:
    TFrm_Prazos_Vencidos(const std::vector<referral::OverdueRequest>& overdue, QWidget* parent = nullptr);
};

#pragma once

#include "referral/RequestListWindow.h"
#include "referral/RequestVisits.h"

// "PEDIDOS MAIS ATENDIDOS": the requests whose families came most often, most first.
class TFrm_Pedidos_Mais_Atendidos final : public referral::RequestListWindow
{
    Q_OBJECT

public:
    TFrm_Pedidos_Mais_Atendidos(const std::vector<referral::FrequentRequest>& requests,
                                QWidget* parent = nullptr);
};

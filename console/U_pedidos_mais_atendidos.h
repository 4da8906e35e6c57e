#pragma once

#include "forms/RequestListWindow.h"
#include "requests/RequestVisits.h"

// "PEDIDOS MAIS ATENDIDOS": the requests whose families came most often, most first.
class TFrm_Pedidos_Mais_Atendidos final : public RequestListWindow
{
    Q_OBJECT

public:
    TFrm_Pedidos_Mais_Atendidos(const std::vector<requests::FrequentRequest>& requests,
                                QWidget* parent = nullptr);
};

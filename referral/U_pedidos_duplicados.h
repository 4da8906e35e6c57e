#pragma once

#include "referral/DuplicateRequests.h"
#include "referral/RequestListWindow.h"

// "PEDIDOS POSSIVELMENTE REPETIDOS": every group of requests that look like one child, to clean
// them up.
class TFrm_Pedidos_Duplicados final : public referral::RequestListWindow
{
    Q_OBJECT

public:
    TFrm_Pedidos_Duplicados(const std::vector<std::vector<referral::RequestSummary>>& groups,
                            QWidget* parent = nullptr);
};

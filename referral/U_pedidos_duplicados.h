#pragma once

#include "forms/RequestListWindow.h"
#include "requests/DuplicateRequests.h"

// "PEDIDOS POSSIVELMENTE REPETIDOS": every group of requests that look like one child, to clean
// them up.
class TFrm_Pedidos_Duplicados final : public RequestListWindow
{
    Q_OBJECT

public:
    TFrm_Pedidos_Duplicados(const std::vector<std::vector<requests::RequestSummary>>& groups,
                            QWidget* parent = nullptr);
};

#pragma once

#include "platform/dialogs/DialogService.h"

#include <cstdio>

namespace bench {

// A box would wait for a user; the benchmark reports it instead and takes its default answer.
class ReportingDialogs final : public dlg::DialogService
{
public:
    dlg::Button show(QWidget*, const dlg::Request& request) override
    {
        std::printf("unexpected box: %s\n", qPrintable(request.text));
        return request.defaultButton;
    }
};

} // namespace bench

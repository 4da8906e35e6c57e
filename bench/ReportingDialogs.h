#pragma once

#include "platform/dialogs/DialogService.h"

#include <QStringList>

#include <cstdio>

namespace bench {

// A box would wait for a user; the benchmark takes its default answer, and reports every box
// but those it expects (a save's "saved", answered as a user would).
class ReportingDialogs final : public dlg::DialogService
{
public:
    explicit ReportingDialogs(QStringList expected = {}) : m_expected(std::move(expected)) {}

    dlg::Button show(QWidget*, const dlg::Request& request) override
    {
        if (!m_expected.contains(request.text))
            std::printf("unexpected box: %s\n", qPrintable(request.text));
        return request.defaultButton;
    }

private:
    QStringList m_expected;
};

} // namespace bench

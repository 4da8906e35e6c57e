#pragma once

#include "referral/CurrentRequestTab.h"

#include <memory>

class QLabel;
class QPushButton;
struct ScreenChain;

namespace dbw {
class DBGrid;
}

namespace referral {

// "HISTÓRICO": what happened to the selected request, newest first, as the database recorded
// it; or, on a database that lacks the history, what to do about it.
class RequestHistoryTab final : public CurrentRequestTab
{
    Q_OBJECT

public:
    RequestHistoryTab(ds::ClientDataSet* requests, QWidget* parent);
    ~RequestHistoryTab() override;

    bool available() const { return m_chain != nullptr; }
    QString missingText() const;
    // The history lines on show, for the document; null without the table.
    ds::ClientDataSet* history() const;
    QPushButton* printButton() const { return m_print; }

protected:
    void showRequest(std::optional<int> key) override;

private:
    std::unique_ptr<ScreenChain> m_chain;
    QLabel* m_notice = nullptr;
    dbw::DBGrid* m_grid = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace referral

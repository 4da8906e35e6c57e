#pragma once

#include <QWidget>

#include <optional>

namespace ds {
class ClientDataSet;
}

namespace referral {

// A page of the referral register about the request selected in its grid. While shown it
// follows that request; a row being inserted is not stored yet and has nothing to show.
class CurrentRequestTab : public QWidget
{
    Q_OBJECT

public:
    CurrentRequestTab(ds::ClientDataSet* requests, QWidget* parent);

    // The stored request the page is about, if any.
    std::optional<int> currentRequest() const;
    // Shows the current request again (after something was added for it).
    void refresh();
    // The same while the page is shown: after a save, whose own transaction may have added
    // to what the page lists.
    void refreshIfShown() { follow(true); }

protected:
    virtual void showRequest(std::optional<int> key) = 0;
    void showEvent(QShowEvent* event) override;
    ds::ClientDataSet* requests() const { return m_requests; }

private:
    void follow(bool always);

    ds::ClientDataSet* m_requests;
    std::optional<int> m_shown;
};

} // namespace referral

#pragma once

#include "requests/DuplicateRequests.h"

#include <optional>

class QWidget;

namespace ds {
class ClientDataSet;
class SqlConnection;
} // namespace ds

namespace referral {

// The question asked before a request is saved when another stored request looks like the same
// child. An edit that leaves the child as it was when "Editar" began asks nothing again.
class RepeatQuestion final
{
public:
    RepeatQuestion(ds::ClientDataSet* requestRows, ds::SqlConnection* connection);

    // "Editar" began on the current row.
    void editBegins() { m_childWhenEdited = typedChild(); }
    // Whether the current row, as typed, may be saved: no other request of the same child,
    // or the user said "Sim".
    bool allowsSave(QWidget* owner) const;

private:
    requests::ChildIdentity typedChild() const;

    ds::ClientDataSet* m_requests;
    ds::SqlConnection* m_connection;
    // The child as stored when "Editar" began.
    std::optional<requests::ChildIdentity> m_childWhenEdited;
};

} // namespace referral

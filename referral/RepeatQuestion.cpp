/*
 * Decides whether the current request may be saved when stored requests look like the same child.
 * typedChild reads the child from the current row, and editBegins keeps a copy of it. allowsSave
 * skips the look-up during an edit whose rule keys still match that copy; otherwise it calls
 * findDuplicates and, on any match, asks a yes/no question that defaults to No.
 */
#include "referral/RepeatQuestion.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dialogs/DialogService.h"

namespace referral {

namespace {

// The keys the duplicate rules read, so that an edit that leaves them alone asks nothing again.
bool sameRuleKeys(const requests::ChildIdentity& a, const requests::ChildIdentity& b)
{
    // Names and documents are compared through their keys, so two spellings with the same key
    // count as unchanged; the birth date must match exactly.
    return requests::nameKey(a.name) == requests::nameKey(b.name) && a.birth == b.birth &&
           requests::documentKey(a.cpf) == requests::documentKey(b.cpf) &&
           requests::documentKey(a.nis) == requests::documentKey(b.nis);
}

} // namespace

RepeatQuestion::RepeatQuestion(ds::ClientDataSet* requestRows, ds::SqlConnection* connection)
    : m_requests(requestRows), m_connection(connection)
{
}

requests::ChildIdentity RepeatQuestion::typedChild() const
{
    auto text = [this](const char* field) {
        return m_requests->fieldByName(QLatin1String(field)).asString();
    };
    return {m_requests->fieldByName(QStringLiteral("CODIGO")).asInteger(), text("NOME_ALUNO"),
            m_requests->fieldByName(QStringLiteral("DATA_NASC")).asDate(), text("CPF"), text("NIS_ALUNO")};
}

bool RepeatQuestion::allowsSave(QWidget* owner) const
{
    const requests::ChildIdentity child = typedChild();
    // Only the Edit state can skip the check: an insert, or an edit with no copy from editBegins,
    // always goes to the database.
    if (m_requests->state() == ds::DataSetState::Edit && m_childWhenEdited &&
        sameRuleKeys(child, *m_childWhenEdited))
        return true; // asked, if at all, when the child was typed
    const std::vector<requests::DuplicateMatch> matches = requests::findDuplicates(m_connection, child);
    if (matches.empty())
        return true;
    return dlg::askYesNo(owner, requests::duplicateTitle(), requests::duplicateQuestion(matches),
                         dlg::Icon::Question, dlg::Button::No);
}

} // namespace referral

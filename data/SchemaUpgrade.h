#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fb {
class Connection;
}

// Bringing a database made by an older copy of the program up to date: the upgrade script in
// named steps, each statement run only while the object it creates is missing, so a second run
// changes nothing.
namespace schema_upgrade {

enum class ObjectKind { Table, Sequence, Index, Trigger, Procedure, Constraint, Grant, Exception };

struct SchemaObject
{
    ObjectKind kind;
    QString name; // as the system tables hold it, in capitals; a grant: "<object> TO PUBLIC"
};

struct ScriptStatement
{
    QString sql;
    // The object the statement creates; none for a check (a SELECT that lists what keeps the
    // step from being applied).
    std::optional<SchemaObject> creates;
};

struct Step
{
    QString name;
    std::vector<ScriptStatement> statements;
};

// The upgrade script shipped with the program.
QString upgradeScript();

// The steps of a script, each opened by a line "-- step: <name>". Throws fb::Error for a
// statement of a kind the upgrade cannot check (anything but CREATE TABLE, SEQUENCE, INDEX,
// TRIGGER, PROCEDURE or EXCEPTION, ALTER TABLE ... ADD CONSTRAINT, GRANT ... ON <object> TO
// PUBLIC and SELECT), or for text before the first step.
std::vector<Step> parseSteps(const QString& script);

// Whether the object is in the database, by its system tables.
bool exists(fb::Connection& connection, const SchemaObject& object);

enum class Outcome {
    Present, // every object was there already
    Applied, // the missing objects were created
    LeftOut  // a check listed rows: nothing of the step was run
};

struct StepReport
{
    QString step;
    Outcome outcome = Outcome::Present;
    QStringList created;  // names of the objects created
    QStringList blockers; // the rows the check listed, one text per row
};

// Runs every step on the connection; each statement in a transaction of its own, as isql does.
// A failing statement throws fb::Error naming the step, after the earlier statements stay.
std::vector<StepReport> upgrade(fb::Connection& connection, const std::vector<Step>& steps);

// The lines the database tool prints for a step.
QStringList describe(const StepReport& report);

} // namespace schema_upgrade

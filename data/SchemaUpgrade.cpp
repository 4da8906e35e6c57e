/*
 * Reads the upgrade script from the program's resources, cuts it into named steps and classifies
 * each statement either as creating one named object or as a check. upgrade then works step by
 * step: it asks the system tables which created objects are missing, and only if some are does it
 * run the step's checks. Rows from any check leave the whole step out; otherwise just the missing
 * statements run, each committed on its own. Errors leave as fb::Error, with the step's name put
 * in front by upgrade.
 */
#include "data/SchemaUpgrade.h"

#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbScript.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QFile>
#include <QRegularExpression>

// Outside any namespace, as the macro requires; the resource lives in a static library.
static void initSchemaResource()
{
    Q_INIT_RESOURCE(schema);
}

namespace schema_upgrade {

namespace {

struct Creation
{
    // Regular expression matched case-insensitively from the statement's start; its first group
    // captures the name.
    const char* pattern;
    ObjectKind kind;
};

// How each statement the upgrade may hold names the object it creates.
const Creation kCreations[] = {
    {"^CREATE\\s+TABLE\\s+(\\w+)", ObjectKind::Table},
    {"^CREATE\\s+(?:SEQUENCE|GENERATOR)\\s+(\\w+)", ObjectKind::Sequence},
    {"^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+(\\w+)",
     ObjectKind::Index},
    {"^CREATE\\s+(?:OR\\s+ALTER\\s+)?TRIGGER\\s+(\\w+)", ObjectKind::Trigger},
    {"^CREATE\\s+(?:OR\\s+ALTER\\s+)?PROCEDURE\\s+(\\w+)", ObjectKind::Procedure},
    {"^ALTER\\s+TABLE\\s+\\w+\\s+ADD\\s+CONSTRAINT\\s+(\\w+)", ObjectKind::Constraint},
    // one statement grants all that PUBLIC holds on its object
    {"^GRANT\\s+.+\\s+ON\\s+(?:TABLE\\s+|SEQUENCE\\s+|GENERATOR\\s+)?(\\w+\\s+TO\\s+PUBLIC)\\s*$",
     ObjectKind::Grant},
    {"^CREATE\\s+(?:OR\\s+ALTER\\s+)?EXCEPTION\\s+(\\w+)", ObjectKind::Exception},
};

// A SELECT is a check and creates nothing; any other statement takes the kind of the first pattern
// that matches, with the captured name uppercased and its spaces collapsed. For example, grant
// select on table foo to public gives a Grant named FOO TO PUBLIC, and create table bar (...)
// gives a Table named BAR.
ScriptStatement classify(const QString& sql, const QString& step)
{
    static const QRegularExpression select(QStringLiteral("^SELECT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (select.match(sql).hasMatch())
        return {sql, std::nullopt};
    for (const Creation& creation : kCreations) {
        const QRegularExpression pattern(QLatin1String(creation.pattern),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = pattern.match(sql);
        if (match.hasMatch())
            return {sql, SchemaObject{creation.kind, match.captured(1).simplified().toUpper()}};
    }
    // A statement that no pattern matches stops parsing, so the script can hold only kinds that
    // exists() can look up.
    throw fb::Error(
        QStringLiteral("upgrade step \"%1\": cannot tell what this statement creates:\n%2").arg(step, sql));
}

QStringList statementsOf(const QString& text)
{
    QStringList statements;
    for (const QString& sql : fb::splitScript(text)) {
        // isql commands are dropped here, so they never reach classify.
        if (!fb::isIsqlCommand(sql))
            statements.append(sql);
    }
    return statements;
}

// The system table and name column that hold each kind of object.
const char* lookupSql(ObjectKind kind)
{
    // Each query counts rows whose name equals the bound :name, so exists() reads any count above
    // zero as present.
    switch (kind) {
    case ObjectKind::Table:
        return "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :name";
    case ObjectKind::Sequence:
        return "select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :name";
    case ObjectKind::Index:
        return "select count(*) from RDB$INDICES where RDB$INDEX_NAME = :name";
    case ObjectKind::Trigger:
        return "select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = :name";
    case ObjectKind::Procedure:
        return "select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :name";
    case ObjectKind::Constraint:
        return "select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = :name";
    case ObjectKind::Grant:
        // The relation name is trimmed and joined with ' TO PUBLIC' so it compares with the name
        // that classify built for a grant.
        return "select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'PUBLIC' and "
               "trim(RDB$RELATION_NAME) || ' TO PUBLIC' = :name";
    case ObjectKind::Exception:
        return "select count(*) from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME = :name";
    }
    return "";
}

// Each row the check lists, its values joined.
QStringList rowsListed(fb::Connection& connection, const QString& sql)
{
    // An empty result gives an empty list, which upgrade reads as nothing blocking the step.
    QStringList rows;
    fb::Transaction transaction = connection.startReadTransaction();
    fb::Statement statement(transaction, sql);
    statement.open();
    while (statement.next()) {
        QStringList values;
        for (int c = 0; c < static_cast<int>(statement.columns().size()); ++c)
            values << statement.value(c).toString();
        rows << values.join(QStringLiteral(" | "));
    }
    statement.close();
    transaction.commit();
    return rows;
}

void run(fb::Connection& connection, const QString& sql)
{
    // One transaction per statement, committed at once, so statements run before a failing one
    // stay applied.
    fb::Transaction transaction = connection.startTransaction();
    fb::Statement statement(transaction, sql);
    statement.execute();
    transaction.commit();
}

} // namespace

QString upgradeScript()
{
    initSchemaResource();
    QFile file(QStringLiteral(":/schema/upgrade.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("The upgrade script is missing from the program's resources"));
    return QString::fromUtf8(file.readAll());
}

std::vector<Step> parseSteps(const QString& script)
{
    // Multiline anchors find markers on any line; the capture ends at the last non-space, so '--
    // step: senhas protegidas  ' names the step 'senhas protegidas'.
    static const QRegularExpression marker(QStringLiteral("^--\\s*step:\\s*(.*\\S)\\s*$"),
                                           QRegularExpression::MultilineOption);
    struct Marker
    {
        QString name;
        qsizetype lineStart;
        qsizetype textStart;
    };
    std::vector<Marker> markers;
    QRegularExpressionMatchIterator it = marker.globalMatch(script);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // lineStart is where the marker line begins and textStart where the match ends, so the
        // step's statements start after the marker text.
        markers.push_back({match.captured(1), match.capturedStart(), match.capturedEnd()});
    }
    // With no markers the whole script counts as text before the first step: any statement in it
    // throws, and an empty script yields no steps.
    const qsizetype firstStep = markers.empty() ? script.size() : markers.front().lineStart;
    if (!statementsOf(script.left(firstStep)).isEmpty())
        throw fb::Error(QStringLiteral("upgrade script: statements before the first \"-- step:\" line"));
    std::vector<Step> steps;
    for (size_t i = 0; i < markers.size(); ++i) {
        // A step's text runs up to the next marker line, or to the end of the script for the last
        // step.
        const qsizetype end = i + 1 < markers.size() ? markers[i + 1].lineStart : script.size();
        Step step{markers[i].name, {}};
        for (const QString& sql : statementsOf(script.mid(markers[i].textStart, end - markers[i].textStart)))
            step.statements.push_back(classify(sql, step.name));
        steps.push_back(std::move(step));
    }
    return steps;
}

bool exists(fb::Connection& connection, const SchemaObject& object)
{
    fb::Transaction transaction = connection.startReadTransaction();
    fb::Statement statement(transaction, QLatin1String(lookupSql(object.kind)));
    statement.bind(QStringLiteral("name"), object.name);
    statement.open();
    // No row and a count of zero both read as absent.
    const bool found = statement.next() && statement.value(0).toInt() > 0;
    statement.close();
    transaction.commit();
    return found;
}

std::vector<StepReport> upgrade(fb::Connection& connection, const std::vector<Step>& steps)
{
    std::vector<StepReport> reports;
    for (const Step& step : steps) {
        StepReport report;
        report.step = step.name;
        try {
            std::vector<const ScriptStatement*> missing;
            for (const ScriptStatement& statement : step.statements) {
                // Checks have no creates and are skipped here; only created objects decide whether
                // the step has anything to do.
                if (statement.creates && !exists(connection, *statement.creates))
                    missing.push_back(&statement);
            }
            // Nothing missing leaves the outcome at its default, Present, and the checks are never
            // run.
            if (!missing.empty()) {
                for (const ScriptStatement& statement : step.statements) {
                    if (!statement.creates)
                        report.blockers << rowsListed(connection, statement.sql);
                }
                if (report.blockers.isEmpty()) {
                    // Only the missing statements run, in script order; objects already present
                    // are not touched.
                    for (const ScriptStatement* statement : missing) {
                        run(connection, statement->sql);
                        report.created << statement->creates->name;
                    }
                    report.outcome = Outcome::Applied;
                } else {
                    report.outcome = Outcome::LeftOut;
                }
            }
        } catch (const fb::Error& error) {
            // Rethrown with the step's name in front, keeping the database's gds codes for callers
            // that test them.
            throw fb::Error(QStringLiteral("upgrade step \"%1\": %2").arg(step.name, error.message()),
                            error.gdsCodes());
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

QStringList describe(const StepReport& report)
{
    switch (report.outcome) {
    case Outcome::Present:
        return {report.step + QStringLiteral(": já presente")};
    case Outcome::Applied:
        return {report.step +
                QStringLiteral(": aplicado (criado: %1)").arg(report.created.join(QStringLiteral(", ")))};
    case Outcome::LeftOut:
        break;
    }
    // A left-out step gives a heading with the blocker count, then each row indented by two
    // spaces; the other outcomes give one line each.
    QStringList lines = {report.step +
                         QStringLiteral(": deixado de fora; nada foi apagado nem alterado. Resolva estes "
                                        "%1 caso(s) e rode o upgrade de novo:")
                             .arg(report.blockers.size())};
    for (const QString& row : report.blockers)
        lines << QStringLiteral("  ") + row;
    return lines;
}

} // namespace schema_upgrade

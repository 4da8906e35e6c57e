#pragma once

#include <QDate>
#include <QString>

namespace testing_support {

// Which schema a test database has: today's, or an old one as a department's database made by
// an older copy of the program has it (before upgrade.sql).
enum class Schema { Current, Old };

// The old schema's script (tests/support/old_schema.sql).
QString oldSchemaScript();

// Puts at path a new database with the shipped schema, and the demo rows dated today when
// asked. Building one takes the better part of a second, so the first test of a run that
// needs a kind builds it once in the run's template folder (QN_TEST_TEMPLATE_DIR, which
// ctest empties at the start of each run; a folder of the process's own without it) and
// every test copies that file.
void copyTemplateDatabase(const QString& path, bool withDemoRows, const QDate& today = {},
                          Schema schema = Schema::Current);

} // namespace testing_support

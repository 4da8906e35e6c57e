#pragma once

#include <QDate>
#include <QString>

namespace testing_support {

// Puts at path a new database with the shipped schema, and the demo rows dated today when
// asked. Building one takes the better part of a second, so the first test of a run that
// needs a kind builds it once in the run's template folder (QN_TEST_TEMPLATE_DIR, which
// ctest empties at the start of each run; a folder of the process's own without it) and
// every test copies that file.
void copyTemplateDatabase(const QString& path, bool withDemoRows, const QDate& today = {});

} // namespace testing_support

// The documents read the data module's datasets as they stand.
#include "data/U_datamodulo.h"
#include "documents/U_encaminhamento_vaga.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/Report.h"
#include "tests/support/DemoDataModule.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh testing_support::DemoDataModule through the data member, built before the
// test body runs and destroyed after it.
class DocumentsOnDatasets : public ::testing::Test
{
protected:
    testing_support::DemoDataModule data;
};

// Scans every placed item on every page and returns true at the first one whose text contains the
// phrase; a layout with no pages or items gives false.
bool printed(const report::ReportLayout& layout, const QString& text)
{
    for (const report::LayoutPage& page : layout.pages) {
        for (const report::PlacedItem& item : page.items) {
            if (item.text().contains(text))
                return true;
        }
    }
    return false;
}

TEST_F(DocumentsOnDatasets, FullReferralPrintsTheCurrentRowAndMovesNothing)
{
    ds::ClientDataSet& aluno = *dm->cdsaluno;
    // Restricting the dataset to waiting rows also sets up the last check, which proves the
    // document did not change this filter.
    aluno.setFilter(QStringLiteral("STATUS = 'AGUARDANDO'"));
    aluno.open();
    dm->cdspresidente->open();
    // With at least four rows left after filtering, moving to row 2 lands inside the set rather
    // than on its first or last row.
    ASSERT_GT(aluno.recordCount(), 3);
    aluno.moveTo(2);
    // The name and president are read before the document exists, so the layout is compared
    // against the row that was current when the document was built.
    const QString name = aluno.fieldByName(QStringLiteral("NOME_ALUNO")).asString();
    const QString president = dm->cdspresidente->fieldByName(QStringLiteral("NOME_PRESIDENTE")).asString();

    // The document reads the live datasets through these sources; the recNo and filter checks
    // after the layout prove that reading leaves position and filter as they were.
    report::DataSetSource alunoSource(aluno);
    report::DataSetSource presidenteSource(*dm->cdspresidente);
    TFrm_encaminhamento_vaga document(alunoSource, presidenteSource, nullptr);
    // layout() lays the report out in memory, so this test reads placed items directly and writes
    // no PDF.
    const report::ReportLayout layout = document.QuickRep1().layout();
    EXPECT_TRUE(printed(layout, name)) << name.toStdString();
    EXPECT_TRUE(printed(layout, president)) << president.toStdString();
    EXPECT_EQ(aluno.recNo(), 2);
    EXPECT_EQ(aluno.filter(), QStringLiteral("STATUS = 'AGUARDANDO'"));
}

} // namespace

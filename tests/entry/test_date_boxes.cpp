// Every date box of a period (the report console's, the request search's, the agenda's) takes a
// whole date typed after a click, and the query uses it.
#include "console/U_pesquisa_relatorios.h"
#include "data/U_datamodulo.h"
#include "referral/U_pesquisa.h"
#include "registers/U_agendamento.h"
#include "tests/support/ScreenTest.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace screen_driver;

namespace {

class DateBoxes : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
};

// A click on the box's text where the clerk's mouse lands, then the date.
void clickAndType(QDateEdit* box, int x, const QString& digits)
{
    auto* text = box->findChild<QLineEdit*>();
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(x, text->height() / 2));
    QTest::keyClicks(box, digits);
}

TEST_F(DateBoxes, AWholeDateTypedAfterAClickGoesIn)
{
    const struct
    {
        const char* name;
        std::function<QDialog*()> create;
        const char* query; // the button that runs the period's query
        QString filter;    // the filter it then sets
    } screens[] = {
        {"pesquisas", [] { return new TFrm_Pesquisas(nullptr); }, "BitBtn6",
         QStringLiteral("data_atendimento>='01/12/2025' and data_atendimento<='29/02/2028'")},
        {"pesquisa", [] { return new TFrm_Filtro(nullptr); }, "BitBtn6",
         QStringLiteral("data_atendimento>='01/12/2025' and data_atendimento<='29/02/2028'")},
        {"agenda",
         [] {
             return new TForm_Agenda(nullptr, [] { return QDateTime(QDate(2026, 12, 11), QTime(10, 0)); });
         },
         "BitBtn1", QStringLiteral("Data>='01/12/2025' and Data<='29/02/2028'")},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        const std::unique_ptr<QDialog> screen(s.create());
        showScreen(screen.get());
        auto* from = child<QDateEdit>(screen.get(), "DateTimePicker1");
        auto* to = child<QDateEdit>(screen.get(), "DateTimePicker2");
        const int middle = from->width() / 2;
        clickAndType(from, middle, QStringLiteral("01122025"));
        clickAndType(to, 6, QStringLiteral("29022028")); // a leap day, typed before its year
        from->setFocus();
        EXPECT_EQ(from->date(), QDate(2025, 12, 1));
        EXPECT_EQ(to->date(), QDate(2028, 2, 29));
        click(screen.get(), s.query);
        ds::ClientDataSet* cds = qstrcmp(s.name, "agenda") == 0 ? dm->cdsagenda : dm->cdsaluno;
        EXPECT_TRUE(cds->filter().contains(s.filter)) << cds->filter().toStdString();
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
        leave(screen.get());
    }
}

} // namespace

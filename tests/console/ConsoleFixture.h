#pragma once

#include "console/U_pesquisa_relatorios.h"
#include "data/U_datamodulo.h"
#include "documents/Document.h"
#include "tests/support/ScreenTest.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QStringList>

#include <functional>
#include <memory>

using namespace screen_driver;

// The report console on the demo database, VIDA (level 1) signed in, the clock at the fixture's
// day, and every document handed to onPreview instead of a preview window.
class ConsoleTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
    void TearDown() override
    {
        console.reset();
        ScreenTest::TearDown();
    }

    void open()
    {
        console = std::make_unique<TFrm_Pesquisas>();
        console->setClock(&ScreenTest::now);
        console->setPreview([this](const documents::Document& document, QWidget*) {
            previewed << document.objectName();
            if (onPreview)
                onPreview(document);
        });
        showScreen(console.get());
    }

    template <typename T = QComboBox> T* w(const char* name) const { return child<T>(console.get(), name); }
    QString total() const { return w<QLabel>("Label38")->text(); }
    QString age() const { return w<QLabel>("lb_idade")->text(); }
    QString filter() const { return dm->cdsaluno->filtered() ? dm->cdsaluno->filter() : QString(); }
    int count(const QString& where) const
    {
        return scalar(QStringLiteral("select count(*) from ENCAMINHAMENTO where ") + where).toInt();
    }
    // The birth date of a row in view.
    static QDate birthOf(int row)
    {
        return dm->cdsaluno->value(row, dm->cdsaluno->fieldIndex(QStringLiteral("DATA_NASC"))).toDate();
    }

    std::unique_ptr<TFrm_Pesquisas> console;
    QStringList previewed;
    std::function<void(const documents::Document&)> onPreview;
};

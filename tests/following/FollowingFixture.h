/*
 * Test fixture for the referral register screen TFrm_Cad_Aluno. SetUp runs the base setup and then
 * signs in as VIDA, so every test starts as that user. open() builds the screen, gives it the test
 * clock and a preview hook, and shows it. The hook records each document's object name in
 * previewed and then calls onPreview if a test set one. w() finds children by object name under
 * the current screen, so it only works after open(). TearDown destroys the screen before the base
 * class tears down.
 */
#pragma once

#include "data/U_datamodulo.h"
#include "documents/Document.h"
#include "referral/U_Cad_Alunos.h"
#include "tests/support/ScreenTest.h"

#include <QStringList>

#include <memory>

using namespace screen_driver;

// The referral register on the demo database, with VIDA (level 1) signed in; documents are
// noted instead of previewed.
class FollowingTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
    void TearDown() override
    {
        // The screen is destroyed first, while everything ScreenTest set up is still alive.
        screen.reset();
        ScreenTest::TearDown();
    }
    void open()
    {
        screen = std::make_unique<TFrm_Cad_Aluno>();
        // Dates on the screen, such as the proposed answer deadline, come from ScreenTest::now, so
        // the tests can expect fixed dates.
        screen->setClock(&ScreenTest::now);
        screen->setPreview([this](const documents::Document& document, QWidget*) {
            previewed << document.objectName();
            if (onPreview)
                onPreview(document);
        });
        showScreen(screen.get());
    }
    template <typename T = QWidget> T* w(const char* name) const { return child<T>(screen.get(), name); }
    // The where text is pasted into the SQL as it stands. The default 1=1 counts every row of the
    // table.
    int count(const QString& table, const QString& where = QStringLiteral("1=1")) const
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }
    // Moves the register to the request with this key.
    void select(int key) const
    {
        // Because this is an ASSERT inside a helper, a failure returns only from select, not from
        // the calling test. The key is printed with the failure.
        ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), key, false, false)) << key;
    }

    std::unique_ptr<TFrm_Cad_Aluno> screen;
    // Object names of the previewed documents, in the order they were previewed.
    QStringList previewed;
    // Optional extra action for each preview. It runs after the name is recorded.
    std::function<void(const documents::Document&)> onPreview;
};
